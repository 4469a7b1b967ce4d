#pragma once

// What built-ins are written with. Each check ends the call with the usual message when it does
// not hold, so a function reads as its contract followed by its work:
//
//   ValuePtr Scale(FunctionArgs& args) {
//     ExpectCount(args, 2);
//     const std::span<double> values = VectorArgument(args, 0);
//     const double factor = ScalarArgument(args, 1);
//     for (double& value : values) value *= factor;
//     return args.Take(0);
//   }
//
// Indices count from 0 and messages from 1. A `message` parameter replaces the usual text.

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expr/functions/registry.hpp"
#include "quarion/math_function.hpp"

namespace quarion::builtins {

inline constexpr std::string_view kInvalidCount = "Invalid number of arguments";
inline constexpr std::string_view kInvalidType = "Invalid argument type";
inline constexpr std::string_view kDomainViolation = "Domain violation";
inline constexpr std::string_view kOutOfRange = "Value out of range";
inline constexpr std::string_view kUnequalPoints = "Vectors must have same number of points";
inline constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

/// Ends the call with an error.
[[noreturn]] void Fail(std::string_view message);

inline void Require(bool condition, std::string_view message) {
  if (!condition) Fail(message);
}

/// Fails with "Argument <n> must be <what>".
[[noreturn]] void FailArgument(std::size_t index, std::string_view what);

/// Fails with "Invalid type for argument <n>".
[[noreturn]] void FailArgumentType(std::size_t index);

inline void ExpectCount(const FunctionArgs& args, std::size_t least, std::size_t most) {
  Require(args.size() >= least && args.size() <= most, kInvalidCount);
}
inline void ExpectCount(const FunctionArgs& args, std::size_t count) {
  ExpectCount(args, count, count);
}

/// "Argument <n> must be scalar".
double ScalarArgument(const FunctionArgs& args, std::size_t index, std::string_view message = {});
/// A scalar truncated toward zero, as TruncateToInt does.
int IntArgument(const FunctionArgs& args, std::size_t index, std::string_view message = {});
/// "Argument <n> must be vector". The elements may be changed in place.
std::span<double> VectorArgument(const FunctionArgs& args, std::size_t index,
                                 std::string_view message = {});
/// A list of exactly one text, or "Argument <n> must be string".
std::string& StringArgument(const FunctionArgs& args, std::size_t index,
                            std::string_view message = {});
/// A list of any length, or "Argument <n> must be string".
std::span<std::string> StringsArgument(const FunctionArgs& args, std::size_t index,
                                       std::string_view message = {});
/// The first text of a list that has one.
std::string& TextArgument(const FunctionArgs& args, std::size_t index, std::string_view message);
/// The elements of a matrix or the number of a scalar, or "Invalid argument type".
std::span<double> NumericArgument(const FunctionArgs& args, std::size_t index,
                                  std::string_view message = kInvalidType);
/// A matrix of any shape, or "Invalid argument type".
MathValue& MatrixArgument(const FunctionArgs& args, std::size_t index,
                          std::string_view message = kInvalidType);

/// Checks the leading arguments in order, one letter each: 'v' vector, 'n' scalar, 's' string.
void ExpectTypes(const FunctionArgs& args, std::string_view types);

/// The same for a call of exactly that many arguments.
inline void ExpectArguments(const FunctionArgs& args, std::string_view types) {
  ExpectCount(args, types.size());
  ExpectTypes(args, types);
}

/// A trailing argument that may be left out.
inline double ScalarArgumentOr(const FunctionArgs& args, std::size_t index, double fallback) {
  return index < args.size() ? ScalarArgument(args, index) : fallback;
}

/// Two vectors of equal length, abscissae first.
struct Curve {
  std::span<double> x;
  std::span<double> y;
  std::size_t size() const { return x.size(); }
};
Curve CurveArguments(const FunctionArgs& args, std::size_t first = 0,
                     std::string_view unequal = "Vectors must have the same number of elements");

/// The first step of a vector of sample times, which must have one.
double SampleInterval(std::span<const double> times);

/// A size that the user asked for, truncated; 0 when it is negative or NaN. Fails with "Out of
/// memory" when no value could hold that many elements.
std::size_t CheckedCount(double count);

/// A count or an index as a value.
inline ValuePtr MakeCount(std::ptrdiff_t count) { return MakeScalar(static_cast<double>(count)); }

/// A column when `model` is a column of several elements, else a row.
ValuePtr MakeVectorLike(const MathValue& model, std::vector<double> elements);

}  // namespace quarion::builtins
