#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace quarion {

/// The tagged value that tree visitors receive, and that script bridges pass as arguments.
class ParserVariant {
 public:
  enum class Type {
    kEmpty,
    kBool,
    kShort,
    kInt,
    kLong,
    kFloat,
    kDouble,
    kString,
    kStringList,
    kPointer,
  };

  /// Class names of pointers to `Numbers` and to `NumberRows`.
  static constexpr char kNumbersClass[] = "number list";
  static constexpr char kNumberRowsClass[] = "number table";
  using Numbers = std::vector<double>;
  using NumberRows = std::vector<Numbers>;

  ParserVariant() = default;
  explicit ParserVariant(bool value) : value_(value) {}
  explicit ParserVariant(std::int16_t value) : value_(value) {}
  explicit ParserVariant(int value) : value_(value) {}
  explicit ParserVariant(std::int64_t value) : value_(value) {}
  explicit ParserVariant(float value) : value_(value) {}
  explicit ParserVariant(double value) : value_(value) {}
  explicit ParserVariant(std::string text) : value_(std::move(text)) {}
  explicit ParserVariant(const char* text) : value_(std::string(text ? text : "")) {}
  explicit ParserVariant(std::vector<std::string> texts) : value_(std::move(texts)) {}

  /// Points at `object` without owning it.
  ParserVariant(const void* object, std::string class_name)
      : value_(Pointer{object, std::move(class_name)}) {}

  Type GetType() const { return static_cast<Type>(value_.index()); }
  bool IsNumeric() const { return GetType() >= Type::kBool && GetType() <= Type::kDouble; }

  /// A pointer's class name; for the other types a word such as "int" or "string list".
  std::string GetTypeName() const;

  /// Null unless this is a pointer.
  const void* GetPointer() const;

  /// A string gives its leading number; what is neither string nor number gives 0.
  double ToDouble() const;
  int ToInt() const;

  /// A list gives its entries joined by blanks.
  std::string ToString() const;

 private:
  struct Pointer {
    const void* object;
    std::string class_name;
  };

  std::variant<std::monostate, bool, std::int16_t, int, std::int64_t, float, double, std::string,
               std::vector<std::string>, Pointer>
      value_;
};

}  // namespace quarion
