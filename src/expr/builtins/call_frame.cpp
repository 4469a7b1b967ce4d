/*
 * Turns the raw arguments of a built-in call into typed views, or ends the call by throwing
 * FunctionFailure. The scalar, vector, string, numeric and matrix accessors go through
 * CheckedArgument, which hands back a reference into the argument itself, so a write through a
 * returned span or string changes that argument. The helpers further down build on these accessors
 * to check a list of types, pair up a curve, or size and shape a result.
 */
#include "expr/builtins/call_frame.hpp"

#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::builtins {
namespace {

// The count is tested before args[index] is touched, and a missing argument gives kInvalidCount
// whatever the message. For a wrong type, an empty message selects the "Argument <n> must be
// <what>" text.
MathValue& CheckedArgument(const FunctionArgs& args, std::size_t index,
                           bool (MathValue::*is_acceptable)() const, std::string_view what,
                           std::string_view message) {
  Require(index < args.size(), kInvalidCount);
  if ((args[index].*is_acceptable)()) return args[index];
  if (message.empty()) FailArgument(index, what);
  Fail(message);
}

}  // namespace

void Fail(std::string_view message) { throw FunctionFailure(std::string(message)); }

void FailArgument(std::size_t index, std::string_view what) {
  Fail(Printf("Argument %d must be %s", index + 1, what));
}

void FailArgumentType(std::size_t index) {
  Fail(Printf("Invalid type for argument %d", index + 1));
}

double ScalarArgument(const FunctionArgs& args, std::size_t index, std::string_view message) {
  return CheckedArgument(args, index, &MathValue::IsScalar, "scalar", message).number();
}

int IntArgument(const FunctionArgs& args, std::size_t index, std::string_view message) {
  return TruncateToInt(ScalarArgument(args, index, message));
}

std::span<double> VectorArgument(const FunctionArgs& args, std::size_t index,
                                 std::string_view message) {
  return CheckedArgument(args, index, &MathValue::IsVector, "vector", message).elements();
}

std::string& StringArgument(const FunctionArgs& args, std::size_t index, std::string_view message) {
  return CheckedArgument(args, index, &MathValue::IsSingleString, "string", message).strings()[0];
}

std::span<std::string> StringsArgument(const FunctionArgs& args, std::size_t index,
                                       std::string_view message) {
  return CheckedArgument(args, index, &MathValue::IsStrings, "string", message).strings();
}

std::span<double> NumericArgument(const FunctionArgs& args, std::size_t index,
                                  std::string_view message) {
  return CheckedArgument(args, index, &MathValue::IsNumeric, "numeric", message).elements();
}

MathValue& MatrixArgument(const FunctionArgs& args, std::size_t index, std::string_view message) {
  return CheckedArgument(args, index, &MathValue::IsMatrix, "matrix", message);
}

std::string& TextArgument(const FunctionArgs& args, std::size_t index, std::string_view message) {
  // The index is not compared with args.size() here, so callers check the count first.
  Require(!args[index].strings().empty(), message);
  return args[index].strings()[0];
}

void ExpectTypes(const FunctionArgs& args, std::string_view types) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    // The accessors are called only for their failure; a letter other than these three checks
    // nothing.
    if (types[i] == 'v') VectorArgument(args, i);
    if (types[i] == 'n') ScalarArgument(args, i);
    if (types[i] == 's') StringArgument(args, i);
  }
}

double SampleInterval(std::span<const double> times) {
  Require(times.size() >= 2, "Vectors must contain at least two elements");
  return times[1] - times[0];
}

Curve CurveArguments(const FunctionArgs& args, std::size_t first, std::string_view unequal) {
  const Curve curve{VectorArgument(args, first), VectorArgument(args, first + 1)};
  Require(curve.x.size() == curve.y.size(), unequal);
  return curve;
}

std::size_t CheckedCount(double count) {
  // Comes before the cast, because converting a double too large for size_t is undefined. NaN
  // fails both comparisons and gives 0; 2.7 gives 2 and 0.5 gives 0.
  if (count > MathValue::kMaxElements) Fail("Out of memory");
  return count >= 1 ? static_cast<std::size_t>(count) : 0;
}

ValuePtr MakeVectorLike(const MathValue& model, std::vector<double> elements) {
  // A 1 by 1 model has a single column too, but gives a row.
  const bool is_column = model.columns() == 1 && model.rows() != 1;
  return is_column ? MakeColumn(std::move(elements)) : MakeRow(std::move(elements));
}

}  // namespace quarion::builtins
