// Moments, the normal distribution, histograms and random numbers.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>
#include <numeric>
#include <random>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/numeric/dense_matrix.hpp"
#include "expr/numeric/distributions.hpp"

namespace quarion::builtins {
namespace {

std::span<double> OnlyArgument(const FunctionArgs& args) {
  ExpectCount(args, 1);
  return NumericArgument(args, 0);
}

/// Subtracts the mean. Measuring from the first value keeps equal values exactly equal to it.
std::span<double> Deviations(std::span<double> values) {
  if (values.empty()) return values;
  for (const double first = values[0]; double& value : values) value -= first;
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
  for (double& value : values) value -= mean;
  return values;
}

double SampleVariance(std::span<const double> deviations) {
  return deviations.size() < 2 ? 0 : SquaredNorm(deviations) / (deviations.size() - 1);
}

ValuePtr AvgDev(FunctionArgs& args) {
  const std::span<double> deviations = Deviations(OnlyArgument(args));
  double sum = 0;
  for (double deviation : deviations) sum += std::abs(deviation);
  return MakeScalar(args[0].IsScalar() ? 0 : sum / deviations.size());
}

ValuePtr Variance(FunctionArgs& args) {
  return MakeScalar(SampleVariance(Deviations(OnlyArgument(args))));
}

ValuePtr Skewness(FunctionArgs& args) {
  const std::span<double> deviations = Deviations(OnlyArgument(args));
  const double s = std::sqrt(SampleVariance(deviations));
  const double divisor = deviations.size() * s * s * s;
  double cubes = 0;
  for (double d : deviations) cubes += d * d * d;
  return MakeScalar(divisor == 0 ? 0 : cubes / divisor);
}

ValuePtr Rms(FunctionArgs& args) {
  const std::span<double> values = OnlyArgument(args);
  if (args[0].IsScalar()) return MakeScalar(std::abs(values[0]));
  return MakeScalar(std::sqrt(SquaredNorm(values) / values.size()));
}

ValuePtr Mag(FunctionArgs& args) {
  const std::span<double> values = OnlyArgument(args);
  if (args[0].IsScalar()) return MakeScalar(std::abs(values[0]));
  Require(args[0].IsVector(), kInvalidType);
  return MakeScalar(std::sqrt(SquaredNorm(values)));
}

template <double (CDistributionNormal::*kFunction)(double) const>
ValuePtr OfNormal(FunctionArgs& args) {
  const CDistributionNormal normal;
  for (double& value : OnlyArgument(args)) value = (normal.*kFunction)(value);
  return args.Take(0);
}

/// The counts of equal bins that span the data. Only the last bin includes its upper edge.
ValuePtr Pdf(FunctionArgs& args) {
  ExpectCount(args, 2);
  const std::span<double> values = VectorArgument(args, 0);
  const std::size_t bins = CheckedCount(ScalarArgument(args, 1));
  if (bins == 0) FailArgument(1, "at least 1");

  double low = NAN;
  double high = NAN;
  for (double value : values) {
    low = std::fmin(low, value);
    high = std::fmax(high, value);
  }
  const double width = (high - low) / bins;
  std::vector<double> inner_edges(bins - 1);
  for (std::size_t k = 1; k < bins; ++k) inner_edges[k - 1] = low + k * width;

  std::vector<double> counts(bins);
  for (double value : values) {
    if (std::isnan(value)) continue;
    ++counts[std::ranges::upper_bound(inner_edges, value) - inner_edges.begin()];
  }
  return MakeVectorLike(args[0], std::move(counts));
}

ValuePtr Rand(FunctionArgs& args) {
  ExpectCount(args, 0);
  static std::mutex mutex;
  static std::mt19937 generator(std::time(nullptr));
  const std::lock_guard lock(mutex);
  return MakeScalar(static_cast<double>(generator() / 2) / 2147483647);
}

using enum UnitsRule;

constexpr BuiltinSpec kFunctions[] = {
    {"avgdev", AvgDev, 1, kAllArguments},
    {"cdf", OfNormal<&CDistributionNormal::Cdf>, 1, kSpectral},
    {"invcdf", OfNormal<&CDistributionNormal::InverseCdf>, 1, kSpectral},
    {"mag", Mag, 1, kAllArguments},
    {"pdf", Pdf, 2, kSpectral},
    {"rand", Rand, 1},
    {"rms", Rms, 1, kRoot},
    {"skewness", Skewness, 1},
    {"variance", Variance, 1, kFirstArgument},
};

}  // namespace

void RegisterStatistics() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
