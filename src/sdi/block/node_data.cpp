/*
 * Serves two pools, the /NODE and the /CNODE records, as one type of entity. A CnodeRecord is also
 * a QuarionNODE, so every handle points at a QuarionNODE, and a method that needs more asks the
 * mesh which kind it has before it casts. The records hold the position, while ids and includes
 * are kept by the pools, so these are read and changed through the pool or the mesh. Nodes made or
 * taken over here go to the /NODE pool.
 */
#include "sdi/block/node_data.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "sdi/views/record_selection.hpp"

namespace quarion::sdi {
namespace {

/// 1 for a /NODE, 2 for a /CNODE.
constexpr uint32_t kNodeKindKey = 4804;
constexpr uint32_t kSearchValueKey = 4805;

}  // namespace

std::unique_ptr<SDISelectionData> SDINodeDataQuarionblk::Select(EntityType type, std::string_view,
                                                                const Filter*) const {
  NodeRecords records = NodeRecordsOf(mesh_, order_);
  auto nodes = SelectRecords<QuarionNODE>(type, std::move(records.nodes));
  // With no /CNODE the plain selection will do, and a walk is spared the chaining.
  if (records.cnodes.size() == 0) return nodes;
  return std::make_unique<ChainedSelection>(
      std::move(nodes), SelectRecords<QuarionNODE>(type, std::move(records.cnodes)));
}

HandleRead SDINodeDataQuarionblk::FindById(EntityType type, uint32_t id) const {
  // Where both pools hold the id, the /NODE is the one found.
  const QuarionNODE* node = mesh_.nodes.Find(id);
  if (!node) node = mesh_.cnodes.Find(id);
  return node ? HandleRead(type, node) : HandleRead();
}

HandleRead SDINodeDataQuarionblk::CreateNode(EntityType type, uint32_t id, const Triple& position) {
  const QuarionNODE node = {.position = position.ToArray()};
  return {type, &mesh_.nodes.AddIdIn(view().GetCurrentIncludeId(), id, node)};
}

MadeInBulk SDINodeDataQuarionblk::CreateNodes(EntityType type, std::span<const NewNode> nodes,
                                              std::vector<HandleRead>* made) {
  const uint32_t include_id = view().GetCurrentIncludeId();
  uint32_t largest_id = 0;
  // As many at a time as the pool's block has room for, at the cost of one add for the lot.
  for (size_t done = 0; done < nodes.size();) {
    // The pool may take fewer than it is offered, so each pass offers what is left and both
    // callbacks count from the start of that rest. With 5 nodes and room for 3, the first pass
    // adds 0 to 2; in the second, rest[0] is node 3.
    const std::span<const NewNode> rest = nodes.subspan(done);
    const std::span<QuarionNODE> added = mesh_.nodes.AddSomeIn(
        include_id, rest.size(),
        [&](size_t i) { return QuarionNODE{.position = rest[i].position.ToArray()}; },
        [&](size_t i) { return rest[i].id; });
    for (size_t i = 0; i < added.size(); ++i) {
      // The records added stand in the order of `rest`, so one index serves both, and the handles
      // come out in the order of `nodes`.
      if (made) made->push_back({type, &added[i]});
      largest_id = std::max(largest_id, rest[i].id);
    }
    done += added.size();
  }
  return {nodes.size(), largest_id};
}

void SDINodeDataQuarionblk::TakeOverNodes(
    HandedOverNodes& nodes, const std::function<uint32_t(uint32_t include_id)>& include_of) {
  // Needs an empty /NODE pool, which CanTakeOverNodes tells. The records go over as a whole; their
  // ids and includes follow in stretches of one include each, whose number `include_of` turns into
  // one of this model.
  mesh_.nodes.TakeOver(nodes.records, [&](const auto& add) {
    nodes.for_each_stretch([&](size_t first, std::span<const uint32_t> ids, uint32_t include) {
      add(first, ids, include_of(include));
    });
  });
}

void SDINodeDataQuarionblk::AppendTakenOver(EntityType type, size_t first, size_t count,
                                            std::vector<HandleRead>& handles) const {
  // The pool held no node before: its places are those of the records handed over.
  for (size_t i = first; i < first + count; ++i) handles.push_back({type, &mesh_.nodes[i]});
}

void SDINodeDataQuarionblk::ForEachRun(EntityType type,
                                       const std::function<void(const NodeRun&)>& visit) const {
  // Filled by place: a run is at most a block of a pool.
  std::vector<InRun<NodeFields>> run(MeshPool<QuarionNODE>::kBlockSize);
  // The buffer is filled again for each stretch, so a visitor must copy the entries it wants to
  // keep beyond its call.
  const auto visit_pool = [&](const auto& pool, const auto& ordered) {
    auto id_of = pool.WalkIds();
    // Each run of the order lies in one block: its pool's includes give it stretches of one.
    ordered.ForEachRunAt([&](size_t first, auto records) {
      // `from` is the place in the pool of the stretch's first record and moves on with each node,
      // as ids are looked up by place. A run of 100 records from place 200, the first 60 in one
      // include and the rest in another, gives two visits, starting at 200 and 260.
      pool.ForEachRunIn(first, first + records.size(), [&](size_t from, auto stretch,
                                                           uint32_t include) {
        size_t count = 0;
        for (const QuarionNODE& node : stretch) {
          run[count++] = {{type, &node}, {id_of(from++), include, node.position.ToArray()}};
        }
        visit({.include_id = include, .entities = {run.data(), count}});
      });
    });
  };
  // The order of Select: the /NODE records, then the /CNODE ones.
  const NodeRecords records = NodeRecordsOf(mesh_, order_);
  visit_pool(mesh_.nodes, records.nodes);
  visit_pool(mesh_.cnodes, records.cnodes);
}

std::optional<SDINodeData::IdsMark> SDINodeDataQuarionblk::GetIdsMark() const {
  // Each pool's changes only grow, so that the sums stay only while neither pool changes.
  const auto nodes = mesh_.nodes.ids_mark();
  const auto cnodes = mesh_.cnodes.ids_mark();
  return IdsMark{nodes.size + cnodes.size, nodes.changes + cnodes.changes};
}

NodeFields SDINodeDataQuarionblk::GetFields(HandleRead node) const {
  const QuarionNODE& record = *node.As<QuarionNODE>();
  // One search for the place serves both id and include. A record that is not in the /NODE pool,
  // such as a /CNODE, has no place there and takes the lookups below.
  if (const std::optional<size_t> position = mesh_.nodes.IndexOf(&record)) {
    return {mesh_.nodes.IdAt(*position), mesh_.nodes.IncludeAt(*position),
            record.position.ToArray()};
  }
  return {NodeIdOf(mesh_, record), NodeIncludeOf(mesh_, record), record.position.ToArray()};
}

bool SDINodeDataQuarionblk::SetId(HandleRead node, uint32_t id) {
  QuarionNODE& record = *node.As<QuarionNODE>();
  // The cast holds only after this test, and the id must be set in the pool that owns the record.
  if (IsCnode(mesh_, record)) {
    mesh_.cnodes.SetId(static_cast<CnodeRecord&>(record), id);
  } else {
    mesh_.nodes.SetId(record, id);
  }
  return true;
}

bool SDINodeDataQuarionblk::SetPosition(HandleRead node, const Triple& position) {
  node.As<QuarionNODE>()->position = position.ToArray();
  return true;
}

bool SDINodeDataQuarionblk::GetValue(HandleRead node, const AttributeKey& key,
                                     sdiValue& value) const {
  const QuarionNODE& record = *node.As<QuarionNODE>();
  if (key.name == "unitid") {
    value = sdiValueEntity(type_code::kUnit, NodeUnitOf(mesh_, record));
  } else if (key.key == kSearchValueKey || key.name == "Search_Value") {
    // A /NODE has no search value: the result is false and `value` stays untouched.
    if (!IsCnode(mesh_, record)) return false;
    value = static_cast<const CnodeRecord&>(record).search_value;
  } else if (key.key == kNodeKindKey) {
    value = IsCnode(mesh_, record) ? 2 : 1;
  } else {
    return false;
  }
  return true;
}

}  // namespace quarion::sdi
