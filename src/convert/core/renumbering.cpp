/*
 * Answers which block id stands for an LS-DYNA id. Sets need a search, as one id may be registered
 * under several keywords; systems, vector skews and parts each have a map of their own, so equal
 * ids of different kinds do not mix.
 */
#include "convert/core/renumbering.hpp"

#include <algorithm>
#include <functional>

#include "convert/core/source.hpp"

namespace quarion::sdiD2Q {

void Renumbering::RegisterRenumberedSetId(uint32_t source_id, std::string_view keyword,
                                          uint32_t id) {
  SetsOfId& sets = sets_[source_id];
  const auto keyword_of = [](const auto& set) -> std::string_view { return set.first; };
  const auto place = std::ranges::lower_bound(sets, keyword, std::less<>(), keyword_of);
  if (place != sets.end() && place->first == keyword) return;
  // Inserting at the lower bound keeps the list sorted, on which this search and the first match
  // in FindRenumberedSetId rest: *SET_NODE goes in before a *SET_PART already there.
  sets.emplace(place, std::string(keyword), id);
}

uint32_t Renumbering::GetRenumberedSetId(uint32_t source_id, std::string_view kind) const {
  // A caller that must tell an unregistered set from one that kept its number needs
  // FindRenumberedSetId.
  return FindRenumberedSetId(source_id, kind).value_or(source_id);
}

std::optional<uint32_t> Renumbering::FindRenumberedSetId(uint32_t source_id,
                                                         std::string_view kind) const {
  if (const auto found = sets_.find(source_id); found != sets_.end()) {
    for (const auto& [keyword, id] : found->second) {
      if (Contains(keyword, kind)) return id;
    }
  }
  return std::nullopt;
}

uint32_t Renumbering::GetConvertedSystemId(uint32_t source_id) const {
  const auto found = systems_.find(source_id);
  return found == systems_.end() ? source_id : found->second;
}

uint32_t Renumbering::GetVectorSkewId(uint32_t source_id) const {
  const auto found = vector_skews_.find(source_id);
  return found == vector_skews_.end() ? source_id : found->second;
}

uint32_t Renumbering::GetConvertedPartId(uint32_t source_id) const {
  const auto found = parts_.find(source_id);
  return found == parts_.end() ? source_id : found->second;
}

}  // namespace quarion::sdiD2Q
