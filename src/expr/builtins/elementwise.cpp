// Functions of one number, applied to a scalar or to every element of a matrix.

#include <atomic>
#include <cmath>
#include <numbers>
#include <numeric>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/numeric/strict_math.hpp"
#include "expr/numeric/workers.hpp"

namespace quarion::builtins {
namespace {

using RealFunction = double (*)(double);

// These plain functions give the templates below a single double(double) to name, where std::abs
// and std::floor are overloaded.
double Abs(double x) { return std::abs(x); }
double Floor(double x) { return std::floor(x); }
// Differs from RoundHalfAway only for negative halves: -2.5 becomes -2 here and -3 there, while
// 2.5 becomes 3 in both.
double RoundHalfUp(double x) { return std::floor(x + 0.5); }
double RoundHalfAway(double x) { return x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5); }
double DegreesToRadians(double x) { return x / 180 * std::numbers::pi; }
double RadiansToDegrees(double x) { return x * 180 / std::numbers::pi; }
// Zero is handled apart because copysign would turn it into 1 or, for a negative zero, -1.
double DSign(double x) { return x == 0 ? 0 : std::copysign(1.0, x); }

// Overwrites the argument's own elements and then returns that argument, so no second matrix is
// allocated. Elements may be worked on in parallel, so the function passed in must not change
// shared state without synchronisation.
template <typename Function>
ValuePtr Transform(FunctionArgs& args, const Function& function) {
  ExpectCount(args, 1);
  const std::span<double> values = NumericArgument(args, 0);
  ParallelFor(values.size(), [&](std::size_t i) { values[i] = function(values[i]); });
  return args.Take(0);
}

// With the function as a template parameter, each instantiation has the plain signature that the
// table needs.
template <RealFunction kFunction>
ValuePtr Each(FunctionArgs& args) {
  return Transform(args, [](double x) { return kFunction(x); });
}

/// A scalar's result must be finite. A matrix keeps its NaNs and infinities.
template <RealFunction kFunction>
ValuePtr EachFinite(FunctionArgs& args) {
  ValuePtr result = Each<kFunction>(args);
  // A scalar atanh(1) is infinite and fails here. The matrix test comes first, so number() is read
  // only for a scalar.
  Require(result->IsMatrix() || std::isfinite(result->number()), kDomainViolation);
  return result;
}

template <RealFunction kFunction>
ValuePtr EachReciprocal(FunctionArgs& args) {
  // Atomic because the workers may set it at the same time. They record the pole rather than
  // throw, and the failure is raised once the loop is done.
  std::atomic<bool> met_pole = false;
  ValuePtr result = Transform(args, [&met_pole](double x) {
    const double divisor = kFunction(x);
    if (divisor != 0) return 1 / divisor;
    met_pole = true;
    return 0.0;
  });
  // One pole fails the whole call, for a matrix too, so the 0.0 put in its place is never
  // returned. Only an exact zero counts: csc(0) fails, but the double nearest to a quarter turn
  // has a cosine of about 6e-17 and sec gives a huge number.
  Require(!met_pole, kDomainViolation);
  return result;
}

/// sign(x), or as in Fortran sign(a, b): the magnitude of a with the sign of b. There a matrix
/// stands for the sum of its elements.
ValuePtr Sign(FunctionArgs& args) {
  // Any count other than two goes to Each, which refuses all but one.
  if (args.size() != 2) return Each<DSign>(args);
  const auto total = [&args](std::size_t index) {
    if (!args[index].IsNumeric()) FailArgumentType(index);
    const std::span<double> values = args[index].elements();
    return std::accumulate(values.begin(), values.end(), 0.0);
  };
  // The absolute value is taken of the sum, not of each element: 3 and -5 give 2. A zero second
  // argument leaves the result positive, so sign(-3, 0) is 3.
  const double magnitude = std::abs(total(0));
  return MakeScalar(total(1) < 0 ? -magnitude : magnitude);
}

using enum UnitsRule;

constexpr BuiltinSpec kFunctions[] = {
    {"abs", Each<Abs>, 1, kFirstArgument},
    {"acosh", EachFinite<StrictMath::acosh>, 1, kFixed, "rad"},
    {"aint", Each<Floor>, 1, kFirstArgument},
    {"anint", Each<RoundHalfAway>, 1, kFirstArgument},
    {"asinh", EachFinite<StrictMath::asinh>, 1, kFixed, "rad"},
    {"atan", Each<StrictMath::atan>, 1, kFixed, "rad"},
    {"atanh", EachFinite<StrictMath::atanh>, 1, kFixed, "rad"},
    {"cint", Each<RoundHalfUp>, 1, kFirstArgument},
    {"cos", Each<StrictMath::cos>, 1},
    {"cosh", Each<StrictMath::cosh>, 1},
    {"csc", EachReciprocal<StrictMath::sin>, 1},
    {"dtor", Each<DegreesToRadians>, 1, kFixed, "rad"},
    {"exp", Each<StrictMath::exp>, 1},
    {"int", Each<Floor>, 1, kFirstArgument},
    {"nint", Each<RoundHalfUp>, 1, kFirstArgument},
    {"rtod", Each<RadiansToDegrees>, 1, kFixed, "deg"},
    {"sec", EachReciprocal<StrictMath::cos>, 1},
    {"sign", Sign, 1, kFirstArgument},
    {"sin", Each<StrictMath::sin>, 1},
    {"sinh", Each<StrictMath::sinh>, 1},
    {"tan", Each<StrictMath::tan>, 1},
    {"tanh", Each<StrictMath::tanh>, 1},
};

}  // namespace

void RegisterElementwise() {
  RegisterFunctions(kFunctions);
  // The names must match rows of the table above.
  for (const char* name : {"sin", "cos", "tan", "rtod"}) SetArgumentUnits(name, {"rad"});
  SetArgumentUnits("dtor", {"deg"});
}

}  // namespace quarion::builtins
