#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "quarion/export.h"

namespace quarion {

class MathValue;

/// An owned value. `new` and `delete` of a MathValue go to a pool, so making one is cheap.
using ValuePtr = std::unique_ptr<MathValue>;

/// Ends the running function or operator with a message for the user. The evaluator reports it
/// like any other function error.
class QUARION_EXPORT FunctionFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What an expression computes with: nothing, a number, a real matrix, a list of texts, a
/// dictionary, or the marker of an aborted evaluation. Copies are deep and keep the marks.
class QUARION_EXPORT MathValue final {
 public:
  enum class Type : std::uint8_t {
    kEmpty = 0,
    kScalar = 1,
    kMatrix = 2,
    kStrings = 3,
    kDictionary = 4,
    kAbort = 5,
  };

  struct KeyOrder {
    bool operator()(const MathValue& a, const MathValue& b) const { return Less(a, b); }
  };
  using Entries = std::map<MathValue, MathValue, KeyOrder>;

  /// The most elements that one value holds.
  static constexpr std::size_t kMaxElements = 0x7FFF'FFFF;

  MathValue() noexcept;
  explicit MathValue(double number) noexcept;
  MathValue(const MathValue& other);
  MathValue(MathValue&& other) noexcept;  ///< Leaves `other` empty.
  MathValue& operator=(const MathValue& other);
  MathValue& operator=(MathValue&& other) noexcept;
  ~MathValue();

  /// A matrix of zeros. Throws FunctionFailure "Out of memory" when it is too large to be had.
  static MathValue Matrix(std::size_t rows, std::size_t columns);
  /// A matrix of the `rows * columns` given elements, row by row.
  static MathValue Matrix(std::size_t rows, std::size_t columns, std::vector<double> elements);
  static MathValue Row(std::vector<double> elements);
  static MathValue Column(std::vector<double> elements);
  /// A list of one text.
  static MathValue String(std::string text);
  static MathValue Strings(std::vector<std::string> texts);
  static MathValue Dictionary();
  static MathValue Abort(std::string message = {});

  Type type() const { return type_; }
  bool IsEmpty() const { return type_ == Type::kEmpty; }
  bool IsScalar() const { return type_ == Type::kScalar; }
  bool IsMatrix() const { return type_ == Type::kMatrix; }
  bool IsStrings() const { return type_ == Type::kStrings; }
  bool IsDictionary() const { return type_ == Type::kDictionary; }
  bool IsAbort() const { return type_ == Type::kAbort; }
  /// A scalar or a matrix.
  bool IsNumeric() const { return IsScalar() || IsMatrix(); }
  /// A matrix of one row or one column.
  bool IsVector() const { return IsMatrix() && (rows_ == 1 || columns_ == 1); }
  /// A list of exactly one text.
  bool IsSingleString() const { return strings_.size() == 1; }

  /// A scalar's number; 0 for other types.
  double number() const { return number_; }
  /// A matrix's shape; 0 for other types.
  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  /// A matrix's elements row by row, or a scalar's one number; none for other types.
  std::span<double> elements() { return IsScalar() ? std::span(&number_, 1) : elements_; }
  std::span<const double> elements() const {
    return IsScalar() ? std::span(&number_, 1) : elements_;
  }
  double& at(std::size_t row, std::size_t column) { return elements_[row * columns_ + column]; }
  double at(std::size_t row, std::size_t column) const {
    return elements_[row * columns_ + column];
  }
  /// A list's texts; none for other types.
  std::span<std::string> strings() { return strings_; }
  std::span<const std::string> strings() const { return strings_; }
  /// A dictionary's entries. Only for a dictionary.
  Entries& entries() { return *entries_; }
  const Entries& entries() const { return *entries_; }
  /// What an abort marker says; it may be nothing.
  const std::string& abort_message() const { return abort_message_; }

  /// Assignments leave a frozen variable as it is.
  bool frozen() const { return frozen_; }
  void set_frozen(bool frozen) { frozen_ = frozen; }
  /// A global variable outlives the template function that set it.
  bool global() const { return global_; }
  void set_global(bool global) { global_ = global; }

  /// Makes the value empty and drops its marks.
  void Clear();
  /// Takes the type and contents of `source`, and keeps this value's own marks.
  void SetContents(MathValue&& source);

  /// Whether this is one number other than 0, or the one text "true" in any case.
  bool ToBool() const;

  /// Elements, texts or entries; 1 for a scalar, and -1 for an empty value or an abort marker.
  std::ptrdiff_t ElementCount() const;
  /// One element, text or entry value. Past the end it is 0, or the empty text for a list; a
  /// scalar is its own element at every index.
  MathValue GetElement(std::ptrdiff_t index) const;
  /// The strict order of dictionary keys: by type, then by count, then by the first element that
  /// differs, NaN last.
  static bool Less(const MathValue& a, const MathValue& b);

  // The operators of the language. Each leaves its result in this value and may take over the
  // storage of `right`. A failure sets the function error and leaves both values unspecified.
  void Add(MathValue&& right);
  void Subtract(MathValue&& right);
  void Multiply(MathValue&& right);
  void Divide(MathValue&& right);
  void IntegerDivide(MathValue&& right);
  void Modulus(MathValue&& right);
  void Power(MathValue&& right);
  void Dot(MathValue&& right);
  void Cross(MathValue&& right);
  void Transpose();

  static void* operator new(std::size_t size);
  static void operator delete(void* cell) noexcept;
  static void* operator new(std::size_t, void* place) noexcept { return place; }

 private:
  // Only the members of the current type are ever non-zero or non-empty.
  double number_ = 0;
  std::vector<double> elements_;
  std::vector<std::string> strings_;
  std::unique_ptr<Entries> entries_;
  std::string abort_message_;
  std::uint32_t rows_ = 0;
  std::uint32_t columns_ = 0;
  Type type_ = Type::kEmpty;
  bool frozen_ = false;
  bool global_ = false;
};

inline ValuePtr MakeValue(MathValue value = {}) {
  return std::make_unique<MathValue>(std::move(value));
}
inline ValuePtr MakeScalar(double number) { return std::make_unique<MathValue>(number); }
inline ValuePtr MakeString(std::string text) {
  return MakeValue(MathValue::String(std::move(text)));
}
inline ValuePtr MakeStrings(std::vector<std::string> texts) {
  return MakeValue(MathValue::Strings(std::move(texts)));
}
inline ValuePtr MakeRow(std::vector<double> elements) {
  return MakeValue(MathValue::Row(std::move(elements)));
}
inline ValuePtr MakeColumn(std::vector<double> elements) {
  return MakeValue(MathValue::Column(std::move(elements)));
}
inline ValuePtr MakeMatrix(std::size_t rows, std::size_t columns) {
  return MakeValue(MathValue::Matrix(rows, columns));
}

/// Gives a value that is held by plain pointer back to the pool. Null is ignored.
inline void ReleaseMathValue(MathValue* value) { delete value; }

}  // namespace quarion
