#pragma once

#include "reader/block/mesh/block_mesh.hpp"
#include "sdi/views/model_view_fi.hpp"

namespace quarion::sdi {

/// What a walk over the elements of a class with a pool of its own serves, in its order.
template <class Record>
typename MeshPool<Record>::Ordered ElementRecordsOf(BlockMesh& mesh, RecordOrder order) {
  return mesh.elements<Record>().InOrder(order);
}

/// Serves the element records of a block-format model, and the attributes of their cards.
///
/// /BRICK and /TETRA4 share a pool: a walk tells them apart by the last four nodes, a look-up by id
/// does not.
class SDIElementDataQuarionblk final : public SDIElementData {
 public:
  SDIElementDataQuarionblk(ModelViewFI& view, BlockMesh& mesh);

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view keyword,
                                           const Filter* filter) const override;
  HandleRead FindById(EntityType type, uint32_t id) const override;
  HandleRead CreateElement(EntityType type, uint32_t id, uint32_t part_id,
                           std::span<const uint32_t> node_ids) override;
  MadeInBulk CreateElements(EntityType type, std::span<const NewElement> elements,
                            std::vector<HandleRead>* made) override;

  /// Quads and trias count as shells of as many nodes.
  EntityType GetElementType(const void* record) const override;
  ElementFields GetFields(HandleRead element) const override;
  double GetThickness(HandleRead element) const override;
  bool GetValue(HandleRead element, const AttributeKey& key, sdiValue& value) const override;

  bool SetId(HandleRead element, uint32_t id) override;
  bool SetPartId(HandleRead element, uint32_t part_id) override;
  /// Ids beyond the record's places are ignored, and missing ones are 0.
  bool SetNodeIds(HandleRead element, std::span<const uint32_t> node_ids) override;
  bool SetValue(HandleRead element, const AttributeKey& key, const sdiValue& value) override;

 private:
  RecordOrder order_;
  BlockMesh& mesh_;
  EntityType skew_type_;
  EntityType node_group_type_;
};

}  // namespace quarion::sdi
