// Functions that fail as a whole when one element lies outside their domain, and atan2.

#include <cmath>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"

namespace quarion::builtins {
namespace {

// NaN passes the last two tests and gives NaN.
bool OutsideUnitRange(double x) { return !(std::abs(x) <= 1); }
bool NotPositive(double x) { return x <= 0; }
bool Negative(double x) { return x < 0; }

ValuePtr ApplyWithinDomain(FunctionArgs& args, double (*function)(double),
                           bool (*is_outside)(double)) {
  ExpectCount(args, 1);
  for (double& x : NumericArgument(args, 0)) {
    Require(!is_outside(x), kDomainViolation);
    x = function(x);
  }
  return args.Take(0);
}

ValuePtr Acos(FunctionArgs& args) { return ApplyWithinDomain(args, std::acos, OutsideUnitRange); }
ValuePtr Asin(FunctionArgs& args) { return ApplyWithinDomain(args, std::asin, OutsideUnitRange); }
ValuePtr Log(FunctionArgs& args) { return ApplyWithinDomain(args, std::log, NotPositive); }
ValuePtr Log10(FunctionArgs& args) { return ApplyWithinDomain(args, std::log10, NotPositive); }
ValuePtr Sqrt(FunctionArgs& args) { return ApplyWithinDomain(args, std::sqrt, Negative); }

/// atan2(y, x) of scalars or vectors. The result has the shape of y, unless only x is a vector.
ValuePtr Atan2(FunctionArgs& args) {
  ExpectCount(args, 2);
  for (std::size_t i : {0, 1}) {
    if (!args[i].IsScalar() && !args[i].IsVector()) FailArgumentType(i);
  }
  const std::span<double> y = args[0].elements();
  const std::span<double> x = args[1].elements();
  if (args[1].IsScalar()) {
    for (double& element : y) element = std::atan2(element, x[0]);
  } else if (args[0].IsScalar()) {
    for (double& element : x) element = std::atan2(y[0], element);
    return args.Take(1);
  } else {
    const Curve pairs = CurveArguments(args);
    for (std::size_t i = 0; i < pairs.size(); ++i) y[i] = std::atan2(y[i], x[i]);
  }
  return args.Take(0);
}

using enum UnitsRule;

constexpr BuiltinSpec kFunctions[] = {
    {"acos", Acos, 1, kFixed, "rad"},
    {"asin", Asin, 1, kFixed, "rad"},
    {"atan2", Atan2, 2, kFixed, "rad"},
    {"ln", Log, 1},
    {"log", Log, 1},
    {"log10", Log10, 1},
    {"sqrt", Sqrt, 1, kRoot},
};

}  // namespace

void RegisterScalarMath() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
