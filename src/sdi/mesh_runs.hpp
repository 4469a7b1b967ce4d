#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>

#include "sdi/entity_data.hpp"
#include "sdi/model_view.hpp"

// The nodes and elements of a type as runs, for bulk paths: a walk costs several virtual calls a
// node or element, a run one call for up to a block of them.

namespace quarion::sdi {

/// One node or element of a run, as a bulk path reads it.
template <class Fields>
struct InRun {
  HandleRead handle;
  Fields fields;
};

/// Nodes or elements that follow one another in a walk over their type and lie in one include.
/// The elements of a run also share their keyword. Good until the visit returns.
template <class Fields>
struct EntityRun {
  uint32_t include_id = 0;
  /// Of elements, the keyword that GetKeyword gives each; null for nodes.
  const std::string* keyword = nullptr;
  std::span<const InRun<Fields>> entities;
};
using NodeRun = EntityRun<NodeFields>;
using ElementRun = EntityRun<ElementFields>;

/// What the data of a node or element type serve a bulk path besides their walks. Runs come in the
/// order of a walk over the type and hold what it meets; unlike a walk, they tell no selection
/// observer.
template <class Fields>
class RunSource {
 public:
  virtual void ForEachRun(EntityType type,
                          const std::function<void(const EntityRun<Fields>&)>& visit) const = 0;

 protected:
  ~RunSource() = default;
};

/// Calls `visit` with the nodes or elements of the type as runs, from the data's own runs where
/// they have them, else from a walk, one node or element a run. Nothing for a type of another
/// kind.
template <class Fields>
void ForEachRun(const ModelViewRead& view, EntityType type,
                const std::function<void(const EntityRun<Fields>&)>& visit) {
  constexpr EntityKind kKind =
      std::is_same_v<Fields, NodeFields> ? EntityKind::kNode : EntityKind::kElement;
  using Data = std::conditional_t<kKind == EntityKind::kNode, SDINodeData, SDIElementData>;
  if (view.GetEntityKind(type) != kKind) return;
  const auto* data = static_cast<const Data*>(view.GetEntityData(type));
  if (!data) return;
  if (const auto* runs = dynamic_cast<const RunSource<Fields>*>(data)) {
    return runs->ForEachRun(type, visit);
  }
  const auto walk = data->Select(type, view.GetKeyword(type), nullptr);
  while (const HandleRead next = walk ? walk->Next() : HandleRead()) {
    const HandleRead handle = {type, next.object};
    const InRun<Fields> alone = {handle, data->GetFields(handle)};
    EntityRun<Fields> run = {.include_id = alone.fields.include_id, .entities = {&alone, 1}};
    if constexpr (kKind == EntityKind::kElement) run.keyword = &data->GetKeyword(handle);
    visit(run);
  }
}

}  // namespace quarion::sdi
