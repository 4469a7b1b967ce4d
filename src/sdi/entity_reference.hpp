#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/instance/symbol.hpp"

namespace quarion {

/// What a reference refers to: an entity type of a model view, by number or by keyword.
class sdiValueEntityType {
 public:
  sdiValueEntityType() = default;
  sdiValueEntityType(uint32_t code, uint32_t subtype_code = 0, std::string_view subtype_name = {})
      : code_(code), subtype_code_(subtype_code) {
    if (!subtype_name.empty()) subtype_name_ = Symbol(subtype_name);
  }
  explicit sdiValueEntityType(std::string_view keyword, uint32_t subtype_code = 0,
                              std::string_view subtype_name = {})
      : sdiValueEntityType(0, subtype_code, subtype_name) {
    if (!keyword.empty()) keyword_ = Symbol(keyword);
  }

  /// 0 when the type is given by keyword.
  uint32_t code() const { return code_; }
  const std::string& keyword() const { return keyword_.text(); }
  uint32_t subtype_code() const { return subtype_code_; }
  const std::string& subtype_name() const { return subtype_name_.text(); }
  bool empty() const { return code_ == 0 && keyword().empty(); }

  bool operator==(const sdiValueEntityType& other) const {
    return code_ == other.code_ && subtype_code_ == other.subtype_code_ &&
           keyword() == other.keyword() && subtype_name() == other.subtype_name();
  }

 private:
  uint32_t code_ = 0;
  uint32_t subtype_code_ = 0;
  Symbol keyword_;
  Symbol subtype_name_;
};

/// A reference to one entity. Id 0 refers to none.
struct sdiValueEntity {
  sdiValueEntity() = default;
  sdiValueEntity(sdiValueEntityType type, uint32_t id, bool flag = false)
      : type(type), id(id), flag(flag) {}

  bool operator==(const sdiValueEntity&) const = default;

  /// "5 12", "/MAT 2 7"; id 0 is left out. A format is given the type's one or two words and the
  /// id. Nothing for an empty type.
  std::optional<std::string> ToString(std::string_view format = {}) const;
  /// Reads a type of one or two words, and an id.
  static std::optional<sdiValueEntity> FromString(std::string_view text);

  sdiValueEntityType type;
  uint32_t id = 0;
  bool flag = false;
};

/// References to entities, mostly of one type; a list whose rows differ in type, such as frames
/// among skews, holds the type of each row as well.
struct sdiValueEntityList {
  sdiValueEntityList() = default;
  sdiValueEntityList(sdiValueEntityType type, std::vector<uint32_t> ids)
      : type(type), ids(std::move(ids)) {}
  /// Of the first reference's type, with the types of the rows only where they differ.
  explicit sdiValueEntityList(const std::vector<sdiValueEntity>& references);

  /// Lists are equal when their rows refer to the same entities, however the types are held.
  bool operator==(const sdiValueEntityList& other) const;
  size_t size() const { return ids.size(); }

  /// Nothing past the end, or in a list without a type.
  std::optional<sdiValueEntity> At(uint32_t index) const;
  /// The type of one row: its own in a list of mixed types, else the list's.
  const sdiValueEntityType& TypeAt(size_t index) const;
  /// Gives one row a type of its own; the others keep the list's.
  void SetTypeAt(size_t index, const sdiValueEntityType& row_type);
  bool HasMixedTypes() const { return !types.empty(); }
  /// Grows the list as needed. A list without a type takes the reference's; a reference of another
  /// type than the row's is refused.
  bool Store(uint32_t index, const sdiValueEntity& reference);

  /// "3 4 9", or "{3 1} {4 9}" for a type of two words; rows of mixed types each in braces, "{3 4}
  /// {5 9}". Nothing for an empty type.
  std::optional<std::string> ToString() const;

  /// The type of the list, and of its first row.
  sdiValueEntityType type;
  std::vector<uint32_t> ids;
  /// Empty while every row is of `type`; else the type of each row.
  std::vector<sdiValueEntityType> types;
};

}  // namespace quarion
