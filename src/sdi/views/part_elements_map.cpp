/*
 * Keeps a list of elements for each part id, filled by one walk over the element types and then
 * kept up by cheap edits. Add and Move only append and set flags, and ElementsOf does the pending
 * clean-up and sorting for the one part asked for.
 */
#include "sdi/views/part_elements_map.hpp"

#include <algorithm>
#include <boost/unordered/unordered_flat_set.hpp>
#include <tuple>
#include <utility>

#include "sdi/entity.hpp"

namespace quarion::sdi {

PartElementsMap::PartElementsMap(const ModelViewPO& view) : view_(view) {
  for (EntityType type = kFirstElementType; type <= kLastElementType; ++type) {
    const auto walk = view.CreateSelection(view.GetKeyword(type));
    if (!walk || view.GetEntityKind(type) != EntityKind::kElement) continue;
    // The cast relies on the kind check above, which lets only element types through.
    const auto& data = static_cast<const SDIElementData&>(*view.GetEntityData(type));
    while (const HandleRead element = walk->Next()) Add(element, data.GetFields(element).part_id);
  }
}

void PartElementsMap::Add(HandleRead element, uint32_t part_id) {
  Part& part = parts_[part_id];
  // The flag is only ever raised here: after types 5, 7, 5 a further 7 must not clear it.
  part.is_unsorted |= !part.elements.empty() && element.type < part.elements.back().type;
  part.elements.push_back(element);
}

void PartElementsMap::Move(HandleRead element, uint32_t from, uint32_t to) {
  parts_[from].has_lost_elements = true;
  Add(element, to);
}

std::span<const HandleRead> PartElementsMap::ElementsOf(uint32_t part_id) {
  const auto entry = parts_.find(part_id);
  if (entry == parts_.end()) return {};
  Part& part = entry->second;
  // Elements that left go first, so that the sorts do not handle them. Each exchange clears its
  // flag, and an unchanged part costs nothing next time.
  if (std::exchange(part.has_lost_elements, false)) DropLostElements(part, part_id);
  if (std::exchange(part.is_renumbered, false)) SortById(part);
  if (std::exchange(part.is_unsorted, false)) {
    std::ranges::stable_sort(part.elements, {}, &HandleRead::type);
  }
  return part.elements;
}

void PartElementsMap::DropLostElements(Part& part, uint32_t part_id) const {
  // An element that left and came back is listed twice.
  boost::unordered_flat_set<const void*> seen;
  std::erase_if(part.elements, [&](HandleRead element) {
    // The part id is read from the element as it is now, so a move must have reached the element
    // before the list is asked for.
    return ElementRead(&view_, element).GetPartId() != part_id ||
           !seen.insert(element.object).second;
  });
}

void PartElementsMap::SortById(Part& part) const {
  const bool by_include = view_.order_mode() == OrderMode::kByIncludeThenId;
  std::ranges::stable_sort(part.elements, {}, [&](HandleRead element) {
    const ElementFields fields = ElementRead(&view_, element).GetFields();
    // Type leads the key, so this sort also restores the order by type. The constant 0 takes the
    // include out of the comparison.
    return std::tuple(element.type, by_include ? fields.include_id : 0, fields.id);
  });
}

}  // namespace quarion::sdi
