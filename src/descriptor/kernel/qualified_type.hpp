#pragma once

#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "descriptor/kernel/subtype_registry.hpp"

namespace quarion {

class CFGKernel;

/// The key of a keyword kind: an entity type and the record of its subtype, if it has one.
/// "/MAT/LAW2" is type MATERIAL with the record of LAW2. A value that holds a record is valid as
/// long as the kernel that it came from.
struct KdQualifiedType_t {
  KdQualifiedType_t() = default;
  explicit KdQualifiedType_t(int type_code, const KdSubtype_t* record = nullptr)
      : type(type_code), subtype(record) {}

  /// From "TYPE", "/TYPE" or "/TYPE/SUBTYPE"; further slashes belong to the subtype. An unknown
  /// type gives code 0 and an unknown subtype no record; neither is an error.
  KdQualifiedType_t(const CFGKernel& kernel, std::string_view keyword);
  KdQualifiedType_t(const CFGKernel& kernel, int type_code, std::string_view subtype_name);

  /// The canonical name of the type: "MATERIAL" for "/MAT/LAW2".
  std::string typeName() const;

  /// The record's keyword name; "UNKNOWN" without a record.
  std::string subtypeName() const { return subtype ? subtype->keywordName() : "UNKNOWN"; }

  /// "/MATERIAL/LAW2", or "/MATERIAL" without a record.
  std::string toString() const;

  /// Whether the two name different kinds. The text plays no part.
  bool differs(const KdQualifiedType_t& other) const {
    return type != other.type || subtype != other.subtype;
  }

  /// Whether this is one of the kinds that `pattern` stands for: a pattern without a record stands
  /// for every subtype of its type.
  bool matches(const KdQualifiedType_t& pattern) const {
    return type == pattern.type && (!pattern.subtype || subtype == pattern.subtype);
  }

  /// Orders by type, then by order of registration (no record first), then by text.
  bool less(const KdQualifiedType_t& other) const {
    const int serial = subtype ? subtype->serial : 0;
    const int other_serial = other.subtype ? other.subtype->serial : 0;
    return std::tie(type, serial, subtype_text) <
           std::tie(other.type, other_serial, other.subtype_text);
  }
  bool operator<(const KdQualifiedType_t& other) const { return less(other); }

  int type = 0;
  const KdSubtype_t* subtype = nullptr;
  /// The subtype's name, kept only when no record was found for it.
  std::string subtype_text;
};

using KdQualifiedTypeSet = std::set<KdQualifiedType_t>;

}  // namespace quarion
