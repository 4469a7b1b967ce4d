// Digital filters and frequency weighting.

#include <algorithm>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/numeric/fourier.hpp"
#include "expr/numeric/frequency_weighting.hpp"

namespace quarion::builtins {
namespace {

/// irfilter(x, b, [a]), where a[0] weights the output before the current one.
ValuePtr IrFilter(FunctionArgs& args) {
  ExpectCount(args, 2, 3);
  const Samples x = VectorArgument(args, 0);
  const Samples b = VectorArgument(args, 1);
  const Samples a = args.size() == 3 ? VectorArgument(args, 2) : Samples();
  std::vector<double> y(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) {
    for (std::size_t i = 0; i < std::min(k + 1, b.size()); ++i) y[k] += b[i] * x[k - i];
    for (std::size_t j = 0; j < std::min(k, a.size()); ++j) y[k] -= a[j] * y[k - 1 - j];
  }
  return MakeVectorLike(args[0], std::move(y));
}

/// A signal sampled too coarsely for the class has nothing to remove, and comes back unchanged.
ValuePtr SaeFilter(FunctionArgs& args) {
  ExpectArguments(args, "vvn");
  const auto [times, values] = CurveArguments(args, 0, kUnequalPoints);
  const double interval = SampleInterval(times);
  Require(interval != 0, "Sampling interval is zero");
  const auto filtered = FftSaeFilter(values, 1 / interval, std::max(args[2].number(), 0.0));
  const Samples result = filtered ? Samples(filtered->values) : values;
  return MakeVectorLike(args[0], {result.begin(), result.begin() + values.size()});
}

/// Of (frequencies, amplitudes, [divisor]).
template <Weighting kCurve>
ValuePtr Weighted(FunctionArgs& args) {
  ExpectCount(args, 2, 3);
  ExpectTypes(args, "vv");
  const double scale = ScalarArgumentOr(args, 2, 1);
  const auto [x, y] = CurveArguments(args, 0, kUnequalPoints);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = FrequencyWeight(kCurve, x[i]) * y[i] / scale;
  return args.Take(0);
}

using enum UnitsRule;

constexpr BuiltinSpec kFunctions[] = {
    {"dba", Weighted<Weighting::kA>, 2, kFirstArgument},
    {"dbb", Weighted<Weighting::kB>, 2, kFirstArgument},
    {"dbc", Weighted<Weighting::kC>, 2, kFirstArgument},
    {"dbu", Weighted<Weighting::kU>, 2, kFirstArgument},
    {"irfilter", IrFilter, 3, kFirstArgument},
    {"saefilter", SaeFilter, 3, kSecondArgument},
};

}  // namespace

void RegisterFilters() {
  RegisterFunctions(kFunctions);
  // The class is a frequency; the signal keeps the units it has.
  SetArgumentUnits("saefilter", {"s", "", "Hz"});
  // The weighting curves are given over frequencies in Hz; the amplitudes keep their units.
  for (const char* name : {"dba", "dbb", "dbc", "dbu"}) SetArgumentUnits(name, {"Hz"});
}

}  // namespace quarion::builtins
