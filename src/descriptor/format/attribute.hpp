#pragma once

#include <string>
#include <vector>

namespace quarion {

enum class ValueType : int {
  kNone = -1,  ///< The answer for an ikeyword without attribute.
  kBool = 0,
  kInt = 1,
  kUInt = 2,
  kFloat = 3,
  kString = 4,
  kObject = 5,
};
inline constexpr int kValueTypeCount = 6;

enum class AttributeKind : int {
  kNone = 0,  ///< The answer for an ikeyword without attribute.
  kValue = 1,
  kSize = 2,  ///< An integer that gives the length of dynamic arrays.
  kStaticArray = 3,
  kDynamicArray = 4,  ///< At least one dimension is a size attribute.
};

constexpr bool IsArray(AttributeKind kind) {
  return kind == AttributeKind::kStaticArray || kind == AttributeKind::kDynamicArray;
}

struct KdArrayDimension {
  int value = 0;  ///< The fixed length, or the ikeyword of the size attribute.
  bool is_static = true;

  bool operator==(const KdArrayDimension&) const = default;
};

/// One entry of the SUBTYPES list of an object attribute.
struct AllowedTarget {
  int type = 0;
  std::string subtype;  ///< Empty when any subtype will do.

  bool operator==(const AllowedTarget&) const = default;
};

/// One attribute of a keyword. The skeyword is its name, and the ikeyword the number by which
/// cards, conditions and features refer to it. That number means nothing in another descriptor.
struct Attribute {
  int ikeyword = 0;
  AttributeKind kind = AttributeKind::kNone;
  ValueType value_type = ValueType::kNone;
  /// Its place in DescriptorRecord::attributes(): dense, so fit to index per-attribute storage.
  int slot = 0;
  /// Its number among the scalars of its value type (sizes count as INT), or among all arrays.
  int position = 0;
  int width = 0;        ///< Columns of its field, once solver names are built.
  int object_type = 0;  ///< The entity type code of an object attribute, else 0.
  std::string skeyword;
  std::string title;
  std::string solver_name;
  /// Of an array read in pairs, the name over the second field of a pair; empty when the comment
  /// line names none.
  std::string second_solver_name;
  std::vector<KdArrayDimension> dimensions;
  std::vector<AllowedTarget> allowed_targets;
  std::vector<int> users;  ///< Of a size attribute: the arrays it sizes, in order of first use.

  bool is_array() const { return IsArray(kind); }
};

}  // namespace quarion
