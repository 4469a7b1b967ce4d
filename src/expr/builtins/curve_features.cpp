// Finding features of a sampled curve, and editing it.

#include "expr/builtins/curve_features.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "expr/builtins/families.hpp"
#include "expr/numeric/fourier.hpp"
#include "expr/numeric/moving_mean.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::builtins {
namespace {

// Strict on both sides, so a zero or a NaN is never a change of sign. Comparing signs instead of
// testing a * b < 0 also keeps tiny values right: 1e-200 times -1e-200 underflows to zero.
bool ChangesSign(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

/// Every step onto an exact zero counts too.
ValuePtr ZeroCrossings(FunctionArgs& args) {
  ExpectCount(args, 1);
  const std::span<double> y = NumericArgument(args, 0);
  std::ptrdiff_t count = 0;
  for (std::size_t i = 1; i < y.size(); ++i) {
    // For 1, 0, -1 the step onto zero counts and the step off it does not, giving one crossing. A
    // zero that follows a NaN or an infinity is not counted, nor is one at the first sample.
    count += ChangesSign(y[i - 1], y[i]) || (y[i] == 0 && std::isfinite(y[i - 1]));
  }
  return MakeCount(count);
}

ValuePtr Intercepts(FunctionArgs& args) {
  ExpectCount(args, 2);
  const auto [x, y] = CurveArguments(args);
  std::vector<double> zeros;
  for (std::size_t i = 0; i < x.size(); ++i) {
    // A sample that is exactly zero is taken as it stands. ChangesSign rejects zeros, so the
    // segments on either side of it do not report it again.
    if (y[i] == 0) {
      zeros.push_back(x[i]);
    } else if (i > 0 && ChangesSign(y[i - 1], y[i])) {
      // Linear interpolation between the two samples. With x going from 2 to 4 and y from 1 to -3,
      // the fraction is 1 / 4 and the zero lies at 2.5. The signs differ, so the divisor cannot be
      // zero.
      zeros.push_back(x[i - 1] + y[i - 1] / (y[i - 1] - y[i]) * (x[i] - x[i - 1]));
    }
  }
  return zeros.empty() ? MakeValue(MathValue::Abort()) : MakeColumn(std::move(zeros));
}

/// A positive mode finds maxima, a negative one minima, and 0 both.
ValuePtr Peaks(FunctionArgs& args) {
  ExpectCount(args, 1, 2);
  const int mode = args.size() == 2 ? TruncateToInt(args[1].number()) : 0;
  const std::span<double> y = VectorArgument(args, 0, kInvalidType);
  std::vector<double> indices;
  // The end points have one neighbour and are never peaks. Writing i + 1 < size, not i < size - 1,
  // keeps the unsigned size from wrapping when the vector is empty.
  for (std::size_t i = 1; i + 1 < y.size(); ++i) {
    // The comparisons admit equality, so in 1, 3, 3, 1 both indices 1 and 2 are maxima. A point
    // level with both neighbours passes both tests, and mode 0 then lists its index twice.
    if (mode >= 0 && y[i] >= y[i - 1] && y[i] >= y[i + 1]) indices.push_back(i);
    if (mode <= 0 && y[i] <= y[i - 1] && y[i] <= y[i + 1]) indices.push_back(i);
  }
  return indices.empty() ? MakeScalar(-1) : MakeColumn(std::move(indices));
}

/// The indices of the first run of values inside a range.
ValuePtr Subrange(FunctionArgs& args) {
  ExpectCount(args, 3);
  const std::span<double> values = VectorArgument(args, 0);
  const double low = ScalarArgument(args, 1);
  const double high = ScalarArgument(args, 2);
  Require(high > low, "End value must be greater than starting value");
  const auto inside = [=](double value) { return value >= low && value <= high; };
  const auto first = std::ranges::find_if(values, inside);
  Require(first != values.end(), "No points found in given range");
  // The run stops at the first value outside the range, and later values inside it are ignored.
  // For 1, 5, 6, 2, 7 and the range 4 to 8 the length is 2 and the indices are 1 and 2.
  std::vector<double> indices(std::find_if_not(first, values.end(), inside) - first);
  std::iota(indices.begin(), indices.end(), static_cast<double>(first - values.begin()));
  return MakeVectorLike(args[0], std::move(indices));
}

/// Replaces each point where the cosine of the curve's angle exceeds the tolerance.
ValuePtr Suppress(FunctionArgs& args) {
  ExpectArguments(args, "vvn");
  const double tolerance = args[2].number();
  const auto [x, y] = CurveArguments(args);
  // Comes before the range checks, which a NaN would fail: this way the call returns a null value
  // instead of an error.
  if (std::isnan(tolerance)) return nullptr;
  Require(tolerance < 1, "Tolerance must be less than 1");
  Require(tolerance > 0, "Tolerance must be greater than 0");

  // Caps an overflowed square at the largest double, so that the cosine below does not become NaN
  // through infinity minus infinity.
  const auto finite = [](double value) {
    return std::min(value, std::numeric_limits<double>::max());
  };
  const auto squared = [&](double dx, double dy) { return finite(dx * dx + dy * dy); };
  std::vector<double> kept(y.begin(), y.end());
  for (std::size_t i = 1; i + 1 < y.size(); ++i) {
    // The law of cosines gives the angle at point i from the three squared distances. The point
    // before is taken from kept, with any replacement already made, so the points must be visited
    // in order.
    const double back = squared(x[i] - x[i - 1], y[i] - kept[i - 1]);
    const double forward = squared(x[i + 1] - x[i], y[i + 1] - y[i]);
    const double across = squared(x[i + 1] - x[i - 1], y[i + 1] - kept[i - 1]);
    const double cosine = (back + forward - across) / (2 * std::sqrt(finite(back * forward)));
    // On a straight line the cosine is -1; at a sharp spike it nears 1. For x 0, 1, 2 and y 0, 10,
    // 0 the squares are 101, 101 and 4, the cosine is 198 / 202, about 0.98, and a tolerance of
    // 0.5 replaces the 10 with 0. Coincident points give 0 / 0, and the NaN leaves the point
    // alone.
    if (cosine > tolerance) kept[i] = (y[i + 1] + y[i - 1]) / 2;
  }
  return MakeVectorLike(args[0], std::move(kept));
}

/// The one-sided spectrum of a two-sided one.
ValuePtr Fold(FunctionArgs& args) {
  ExpectCount(args, 1);
  const std::span<double> values = VectorArgument(args, 0, kInvalidType);
  Require(values.size() > 1, "Argument has no data.");
  std::vector<double> half(values.begin(), values.begin() + values.size() / 2);
  // Starts at 1 because the zero-frequency term has no mirror image to be folded in. From 4, 1, 1,
  // 1 the result is 4, 2.
  for (std::size_t i = 1; i < half.size(); ++i) half[i] *= 2;
  return MakeVectorLike(args[0], std::move(half));
}

ValuePtr Batch(FunctionArgs& args) {
  ExpectCount(args, 4, 5);
  ExpectTypes(args, "vvnn");
  const Curve curve = CurveArguments(args, 0, kUnequalPoints);
  const std::size_t padding = args.size() == 5 ? CheckedCount(args[4].number()) : 0;
  return MakeVectorLike(args[0], FilterBand(curve, args[2].number(), args[3].number(), padding));
}

ValuePtr SMean(FunctionArgs& args) {
  ExpectCount(args, 5, kUnlimited);
  const std::span<double> x = VectorArgument(args, 0);
  const std::span<double> y = VectorArgument(args, 1);
  const double width = ScalarArgument(args, 2);
  const double mode = ScalarArgument(args, 3);
  const std::size_t passes = CheckedCount(ScalarArgument(args, 4));
  std::vector<double> values(y.begin(), y.end());
  // With fewer than three points in either vector, y comes back unchanged. Unequal lengths are
  // refused only past this test, by CurveArguments.
  if (x.size() >= 3 && y.size() >= 3) {
    const CurveEnds ends = mode == 1   ? CurveEnds::kNarrowed
                           : mode == 3 ? CurveEnds::kReflected
                                       : CurveEnds::kClipped;
    values = MovingMean(x, CurveArguments(args).y, width, ends, passes);
  }
  return MakeVectorLike(args[0], std::move(values));
}

using enum UnitsRule;

constexpr BuiltinSpec kFunctions[] = {
    {"batch", Batch, 4, kSecondArgument},
    {"fold", Fold, 1, kFirstArgument},
    {"intercepts", Intercepts, 2, kSecondArgument},
    {"peaks", Peaks, 1, kFirstArgument},
    {"smean", SMean, 5, kInterpolation},
    {"subrange", Subrange, 3, kSecondArgument},
    {"suppress", Suppress, 3},
    {"zerocrossings", ZeroCrossings, 1},
};

}  // namespace

std::vector<double> FilterBand(const Curve& curve, double low, double high, std::size_t padding) {
  // Also guarantees two samples, which makes front() and back() below valid. Only the first step
  // is measured, so the samples are taken as evenly spaced.
  const double dt = SampleInterval(curve.x);
  const double nyquist = 0.5 / dt;
  if (high == 0 || high > nyquist) high = nyquist;

  std::vector<double> padded(padding, curve.y.front());
  padded.insert(padded.end(), curve.y.begin(), curve.y.end());
  padded.insert(padded.end(), padding, curve.y.back());
  const std::vector<double> filtered =
      FftBandFilter(padded, 1 / dt, std::max(low, 0.0), high).value().values;
  // Cuts the padding off again: with 3 copies at each end of 5 samples, elements 3 to 7 of the 11
  // are returned.
  return {filtered.begin() + padding, filtered.begin() + padding + curve.size()};
}

void RegisterCurveFeatures() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
