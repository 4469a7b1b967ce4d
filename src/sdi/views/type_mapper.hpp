#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/name_map.hpp"
#include "sdi/handle.hpp"

namespace quarion::sdi {

/// One keyword that has an entity type.
struct TypeRecord {
  std::string keyword;
  EntityType type = 0;
  /// Of a sub-object keyword: the type that holds it, and under which attribute.
  EntityType parent_type = 0;
  std::string attribute_name = {};
  /// Set only for the keywords of a group.
  uint32_t id_pool = 0;
};

/// The outcome of mapping the keywords of a format to entity types. Types below 381 are kernel
/// types; the element types follow; then come the groups, for the kernel types that keep several
/// keywords, and last the sub-object types.
struct TypeMapping {
  /// What keywords begin with, and what divides their words.
  std::string prefix = "/";
  char separator = '/';
  std::map<std::string, TypeRecord, std::less<>> keywords = {};
  EntityType last_element_type = kLastElementType;
  struct Group {
    EntityType last_type = 0;
    uint32_t kernel_type = 0;
  };
  /// In order of opening.
  std::vector<Group> groups = {};
  /// The entity type registered last for each id pool; 0 for none.
  std::vector<EntityType> type_of_id_pool = {};

  /// The type of the last keyword that sorts at or before this one, if it begins this one in
  /// whole words. With `fallback`, words are cut off the end until that succeeds. 0 when nothing
  /// matches.
  EntityType FindType(std::string_view keyword, bool fallback = true) const;
};

/// Answers between keywords, entity types and kernel types. It never changes.
class SDITypeMapper {
 public:
  explicit SDITypeMapper(TypeMapping mapping);

  const TypeMapping& mapping() const { return mapping_; }

  EntityType FindType(std::string_view keyword, bool fallback = true) const {
    return mapping_.FindType(keyword, fallback);
  }
  /// The type of a kind as descriptors name it: without the prefix, perhaps with "_IDPOOL".
  EntityType FindTypeOfKind(std::string_view kind) const;

  /// Null for a type without a keyword.
  const TypeRecord* FindRecord(EntityType type) const {
    return type < records_.size() && records_[type].type != 0 ? &records_[type] : nullptr;
  }
  const std::string& GetKeyword(EntityType type) const;
  EntityType GetMaxType() const { return static_cast<EntityType>(records_.size()) - 1; }

  /// The category of an entity type; that of a sub-object type is its parent's.
  uint32_t GetKernelType(EntityType type) const {
    return type < kernel_types_.size() ? kernel_types_[type] : 0;
  }
  /// The last entity type of a kernel type that has several; nothing for one that is its own.
  std::optional<EntityType> FindLastTypeOfGroup(uint32_t kernel_type) const;
  /// 0 when no keyword names the pool.
  EntityType GetTypeOfIdPool(uint32_t pool) const {
    return pool < mapping_.type_of_id_pool.size() ? mapping_.type_of_id_pool[pool] : 0;
  }

 private:
  TypeMapping mapping_;
  // Both by entity type.
  std::vector<TypeRecord> records_;
  std::vector<uint32_t> kernel_types_;
  /// The type of each keyword that has the prefix, by the keyword without it: a kind that names a
  /// keyword exactly finds it here, as `FindType` would, without a search among all of them.
  NameMap<EntityType> types_of_kinds_;
  /// The answers for the other kinds asked for: a reference's allowed kind is asked at each read.
  mutable NameMap<EntityType> other_kinds_;
};

}  // namespace quarion::sdi
