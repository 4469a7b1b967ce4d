#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "reader/instance/pre_object.hpp"

// Reading and writing the attributes of a keyword instance in terms of its descriptor: by
// ikeyword, with numbers as doubles. A `row` of -1 means the scalar.

namespace quarion {

/// What an array element holds that exists only because its array was grown.
inline constexpr int kUnsetIntElement = std::numeric_limits<int>::min();
inline constexpr uint32_t kUnsetUIntElement = std::numeric_limits<uint32_t>::max();
inline constexpr double kUnsetFloatElement = std::numeric_limits<double>::lowest();

/// The unset marker of a number array's elements.
template <typename T>
constexpr T UnsetElementOf() {
  if constexpr (std::is_same_v<T, int>) return kUnsetIntElement;
  if constexpr (std::is_same_v<T, uint32_t>) return kUnsetUIntElement;
  if constexpr (std::is_same_v<T, double>) return kUnsetFloatElement;
}

/// Whether an element of a number array holds its unset marker; never for a bool.
template <typename T>
constexpr bool IsUnsetElement(const T& element) {
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, uint32_t>) {
    return element == UnsetElementOf<T>();
  } else if constexpr (std::is_same_v<T, double>) {
    return element <= kUnsetFloatElement && element != -std::numeric_limits<double>::infinity();
  } else {
    return false;
  }
}

/// The table in which an attribute of the descriptor is kept; `kNone` for an unknown ikeyword.
TableKind TableKindOf(const KdDescriptor_t& descriptor, int ikeyword);
TableType TableTypeOf(const KdDescriptor_t& descriptor, int ikeyword);

/// The value in fixed notation with six decimals.
std::string FormatDouble(double value);

/// The entity type that "/MAT/LAW2" or "MAT" names; 0 when there is none.
int GetEntityTypeFromKeyword(std::string_view keyword);

/// Makes the array at least `size` long, with unset markers in the new elements. An array without
/// a size attribute is left alone once it exists. `update_size` raises the size attribute as well.
void EnsureArrayAttribute(NOXPreObject& instance, const KdDescriptor_t& descriptor, int ikeyword,
                          int size, bool update_size);

/// Grows the dynamic arrays that a size attribute governs to its present value.
void GrowArraysOfSize(NOXPreObject& instance, const KdDescriptor_t& descriptor, int size_ikeyword);

/// Writes a bool or a number to `number`, and a reference's id and name to both outputs. A string
/// or a negative position writes nothing.
void GetAttributeValueAsDouble(const NOXPreObject& instance, int position, double& number,
                               std::string& text, TableType type, int row);

/// Writes any value as text; a reference as its name, else its id. A negative position writes
/// nothing.
void GetAttributeValueAsText(const NOXPreObject& instance, int position, std::string& text,
                             TableType type, int row);

/// Sets the scalar, or an element that the array already has.
void SetStringAttribute(NOXPreObject& instance, const KdDescriptor_t& descriptor, int ikeyword,
                        std::string_view text, int row);

/// The same for every type but strings: integers truncate, a bool is true from 1 on, and a
/// reference is by name when `text` is not empty. Setting a size attribute grows its arrays.
void SetAttributeFromDouble(NOXPreObject& instance, const KdDescriptor_t& descriptor, int ikeyword,
                            double value, std::string_view text, int row);

}  // namespace quarion
