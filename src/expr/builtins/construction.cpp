// Making, joining and inspecting values.

#include <algorithm>
#include <cmath>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"

namespace quarion::builtins {
namespace {

double SizeArgument(const FunctionArgs& args) {
  const double size = ScalarArgument(args, 0, kInvalidType);
  // NaN fails this comparison as well, so it is refused along with zero and negative sizes.
  Require(size > 0, "Size must be greater than 0");
  return size;
}

// The function-level try replaces CheckedCount's "Out of memory" with the text that names array(),
// whichever dimension was too large.
ValuePtr Zeros(double rows, double columns) try {
  return MakeMatrix(CheckedCount(rows), CheckedCount(columns));
} catch (const FunctionFailure&) {
  Fail("Array too large:  out of memory in array() function");
}

/// array(count) or array(rows, columns, [value])
ValuePtr Array(FunctionArgs& args) {
  ExpectCount(args, 1, 3);
  if (args.size() == 1) return Zeros(1, SizeArgument(args));
  const double rows = ScalarArgument(args, 0);
  const double columns = ScalarArgument(args, 1);
  if (!(rows > 0 && columns > 0)) FailArgument(rows < 1 ? 0 : 1, "positive");
  // Truncated first, as CheckedCount will do, so that 1.9 by 1.2 is refused as the 1 by 1 it would
  // become.
  Require(std::trunc(rows) * std::trunc(columns) != 1, "Both arguments cannot be 1");
  ValuePtr matrix = Zeros(rows, columns);
  // Only the first element of the third argument is used, so a matrix given there fills the result
  // with one number.
  if (args.size() == 3) std::ranges::fill(matrix->elements(), args[2].GetElement(0).number());
  return matrix;
}

ValuePtr StringArray(FunctionArgs& args) {
  ExpectCount(args, 1);
  // The size is truncated, so 2.9 makes a list of two empty texts.
  return MakeStrings(std::vector<std::string>(CheckedCount(SizeArgument(args))));
}

ValuePtr Dictionary(FunctionArgs& args) {
  ExpectCount(args, 0);
  return MakeValue(MathValue::Dictionary());
}

/// Joins numbers into a column, or texts into a list.
ValuePtr Cat(FunctionArgs& args) try {
  ExpectCount(args, 2, kUnlimited);
  constexpr std::string_view kMixed = "Cannot mix concatenation argument types";
  std::vector<double> numbers;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const MathValue& value = args[i];
    // The first argument decides the kind, and the others must follow it: all lists of texts, or
    // all scalars and vectors.
    Require(args[0].IsStrings() ? value.IsStrings() : value.IsScalar() || value.IsVector(), kMixed);
    numbers.insert(numbers.end(), value.elements().begin(), value.elements().end());
    texts.insert(texts.end(), value.strings().begin(), value.strings().end());
  }
  // At least two items must come out in total, so a single number joined to an empty vector fails
  // with the same message.
  Require(numbers.size() + texts.size() > 1, kMixed);
  return texts.empty() ? MakeColumn(std::move(numbers)) : MakeStrings(std::move(texts));
} catch (const std::bad_alloc&) {
  Fail("Array too large:  out of memory in cat() function");
}

/// Shifts each curve to go on from the end of the one before. The flag drops the repeated points.
ValuePtr CatOffset(FunctionArgs& args) {
  ExpectCount(args, 3, kUnlimited);
  // The flag becomes the index to start copying from: 1 leaves out each later curve's first point,
  // 0 keeps it.
  const std::size_t skip = ScalarArgument(args, 0, "Invalid first argument") != 0;
  Require(args[1].IsMatrix() && args[1].ElementCount() >= 2, "Invalid number of elements in curve");
  std::vector<double> joined(args[1].elements().begin(), args[1].elements().end());
  for (std::size_t index = 2; index < args.size(); ++index) {
    const std::span<double> curve = VectorArgument(args, index, "Invalid argument");
    // Read before the loop, since joined.back() moves with each push. When the curve so far ends
    // at 5, the curve 2, 3, 4 is shifted by 3 and adds 5, 6, 7, or just 6, 7 with the flag set. An
    // empty curve adds nothing, and its curve[0] is never read.
    const double end = joined.back();
    for (std::size_t i = skip; i < curve.size(); ++i) joined.push_back(curve[i] + (end - curve[0]));
  }
  return MakeRow(std::move(joined));
}

ValuePtr TypeOf(FunctionArgs& args) {
  ExpectCount(args, 1);
  // Expressions see the enumerator's number, so renumbering the type enumeration changes what they
  // get.
  return MakeScalar(static_cast<int>(args[0].type()));
}

constexpr BuiltinSpec kFunctions[] = {
    {"array", Array, 1},
    {"cat", Cat, 2, UnitsRule::kAllArguments},
    {"catoffset", CatOffset, 1, UnitsRule::kAllArguments},
    {"dictionary", Dictionary, 1},
    {"stringarray", StringArray, 1},
    {"typeof", TypeOf, 1},
};

}  // namespace

void RegisterConstruction() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
