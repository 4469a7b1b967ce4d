#pragma once

#include "reader/block/block_model.hpp"
#include "sdi/block/id_manager.hpp"
#include "sdi/model_view.hpp"

namespace quarion::sdi {

/// The include that a handle stands for: itself, the body of a sub-model, or else the main deck.
uint32_t GetIncludeNumber(HandleRead handle);

/// What the includes and the sub-models of a block-format model share: their tree.
class IncludeTreeData : public SDIEntityData {
 public:
  IncludeTreeData(ModelViewRead& view, BlockModel& model, SDIIdManagerQuarionblk& ids)
      : SDIEntityData(view), model_(model), ids_(ids) {}

  /// Moves an include or a sub-model, with all in it, to an include or into a sub-model. False for
  /// a place within itself.
  bool SetInclude(HandleRead entity, HandleRead parent) override;

 protected:
  IncludeTree& tree() const { return model_.include_tree; }
  SDIIdManagerQuarionblk& ids() const { return ids_; }

  /// Adds an include to the current one.
  Includefile_Begin& AddInclude(std::string_view name);
  void SetBody(SubmodelRecord& submodel, const Includefile_Begin& body);

 private:
  void PropagateShadowSubmodelIds();

  BlockModel& model_;
  SDIIdManagerQuarionblk& ids_;
};

/// Serves the includes. The "shadow" of one is the sub-model whose body it is.
class IncludeData final : public IncludeTreeData {
 public:
  using IncludeTreeData::IncludeTreeData;

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view keyword,
                                           const Filter* filter) const override;
  HandleRead FindById(EntityType type, uint32_t id) const override;
  HandleRead Create(EntityType type, std::string_view keyword, std::string_view name,
                    uint32_t id) override;

  uint32_t GetId(HandleRead include) const override;
  /// Whatever is in an include knows it by its number, which therefore cannot change.
  bool SetId(HandleRead include, uint32_t id) override { return id == GetId(include); }
  std::string_view ViewName(HandleRead include, std::string& scratch) const override;
  uint32_t GetIncludeId(HandleRead include) const override;
  bool GetValue(HandleRead include, const AttributeKey& key, sdiValue& value) const override;
  bool SetValue(HandleRead include, const AttributeKey& key, const sdiValue& value) override;
};

/// Serves the //SUBMODEL records, with their offsets as written.
class SubmodelData final : public IncludeTreeData {
 public:
  using IncludeTreeData::IncludeTreeData;

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view keyword,
                                           const Filter* filter) const override;
  HandleRead Create(EntityType type, std::string_view keyword, std::string_view name,
                    uint32_t id) override;

  uint32_t GetId(HandleRead submodel) const override;
  bool SetId(HandleRead submodel, uint32_t id) override;
  std::string_view ViewName(HandleRead submodel, std::string& scratch) const override;
  bool SetName(HandleRead submodel, std::string_view name) override;
  uint32_t GetIncludeId(HandleRead submodel) const override;
  bool GetValue(HandleRead submodel, const AttributeKey& key, sdiValue& value) const override;
  bool SetValue(HandleRead submodel, const AttributeKey& key, const sdiValue& value) override;
};

}  // namespace quarion::sdi
