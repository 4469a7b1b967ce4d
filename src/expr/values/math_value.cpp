/*
 * Holds a number, a matrix, a list of strings, a dictionary or an abort message, and type_ selects
 * which members count. The factories start from an empty value and fill in the members of their
 * type. Copy assignment and Clear both run through move assignment, which takes over the flags and
 * leaves the contents to SetContents. A matrix of more than kMaxElements fails with a
 * FunctionFailure.
 */
#include "quarion/math_value.hpp"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <new>

#include "expr/numeric/ordering.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

[[noreturn]] void FailOutOfMemory() { throw FunctionFailure("Out of memory"); }

// Each side is tested before the product, which alone could wrap: with a 64-bit size_t, 2^32 by
// 2^32 gives 0 and would pass.
std::size_t CheckedElementCount(std::size_t rows, std::size_t columns) {
  constexpr std::size_t kMax = MathValue::kMaxElements;
  if (rows > kMax || columns > kMax || rows * columns > kMax) FailOutOfMemory();
  return rows * columns;
}

// Keys decide first; the values count only when neither key is less than the other.
bool EntryLess(const MathValue::Entries::value_type& a, const MathValue::Entries::value_type& b) {
  if (MathValue::Less(a.first, b.first)) return true;
  return !MathValue::Less(b.first, a.first) && MathValue::Less(a.second, b.second);
}

}  // namespace

MathValue::MathValue() noexcept = default;

MathValue::MathValue(double number) noexcept : number_(number), type_(Type::kScalar) {}

// The dictionary sits behind a unique_ptr, so it is cloned here and a copy never shares entries
// with its source.
MathValue::MathValue(const MathValue& other)
    : number_(other.number_),
      elements_(other.elements_),
      strings_(other.strings_),
      entries_(other.entries_ ? std::make_unique<Entries>(*other.entries_) : nullptr),
      abort_message_(other.abort_message_),
      rows_(other.rows_),
      columns_(other.columns_),
      type_(other.type_),
      frozen_(other.frozen_),
      global_(other.global_) {}

// The source ends as an empty value. Its type has to be reset, because ElementCount dereferences
// entries_ for any dictionary and the pointer has just been taken. Its flags stay as they were.
MathValue::MathValue(MathValue&& other) noexcept
    : number_(std::exchange(other.number_, 0)),
      elements_(std::move(other.elements_)),
      strings_(std::move(other.strings_)),
      entries_(std::move(other.entries_)),
      abort_message_(std::move(other.abort_message_)),
      rows_(std::exchange(other.rows_, 0)),
      columns_(std::exchange(other.columns_, 0)),
      type_(std::exchange(other.type_, Type::kEmpty)),
      frozen_(other.frozen_),
      global_(other.global_) {}

MathValue& MathValue::operator=(const MathValue& other) { return *this = MathValue(other); }

MathValue& MathValue::operator=(MathValue&& other) noexcept {
  // The flags are read before the contents move: if other is one of our own entries, SetContents
  // destroys it along with the old dictionary.
  frozen_ = other.frozen_;
  global_ = other.global_;
  SetContents(std::move(other));
  return *this;
}

MathValue::~MathValue() = default;

// Leaves frozen_ and global_ alone. The old contents end up in the local value and are released on
// return.
void MathValue::SetContents(MathValue&& source) {
  MathValue taken(std::move(source));  // The source may be one of our own entries.
  number_ = taken.number_;
  elements_.swap(taken.elements_);
  strings_.swap(taken.strings_);
  entries_.swap(taken.entries_);
  abort_message_ = std::move(taken.abort_message_);
  rows_ = taken.rows_;
  columns_ = taken.columns_;
  type_ = taken.type_;
}

void MathValue::Clear() { *this = MathValue(); }

MathValue MathValue::Matrix(std::size_t rows, std::size_t columns) {
  try {
    return Matrix(rows, columns, std::vector<double>(CheckedElementCount(rows, columns)));
  } catch (const std::bad_alloc&) {
    FailOutOfMemory();
  }
}

MathValue MathValue::Matrix(std::size_t rows, std::size_t columns, std::vector<double> elements) {
  // The size limit holds in every build; the match with the vector's length is only asserted.
  [[maybe_unused]] const std::size_t count = CheckedElementCount(rows, columns);
  assert(elements.size() == count);
  MathValue value;
  value.type_ = Type::kMatrix;
  value.rows_ = static_cast<std::uint32_t>(rows);
  value.columns_ = static_cast<std::uint32_t>(columns);
  value.elements_ = std::move(elements);
  return value;
}

MathValue MathValue::Row(std::vector<double> elements) {
  // Taken before the call, as the order of evaluating arguments is not fixed and the move could
  // empty the vector first.
  const std::size_t count = elements.size();
  return Matrix(1, count, std::move(elements));
}

MathValue MathValue::Column(std::vector<double> elements) {
  const std::size_t count = elements.size();
  return Matrix(count, 1, std::move(elements));
}

MathValue MathValue::String(std::string text) {
  MathValue value = Strings({});
  value.strings_.push_back(std::move(text));
  return value;
}

MathValue MathValue::Strings(std::vector<std::string> texts) {
  MathValue value;
  value.type_ = Type::kStrings;
  value.strings_ = std::move(texts);
  return value;
}

MathValue MathValue::Dictionary() {
  MathValue value;
  value.type_ = Type::kDictionary;
  value.entries_ = std::make_unique<Entries>();
  return value;
}

MathValue MathValue::Abort(std::string message) {
  MathValue value;
  value.type_ = Type::kAbort;
  value.abort_message_ = std::move(message);
  return value;
}

// A single string is true only if it reads "true" in any case. A single number is true unless it
// is zero, so NaN is true, while a matrix {1, 1} is false.
bool MathValue::ToBool() const {
  if (IsSingleString()) return EqualsIgnoringCase(strings_[0], "true");
  return elements().size() == 1 && elements()[0] != 0;
}

std::ptrdiff_t MathValue::ElementCount() const {
  if (IsNumeric()) return std::ssize(elements());
  if (IsStrings()) return std::ssize(strings_);
  if (IsDictionary()) return std::ssize(*entries_);
  // Sets a value that cannot have elements apart from an empty matrix or list, which gives 0.
  return -1;
}

// An index out of range gives 0 for a matrix or dictionary and an empty string for strings. A
// scalar gives its number for any index, and a dictionary takes a negative index as 0, so -3 finds
// the value of its first entry.
MathValue MathValue::GetElement(std::ptrdiff_t index) const {
  if (IsDictionary()) index = std::max<std::ptrdiff_t>(index, 0);
  const bool exists = index >= 0 && index < ElementCount();
  if (IsScalar()) return MathValue(number_);
  if (IsMatrix()) return MathValue(exists ? elements_[index] : 0);
  if (IsStrings()) return String(exists ? strings_[index] : "");
  if (IsDictionary()) return exists ? std::next(entries_->begin(), index)->second : MathValue(0);
  return {};
}

// Orders by type, then by count, and only then by content, so the matrix {9} comes before {1, 2}.
bool MathValue::Less(const MathValue& a, const MathValue& b) {
  if (a.type_ != b.type_) return a.type_ < b.type_;
  if (a.ElementCount() != b.ElementCount()) return a.ElementCount() < b.ElementCount();
  if (a.IsNumeric()) {
    // A plain < would rank NaN as equivalent to every number, which is no consistent order.
    return std::ranges::lexicographical_compare(a.elements(), b.elements(), LessNanLast);
  }
  if (a.IsDictionary()) {
    return std::ranges::lexicographical_compare(*a.entries_, *b.entries_, EntryLess);
  }
  return a.strings_ < b.strings_;
}

}  // namespace quarion
