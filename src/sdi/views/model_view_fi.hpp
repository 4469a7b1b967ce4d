#pragma once

#include <memory>
#include <span>

#include "reader/mesh/mesh_pool.hpp"
#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {

class PartElementsMap;

/// The base of the concrete views: adds the elements of parts, and keeps them up to date as
/// elements are made, renumbered and moved to other parts through the view.
class ModelViewFI : public ModelViewPO {
 public:
  ModelViewFI(TypeMapping mapping, KeywordTable& table, const CFGKernel* kernel,
              OrderMode order_mode = OrderMode::kById,
              std::span<const std::string_view> nested_keywords = {});
  ~ModelViewFI() override;

  /// Of several parts with one id, those in the include of the one that `Find` gives have the
  /// elements. The walk is of the elements that the parts have now.
  std::unique_ptr<SDISelectionData> CreateSubSelection(std::span<const HandleRead> sources,
                                                       const AttributeKey& key) const override;

  bool SetId(HandleRead entity, uint32_t id) override;
  bool SetValue(HandleRead entity, const AttributeKey& key, const sdiValue& value) override;
  bool SetElementPartId(HandleRead element, uint32_t part_id) override;

  /// The order mode, as a mesh pool wants it.
  RecordOrder record_order() const {
    return order_mode() == OrderMode::kById ? RecordOrder::kById : RecordOrder::kByIncludeThenId;
  }

  /// To be called after elements were added or changed behind the view's back.
  void ElementsChanged();

 protected:
  /// An override calls this one too.
  void OnEntityCreated(HandleRead entity, uint32_t id) override;
  bool WantsHandlesOfRun(EntityType type) override;
  void OnEntitiesCreated(EntityType type, std::span<const HandleRead> made, size_t count,
                         uint32_t largest_id) override;

 private:
  template <typename Edit>
  bool FollowingElement(HandleRead entity, Edit edit);

  /// Built on first use.
  mutable std::unique_ptr<PartElementsMap> part_elements_;
};

}  // namespace quarion::sdi
