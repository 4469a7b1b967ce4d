#pragma once

#include <vector>

#include "reader/block/block_model.hpp"
#include "runtime/text/string_map.hpp"
#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {

/// Serves the /PARAMETER records of a block-format model, with the list of their uses. They are
/// found by the name that decks call them by, "ParName", while their name as entities is the title.
class ParameterData final : public SDIEntityData {
 public:
  ParameterData(ModelViewPO& view, BlockModel& model)
      : SDIEntityData(view), view_(view), model_(model) {}

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view keyword,
                                           const Filter* filter) const override;
  HandleRead FindById(EntityType, uint32_t) const override { return {}; }
  HandleRead FindByName(EntityType type, std::string_view name, bool ignore_case) const override;
  bool IsIdFree(EntityType type, uint32_t id) const override {
    return !SDIEntityData::FindById(type, id);
  }
  HandleRead Create(EntityType type, std::string_view keyword, std::string_view name,
                    uint32_t id) override;

  const std::string& GetKeyword(HandleRead parameter) const override;
  uint32_t GetId(HandleRead parameter) const override;
  bool SetId(HandleRead parameter, uint32_t id) override;
  std::string_view ViewName(HandleRead parameter, std::string& scratch) const override;
  bool SetName(HandleRead parameter, std::string_view name) override;
  uint32_t GetIncludeId(HandleRead parameter) const override;
  bool GetValue(HandleRead parameter, const AttributeKey& key, sdiValue& value) const override;
  /// A number becomes the parameter's value, and goes to all that uses the parameter.
  bool SetValue(HandleRead parameter, const AttributeKey& key, const sdiValue& value) override;

 private:
  sdiValue GetUseValue(const ParameterUse& use, std::string_view name) const;
  sdiValueEntityType GetUserType(const ParameterUse& use) const;
  bool SetText(Parameter& record, std::string_view name, std::string_view text);

  ModelViewPO& view_;
  BlockModel& model_;
  /// The first `indexed_count_` records by their names in upper case; extended by each look-up.
  mutable StringMap<std::vector<const Parameter*>> by_name_;
  mutable size_t indexed_count_ = 0;
};

}  // namespace quarion::sdi
