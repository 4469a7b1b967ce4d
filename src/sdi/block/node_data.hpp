#pragma once

#include "reader/block/mesh/block_mesh.hpp"
#include "sdi/mesh_runs.hpp"
#include "sdi/views/model_view_fi.hpp"

namespace quarion::sdi {

/// What a walk over the nodes serves, in its order: the /NODE records, then the /CNODE records in
/// the order of the deck.
struct NodeRecords {
  MeshPool<QuarionNODE>::Ordered nodes;
  MeshPool<CnodeRecord>::Ordered cnodes;
};

inline NodeRecords NodeRecordsOf(BlockMesh& mesh, RecordOrder order) {
  return {mesh.nodes.InOrder(order), mesh.cnodes.InOrder(RecordOrder::kCreation)};
}

/// Serves the /NODE records of a block-format model, and after them the /CNODE records.
class SDINodeDataQuarionblk final : public SDINodeData, public RunSource<NodeFields> {
 public:
  SDINodeDataQuarionblk(ModelViewFI& view, BlockMesh& mesh)
      : SDINodeData(view), order_(view.record_order()), mesh_(mesh) {}

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view keyword,
                                           const Filter* filter) const override;
  HandleRead FindById(EntityType type, uint32_t id) const override;
  HandleRead CreateNode(EntityType type, uint32_t id, const Triple& position) override;
  MadeInBulk CreateNodes(EntityType type, std::span<const NewNode> nodes,
                         std::vector<HandleRead>* made) override;
  bool CanTakeOverNodes() const override { return mesh_.nodes.empty(); }
  void TakeOverNodes(HandedOverNodes& nodes,
                     const std::function<uint32_t(uint32_t include_id)>& include_of) override;
  void AppendTakenOver(EntityType type, size_t first, size_t count,
                       std::vector<HandleRead>& handles) const override;

  void ForEachRun(EntityType type, const std::function<void(const NodeRun&)>& visit) const override;
  std::optional<IdsMark> GetIdsMark() const override;
  NodeFields GetFields(HandleRead node) const override;
  bool SetId(HandleRead node, uint32_t id) override;
  bool SetPosition(HandleRead node, const Triple& position) override;
  bool GetValue(HandleRead node, const AttributeKey& key, sdiValue& value) const override;

 private:
  RecordOrder order_;
  BlockMesh& mesh_;
};

}  // namespace quarion::sdi
