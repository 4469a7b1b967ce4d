/*
 * Picks or replaces parts of vectors, matrices, string lists and dictionaries. ApplySubscripts and
 * Subrange build new values, while AssignElements writes into its target in place. Both subscript
 * paths branch on the kind of value and on how many subscripts there are. Numeric positions pass
 * through Index before the storage is touched; dictionary subscripts are keys and skip it.
 */
#include "expr/parser/subscripts.hpp"

#include <algorithm>

#include "expr/parser/error.hpp"

namespace quarion::MathParser_NS {
namespace {

using ParserCore_NS::Error;
using Subscripts = std::span<const ValuePtr>;

constexpr char kOutOfRange[] = "Subscript out of range";
constexpr char kIllegalSubscript[] = "Illegal subscript";
constexpr char kTooManySubscripts[] = "Too many subscripts";
constexpr char kScalarAccess[] = "Array access to scalar type";
constexpr char kOtherTypes[] = "Incompatable array types";
constexpr char kOtherDimensions[] = "Incompatable array dimensions";

// The range is tested before the cast, because converting a double that does not fit is undefined.
// With a count of 3, -0.5 gives 0 and 2.9 gives 2, while -1 and 3 throw. The negated test also
// refuses NaN, for which both comparisons are false.
std::size_t Index(double number, std::size_t count, const char* message = kOutOfRange) {
  if (count == 0 || !(number > -1 && number < static_cast<double>(count))) throw Error(message);
  return static_cast<std::size_t>(number);
}

std::size_t Index(const MathValue& subscript, std::size_t count,
                  const char* message = kOutOfRange) {
  if (!subscript.IsScalar()) throw Error(kIllegalSubscript);
  return Index(subscript.number(), count, message);
}

// Returns a view into the matrix, not a copy, so AssignMatrixElements can write through it.
// Elements lie row by row: with 3 columns, row 1 covers elements 3 to 5.
template <typename Matrix>
auto RowOf(Matrix& matrix, const MathValue& subscript) {
  const std::size_t row = Index(subscript, matrix.rows());
  return matrix.elements().subspan(row * matrix.columns(), matrix.columns());
}

// Vectors must be tested before matrices: AssignMatrixElements shows that a vector can count as a
// matrix too, and here it has to give one element instead of a row.
ValuePtr PickPart(const MathValue& value, const MathValue& subscript) {
  if (value.IsVector()) {
    return MakeScalar(value.elements()[Index(subscript, value.elements().size())]);
  }
  if (value.IsMatrix()) {
    const auto row = RowOf(value, subscript);
    return MakeRow({row.begin(), row.end()});
  }
  if (value.IsStrings()) {
    return MakeString(value.strings()[Index(subscript, value.strings().size())]);
  }
  if (!value.IsDictionary()) throw Error("Internal error");
  const auto entry = value.entries().find(subscript);
  // A key that is not there gives an empty text instead of an error, and the lookup adds no entry.
  return entry == value.entries().end() ? MakeString("") : MakeValue(entry->second);
}

ValuePtr PickElement(const MathValue& value, const MathValue& row, const MathValue& column) {
  if (!row.IsScalar() || !column.IsScalar()) throw Error(kIllegalSubscript);
  if (value.IsVector() || value.IsSingleString()) throw Error(kTooManySubscripts);
  if (!value.IsMatrix()) throw Error("Internal error");
  return MakeScalar(value.at(Index(row, value.rows()), Index(column, value.columns())));
}

// A number replaces exactly one element, so a vector needs one subscript and any other matrix
// needs two.
void AssignNumber(MathValue& matrix, Subscripts subscripts, double number) {
  if (matrix.IsVector()) {
    if (subscripts.size() != 1) throw Error(kTooManySubscripts);
    matrix.elements()[Index(*subscripts[0], matrix.elements().size())] = number;
    return;
  }
  if (subscripts.size() != 2) throw Error("Too few subscripts");
  // The column is checked before the row, so when both are out of range the error names subscript
  // two.
  const std::size_t column = Index(*subscripts[1], matrix.columns(), "Subscript two out of range");
  matrix.at(Index(*subscripts[0], matrix.rows(), "Subscript one out of range"), column) = number;
}

// A scalar source replaces one element. Any other source must be a vector that replaces a whole
// row, picked by a single subscript.
void AssignMatrixElements(MathValue& matrix, Subscripts subscripts, const MathValue& source) {
  if (source.IsScalar()) return AssignNumber(matrix, subscripts, source.number());
  if (!source.IsMatrix()) throw Error(kOtherTypes);
  if (matrix.IsVector() || subscripts.size() != 1 || !source.IsVector()) {
    throw Error(kOtherDimensions);
  }
  const auto row = RowOf(matrix, *subscripts[0]);
  // Columns are compared, not the number of elements: a source of 3 rows and 1 column does not fit
  // a row of 3.
  if (source.columns() != row.size()) throw Error(kOtherDimensions);
  std::ranges::copy(source.elements(), row.begin());
}

void AssignText(MathValue& list, const MathValue& subscript, const MathValue& source) {
  if (!source.IsStrings()) throw Error(kOtherTypes);
  if (!source.IsSingleString()) throw Error(kOtherDimensions);
  list.strings()[Index(subscript, list.strings().size())] = source.strings()[0];
}

/// Copying, comparing and releasing a dictionary all recurse into those that it holds.
constexpr int kMaxDictionaryDepth = 500;

// A value that is no dictionary counts 0, a flat or empty dictionary 1, and one that holds a flat
// dictionary 2.
int DictionaryDepth(const MathValue& value) {
  if (!value.IsDictionary()) return 0;
  int deepest = 0;
  for (const auto& [key, held] : value.entries())
    deepest = std::max(deepest, DictionaryDepth(held));
  return deepest + 1;
}

}  // namespace

// Needs at least one subscript, since the single-subscript branch reads the first without a check.
// GetVariable and ReferenceSubscripted call this only when the list is not empty.
ValuePtr ApplySubscripts(const MathValue& value, Subscripts subscripts) {
  if (value.IsScalar()) throw Error(kScalarAccess);
  if (subscripts.size() > 2) throw Error(kTooManySubscripts);
  return subscripts.size() == 2 ? PickElement(value, *subscripts[0], *subscripts[1])
                                : PickPart(value, *subscripts[0]);
}

ValuePtr Subrange(const MathValue& vector, const MathValue& indexes) {
  if (!vector.IsVector() || !indexes.IsVector()) throw Error("Illegal subrange");
  const auto elements = vector.elements();
  // The result is as long as the index vector, and indexes may repeat or go backwards: picking 2,
  // 0, 2 from (5, 6, 7) gives (7, 5, 7).
  ValuePtr picked = MakeMatrix(1, indexes.elements().size());
  std::ranges::transform(indexes.elements(), picked->elements().begin(),
                         [&](double index) { return elements[Index(index, elements.size())]; });
  return picked;
}

void AssignElements(MathValue& target, Subscripts subscripts, const MathValue& source) {
  if (target.IsScalar()) throw Error(kScalarAccess);
  if (target.IsMatrix()) return AssignMatrixElements(target, subscripts, source);
  if (!target.IsStrings() && !target.IsDictionary()) return;
  if (subscripts.size() != 1) throw Error(kTooManySubscripts);
  if (target.IsStrings()) return AssignText(target, *subscripts[0], source);
  // Storing adds one level around the source: depth 499 still passes, depth 500 is refused. The
  // check comes before the insertion, so a refusal leaves the target unchanged.
  if (DictionaryDepth(source) >= kMaxDictionaryDepth) throw Error(ParserCore_NS::kNestedTooDeeply);
  // Unlike a list position, a key need not exist yet: a new one adds an entry, a known one has its
  // value replaced.
  target.entries().insert_or_assign(*subscripts[0], source);
}

}  // namespace quarion::MathParser_NS
