/*
 * Answers lookups between keywords, entity types and kernel types, with 0 for no match. The
 * constructor turns the mapping into tables indexed by type, which the getters read directly.
 * Kinds go through an exact table, then remembered answers, and only then the stem search of
 * FindType.
 */
#include "sdi/views/type_mapper.hpp"

#include <algorithm>
#include <utility>

namespace quarion::sdi {

EntityType TypeMapping::FindType(std::string_view keyword, bool fallback) const {
  while (!keyword.empty()) {
    auto candidate = keywords.upper_bound(keyword);
    // Nothing sorts at or before the keyword, so no shorter form of it can match either.
    if (candidate == keywords.begin()) break;
    // A stem stands for the keywords that go on from it by whole words only: "*CONTACT_AUTO"
    // is no stem of "*CONTACT_AUTOMATIC".
    const std::string& stem = (--candidate)->first;
    if (keyword.starts_with(stem) &&
        (keyword.size() == stem.size() || keyword[stem.size()] == separator ||
         stem.back() == separator)) {
      return candidate->second.type;
    }
    // With stems "/A" and "/A/B", the keyword "/A/C" first meets "/A/B", which does not begin it;
    // cut to "/A", it matches.
    const size_t cut = keyword.rfind(separator);
    if (!fallback || cut == keyword.npos) break;
    keyword = keyword.substr(0, cut);
  }
  return 0;
}

SDITypeMapper::SDITypeMapper(TypeMapping mapping) : mapping_(std::move(mapping)), records_(1) {
  for (const auto& [keyword, record] : mapping_.keywords) {
    if (record.type >= records_.size()) records_.resize(record.type + 1);
    records_[record.type] = record;
    if (keyword.starts_with(mapping_.prefix) && keyword.size() > mapping_.prefix.size())
      types_of_kinds_.emplace(keyword.substr(mapping_.prefix.size()), record.type);
  }

  // The ranges, in ascending order; a later group that ends where an earlier one does is empty.
  const auto extend = [&](EntityType last, uint32_t kernel_type) {
    // Growing fills only the new slots, so types already assigned keep their kernel type.
    if (last >= kernel_types_.size()) kernel_types_.resize(last + 1, kernel_type);
  };
  for (EntityType type = 0; type < type_code::kMax; ++type) extend(type, type);
  extend(mapping_.last_element_type, type_code::kElement);
  for (const TypeMapping::Group& group : mapping_.groups)
    extend(group.last_type, group.kernel_type);
  for (auto type = static_cast<EntityType>(kernel_types_.size()); type < records_.size(); ++type) {
    // Reads the table while it grows: a parent type that has no slot yet gives 0.
    extend(type, GetKernelType(records_[type].parent_type));
  }
}

EntityType SDITypeMapper::FindTypeOfKind(std::string_view kind) const {
  constexpr std::string_view kPoolSuffix = "_IDPOOL";
  if (kind.ends_with(kPoolSuffix)) kind.remove_suffix(kPoolSuffix.size());
  if (const auto exact = types_of_kinds_.find(kind); exact != types_of_kinds_.end())
    return exact->second;
  if (const auto known = other_kinds_.find(kind); known != other_kinds_.end()) return known->second;
  const EntityType type = FindType(mapping_.prefix + std::string(kind));
  // A 0 is remembered too, so an unknown kind is searched for only once.
  other_kinds_.emplace(kind, type);
  return type;
}

const std::string& SDITypeMapper::GetKeyword(EntityType type) const {
  return records_[type < records_.size() ? type : 0].keyword;
}

std::optional<EntityType> SDITypeMapper::FindLastTypeOfGroup(uint32_t kernel_type) const {
  if (kernel_type == type_code::kElement) return mapping_.last_element_type;
  // Searched from the back because a kernel type may have opened several groups; the latest one
  // counts.
  const auto group =
      std::find_if(mapping_.groups.rbegin(), mapping_.groups.rend(),
                   [&](const auto& each) { return each.kernel_type == kernel_type; });
  return group == mapping_.groups.rend() ? std::nullopt : std::optional(group->last_type);
}

}  // namespace quarion::sdi
