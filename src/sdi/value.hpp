#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "descriptor/format/attribute.hpp"
#include "sdi/entity_reference.hpp"

namespace quarion {

/// No row, no column: the whole of an attribute or of a value.
inline constexpr uint32_t kNoIndex = 0xFFFFFFFF;

using sdiBoolList = std::vector<bool>;
using sdiIntList = std::vector<int>;
using sdiUIntList = std::vector<uint32_t>;
using sdiDoubleList = std::vector<double>;
using sdiStringList = std::vector<std::string>;

enum class sdiBasicType { kNone = 0, kBool = 1, kInt = 3, kUInt = 4, kDouble = 5, kString = 6 };
enum class sdiCompoundType { kNone = 0, kPlain = 1, kEntity = 3 };

template <typename T, typename... Choices>
inline constexpr bool kIsOneOf = (std::is_same_v<T, Choices> || ...);

template <typename T>
concept sdiScalar = kIsOneOf<T, bool, int, uint32_t, double, std::string, sdiValueEntity>;
template <typename T>
concept sdiList = kIsOneOf<T, sdiBoolList, sdiIntList, sdiUIntList, sdiDoubleList, sdiStringList,
                           sdiValueEntityList>;
template <typename T>
concept sdiContent = sdiScalar<T> || sdiList<T>;

template <sdiScalar T>
using sdiListOf =
    std::conditional_t<std::is_same_v<T, sdiValueEntity>, sdiValueEntityList, std::vector<T>>;

/// The value type of the attributes that hold a `T`.
template <sdiContent T>
inline constexpr ValueType kValueTypeOf =
    kIsOneOf<T, bool, sdiBoolList>            ? ValueType::kBool
    : kIsOneOf<T, int, sdiIntList>            ? ValueType::kInt
    : kIsOneOf<T, uint32_t, sdiUIntList>      ? ValueType::kUInt
    : kIsOneOf<T, double, sdiDoubleList>      ? ValueType::kFloat
    : kIsOneOf<T, std::string, sdiStringList> ? ValueType::kString
                                              : ValueType::kObject;

/// The value of an attribute: nothing, or a bool, int, unsigned, double, text or entity reference,
/// or a list of one of those. Getters never convert: for another type they answer false and leave
/// their output alone.
class sdiValue {
 public:
  sdiValue() = default;
  template <sdiContent T>
  sdiValue(T content) : content_(std::in_place_type<T>, std::move(content)) {}
  sdiValue(std::string_view text) : sdiValue(std::string(text)) {}
  sdiValue(const char* text) : sdiValue(std::string(text)) {}
  /// The scalar that `source` holds, or one element of its list; empty when there is none.
  sdiValue(const sdiValue& source, uint32_t row);

  bool empty() const { return content_.index() == 0; }
  /// Of the scalar or of the list's elements; `kNone` when empty.
  ValueType GetValueType() const {
    return empty() ? ValueType::kNone : ValueType((content_.index() - 1) % kValueTypeCount);
  }
  bool IsArray() const { return content_.index() > kValueTypeCount; }
  bool IsReference() const { return GetValueType() == ValueType::kObject; }
  /// A reference counts as unsigned.
  sdiBasicType GetBasicType() const;
  sdiCompoundType GetCompoundType() const;
  uint32_t GetArrayDimension() const { return IsArray() ? 1 : 0; }
  /// 0 for a scalar.
  uint32_t GetArrayLength() const;
  /// The type of the references held; empty for any other value.
  sdiValueEntityType GetEntityFullType() const;

  /// The content itself, without a copy; null unless it is exactly a `T`.
  template <sdiContent T>
  const T* GetValuePtr() const {
    return std::get_if<T>(&content_);
  }
  template <sdiContent T>
  T* GetValuePtr() {
    return std::get_if<T>(&content_);
  }

  /// The scalar, or the element `row` of a list.
  template <sdiScalar T>
  bool GetValue(T& out, uint32_t row = 0) const {
    if (const T* scalar = GetValuePtr<T>()) return out = *scalar, true;
    const auto* list = GetValuePtr<sdiListOf<T>>();
    if (!list || row >= list->size()) return false;
    if constexpr (std::is_same_v<T, sdiValueEntity>) {
      if (list->type.empty()) return false;
      out = *list->At(row);
    } else {
      out = (*list)[row];
    }
    return true;
  }
  template <sdiList T>
  bool GetValue(T& out) const {
    const T* list = GetValuePtr<T>();
    if (list) out = *list;
    return list != nullptr;
  }
  /// What `GetValue` gives, else `fallback`.
  template <sdiContent T>
  T GetOr(T fallback = {}) const {
    GetValue(fallback);
    return fallback;
  }

  /// Sets the element `row` of a list of that type, which grows as needed. Any other content is
  /// replaced by the scalar.
  template <sdiScalar T>
  bool SetValue(T value, uint32_t row = 0) {
    auto* list = GetValuePtr<sdiListOf<T>>();
    if (!list) return content_.emplace<T>(std::move(value)), true;
    if constexpr (std::is_same_v<T, sdiValueEntity>) {
      return list->Store(row, value);
    } else {
      if (row == kNoIndex) return false;
      if (row >= list->size()) list->resize(size_t{row} + 1);
      (*list)[row] = std::move(value);
      return true;
    }
  }

  /// Calls `visit` with the content; `std::monostate` when there is none.
  template <typename Visitor>
  decltype(auto) Visit(Visitor&& visit) const {
    return std::visit(std::forward<Visitor>(visit), content_);
  }

  /// Values of different types are unequal and unordered; only plain scalars are ordered.
  bool operator==(const sdiValue&) const = default;
  bool operator<(const sdiValue& other) const;

  /// The value, or one element of a list, as text. `format` is as for printf. Reals take 14
  /// digits; list elements are separated by blanks. Nothing for a value that has no text.
  std::optional<std::string> ToString(std::string_view format = {},
                                      uint32_t index = kNoIndex) const;
  /// Reads the value, or one element of a list, as the type that it holds now. A list may stand in
  /// braces. `format` is as for scanf, with one conversion. A failure changes nothing.
  bool FromString(std::string_view text, std::string_view format = {}, uint32_t index = kNoIndex);

 private:
  // Scalars, then lists, each in the order of ValueType.
  std::variant<std::monostate, bool, int, uint32_t, double, std::string, sdiValueEntity,
               sdiBoolList, sdiIntList, sdiUIntList, sdiDoubleList, sdiStringList,
               sdiValueEntityList>
      content_;
};

// A number, or the first of a list, as another type of number. Reals are truncated toward zero,
// int and unsigned keep their bits, and a reference gives its id. Any other value gives zero.
bool CoerceValueToBool(const sdiValue& value);
int CoerceValueToInt(const sdiValue& value);
uint32_t CoerceValueToUInt(const sdiValue& value);
double CoerceValueToDouble(const sdiValue& value);

// The same for each element of a list of numbers. Any other value gives an empty list.
sdiIntList CoerceValueToIntArray(const sdiValue& value);
sdiUIntList CoerceValueToUIntArray(const sdiValue& value);
sdiDoubleList CoerceValueToDoubleArray(const sdiValue& value);

}  // namespace quarion
