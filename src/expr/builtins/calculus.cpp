// Areas, lengths, integrals and derivatives of a curve of straight segments.

#include <algorithm>
#include <cmath>
#include <limits>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/numeric/trapezoid.hpp"

namespace quarion::builtins {
namespace {

/// Sums `measure(x0, y0, x1, y1)` over the segments. Surplus points of either argument are ignored.
template <typename Measure>
double SumOverSegments(const FunctionArgs& args, Measure measure) {
  ExpectCount(args, 2);
  const std::span<double> x = NumericArgument(args, 0);
  const std::span<double> y = NumericArgument(args, 1);
  double sum = 0;
  for (std::size_t i = 1; i < std::min(x.size(), y.size()); ++i) {
    sum += measure(x[i - 1], y[i - 1], x[i], y[i]);
  }
  return sum;
}

double SignedAreaAndMoments(const FunctionArgs& args, AreaMoments& moments) {
  return SumOverSegments(args, [&](double x0, double y0, double x1, double y1) {
    return TrapezoidAreaAndMoments(x0, y0, x1, y1, moments);
  });
}

ValuePtr SignedArea(FunctionArgs& args) {
  AreaMoments unused;
  return MakeScalar(SignedAreaAndMoments(args, unused));
}

ValuePtr AbsArea(FunctionArgs& args) { return MakeScalar(SumOverSegments(args, AbsTrapezoidArea)); }

ValuePtr Centroid(FunctionArgs& args) {
  const double area = SumOverSegments(args, AbsTrapezoidArea);
  if (args[0].IsScalar()) return MakeScalar(0);
  if (area == 0) return MakeRow({0, 0});
  AreaMoments moments;
  SignedAreaAndMoments(args, moments);
  return MakeRow({moments.about_y_axis / area, moments.about_x_axis / area});
}

ValuePtr CurveLength(FunctionArgs& args) {
  return MakeScalar(SumOverSegments(args, [](double x0, double y0, double x1, double y1) {
    return std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
  }));
}

std::size_t ShorterVector(const FunctionArgs& args) {
  ExpectCount(args, 2);
  const std::size_t first = VectorArgument(args, 0).size();
  return std::min(first, VectorArgument(args, 1).size());
}

ValuePtr Integral(FunctionArgs& args) {
  if (ShorterVector(args) == 0) return MakeScalar(0);
  const auto [x, y] = CurveArguments(args);
  return MakeVectorLike(args[0], RunningIntegral(x, y));
}

/// Central differences, and one-sided ones at the ends.
ValuePtr Derivative(FunctionArgs& args) {
  Require(ShorterVector(args) >= 2, "Vectors must contain at least two elements");
  constexpr double kVertical = std::numeric_limits<double>::max() / 2;
  const auto [x, y] = CurveArguments(args);
  std::vector<double> slopes(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::size_t before = i == 0 ? 0 : i - 1;
    const std::size_t after = std::min(i + 1, x.size() - 1);
    const double step = x[after] - x[before];
    slopes[i] = step == 0 ? kVertical : (y[after] - y[before]) / step;
  }
  return MakeVectorLike(args[0], std::move(slopes));
}

ValuePtr Delta(FunctionArgs& args) {
  ExpectCount(args, 1);
  const std::span<double> values = NumericArgument(args, 0);
  return MakeScalar(values.size() < 2 ? 0 : values.back() - values.front());
}

using enum UnitsRule;

constexpr BuiltinSpec kFunctions[] = {
    {"absarea", AbsArea, 2, kIntegral},
    {"centroid", Centroid, 2},
    {"curvelength", CurveLength, 2},
    {"delta", Delta, 1, kFirstArgument},
    {"derivative", Derivative, 2, kDerivative},
    {"integral", Integral, 2, kIntegral},
    {"signedarea", SignedArea, 1, kIntegral},
};

}  // namespace

void RegisterCalculus() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
