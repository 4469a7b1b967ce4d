/*
 * Gives the default behaviour of entity data, built on the few calls that a derived class must
 * supply. Lookups by id or name walk the entities that Select yields, and bulk creation repeats
 * the single creation call.
 */
#include "sdi/entity_data.hpp"

#include <algorithm>

#include "reader/instance/pre_object.hpp"
#include "sdi/model_view.hpp"

namespace quarion::sdi {
namespace {

// Costs a pass over the type's entities; among duplicates the first one met wins. The result
// carries the type asked for, whatever type the walk's handle has.
template <typename Predicate>
HandleRead FindByWalk(const SDIEntityData& data, EntityType type, Predicate is_wanted) {
  if (const auto walk = data.Select(type, data.view().GetKeyword(type), nullptr)) {
    while (const HandleRead entity = walk->Next()) {
      if (is_wanted(entity)) return {type, entity.object};
    }
  }
  return {};
}

}  // namespace

uint32_t SDIEntityData::GetLine(HandleRead entity) const {
  const NOXPreObject* instance = GetInstance(entity);
  return instance ? instance->GetLine() : 0;
}

HandleRead SDIEntityData::FindById(EntityType type, uint32_t id) const {
  // An id of 0 finds nothing, even if the walk would meet an entity that has it.
  if (id == 0) return {};
  return FindByWalk(*this, type, [&](HandleRead entity) { return GetId(entity) == id; });
}

std::string SDIEntityData::GetName(HandleRead entity) const {
  std::string scratch;
  const std::string_view name = ViewName(entity, scratch);
  // A view that starts at scratch means the name was made there, so the whole string is moved out;
  // an override must therefore leave nothing but the name in it.
  return name.data() == scratch.data() ? std::move(scratch) : std::string(name);
}

HandleRead SDIEntityData::FindByName(EntityType type, std::string_view name, bool) const {
  std::string scratch;
  // One scratch serves the whole walk. An empty name matches the first entity without a name.
  return FindByWalk(*this, type,
                    [&](HandleRead entity) { return ViewName(entity, scratch) == name; });
}

HandleRead SDIEntityData::Create(EntityType, std::string_view, std::string_view, uint32_t) {
  return {};
}

MadeInBulk SDINodeData::CreateNodes(EntityType type, std::span<const NewNode> nodes,
                                    std::vector<HandleRead>* made) {
  MadeInBulk done;
  for (const NewNode& node : nodes) {
    const HandleRead handle = CreateNode(type, node.id, node.position);
    // A refused node leaves no gap in made: of ids 5, 9 and 7 with 9 refused, two handles are
    // appended and the largest id is 7.
    if (!handle) continue;
    if (made) made->push_back(handle);
    ++done.count;
    done.largest_id = std::max(done.largest_id, node.id);
  }
  return done;
}

MadeInBulk SDIElementData::CreateElements(EntityType type, std::span<const NewElement> elements,
                                          std::vector<HandleRead>* made) {
  MadeInBulk done;
  for (const NewElement& element : elements) {
    const HandleRead handle = CreateElement(type, element.id, element.part_id, element.node_ids);
    if (!handle) continue;
    if (made) made->push_back(handle);
    ++done.count;
    done.largest_id = std::max(done.largest_id, element.id);
  }
  return done;
}

const std::string& SDIEntityData::GetKeyword(HandleRead entity) const {
  return view_.GetKeyword(entity.type);
}

}  // namespace quarion::sdi
