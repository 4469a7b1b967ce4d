#include "reader/parameters/fortran_intrinsics.hpp"

#include <cmath>
#include <string_view>

#include "expr/numeric/strict_math.hpp"
#include "expr/parser/context.hpp"
#include "quarion/math_function.hpp"
#include "quarion/math_value.hpp"

namespace quarion {
namespace {

/// The scalar arguments of a call of exactly `count` of them; false, with the function error
/// set, for any other call.
bool TakeScalars(FunctionArgs& args, std::size_t count, double* numbers) {
  if (args.size() != count) {
    SetFunctionError("Invalid number of arguments");
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!args[i].IsScalar()) {
      SetFunctionError("Argument " + std::to_string(i + 1) + " must be scalar");
      return false;
    }
    numbers[i] = args[i].number();
  }
  return true;
}

template <double (*kFunction)(double)>
ValuePtr OfOne(FunctionArgs& args) {
  double x = 0;
  return TakeScalars(args, 1, &x) ? MakeScalar(kFunction(x)) : nullptr;
}

double Identity(double x) { return x; }
double TowardZero(double x) { return std::trunc(x); }
/// std::round rounds halves away from zero, as nint and anint do.
double Nearest(double x) { return std::round(x); }

/// int and nint give a default integer, which Fortran leaves undefined beyond its range; aint and
/// anint give a real, which is always defined.
template <double (*kRounding)(double)>
ValuePtr ToInteger(FunctionArgs& args) {
  double x = 0;
  if (!TakeScalars(args, 1, &x)) return nullptr;
  const double rounded = kRounding(x);
  if (!(rounded >= -0x1p31 && rounded < 0x1p31)) {
    SetFunctionError("Result beyond the range of an integer");
    return nullptr;
  }
  return MakeScalar(rounded);
}

/// Fortran leaves atan2(0, 0) undefined, whatever the signs of the zeros.
ValuePtr Atan2(FunctionArgs& args) {
  double operands[2] = {};
  if (!TakeScalars(args, 2, operands)) return nullptr;
  if (operands[0] == 0 && operands[1] == 0) {
    SetFunctionError("Domain violation");
    return nullptr;
  }
  return MakeScalar(std::atan2(operands[0], operands[1]));
}

ValuePtr Modulo(FunctionArgs& args) {
  double operands[2] = {};
  if (!TakeScalars(args, 2, operands)) return nullptr;
  if (operands[1] == 0) {
    SetFunctionError("Divide by zero");
    return nullptr;
  }
  // Exact, and with the sign of the dividend: a - int(a / p) * p.
  return MakeScalar(std::fmod(operands[0], operands[1]));
}

/// The magnitude of a with the sign of b, that of a zero too, as with a processor that has signed
/// zeros: sign(2.0, -0.0) is -2.0. The expression language's own sign keeps -0 positive.
ValuePtr Sign(FunctionArgs& args) {
  double operands[2] = {};
  if (!TakeScalars(args, 2, operands)) return nullptr;
  return MakeScalar(std::copysign(operands[0], operands[1]));
}

ValuePtr Cotangent(FunctionArgs& args) {
  double x = 0;
  if (!TakeScalars(args, 1, &x)) return nullptr;
  const double sine = StrictMath::sin(x);
  if (sine == 0) {
    SetFunctionError("Domain violation");
    return nullptr;
  }
  return MakeScalar(StrictMath::cos(x) / sine);
}

constexpr struct {
  std::string_view name;
  BuiltinFunction function;
  int argument_count;
} kIntrinsics[] = {
    {"int", ToInteger<TowardZero>, 1}, {"aint", OfOne<TowardZero>, 1},
    {"nint", ToInteger<Nearest>, 1},   {"anint", OfOne<Nearest>, 1},
    {"float", OfOne<Identity>, 1},     {"mod", Modulo, 2},
    {"ctn", Cotangent, 1},             {"atan2", Atan2, 2},
    {"sign", Sign, 2},
};

}  // namespace

void AddFortranIntrinsics(MathParserImplementation& evaluator) {
  evaluator.EnableLocalFunctionTable(true);
  for (const auto& intrinsic : kIntrinsics) {
    evaluator.RegisterLocalFunction(intrinsic.name, intrinsic.function, intrinsic.argument_count);
  }
}

}  // namespace quarion
