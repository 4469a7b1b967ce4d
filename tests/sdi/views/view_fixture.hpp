#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "descriptor/kit/descriptor_kit.hpp"
#include "reader/instance/keyword_table.hpp"
#include "sdi/selection.hpp"
#include "sdi/views/model_view_fi.hpp"

namespace quarion::sdi {

inline constexpr EntityType kPart = type_code::kComponent;
inline constexpr EntityType kMaterial = type_code::kMaterial;
inline constexpr EntityType kCurve = type_code::kCurve;
inline constexpr EntityType kBeam = 382;
inline constexpr EntityType kShell = 385;
inline constexpr EntityType kInclude = 398;
inline constexpr EntityType kNodeGroup = 399;
inline constexpr EntityType kSet = 400;
inline constexpr EntityType kMoveFunction = 401;

/// A small format: a few keywords, two element types, and includes and parameters that are kept as
/// keyword instances. Walks of "/FUNCT" take in sub-objects.
class TestView : public ModelViewFI {
 public:
  TestView(KeywordTable& table, const CFGKernel& kernel, OrderMode mode);

  MappedKeyword MapInputKeyword(std::string_view keyword) const override;
  std::span<const std::string_view> GetAdditionalKeywords(uint32_t category) const override;
};

class ViewTest : public testing::Test, AccessObserver {
 protected:
  ViewTest();

  EntityEdit New(std::string_view keyword, uint32_t id = 0, std::string_view name = {});
  /// Files an instance as a reader would.
  NOXPreObject& File(std::string_view keyword, uint32_t id, uint32_t include_id = 0);
  static NOXPreObject& InstanceOf(const EntityRead& entity) {
    return *entity.GetHandle().As<NOXPreObject>();
  }

  template <typename Entity>
  static std::vector<uint32_t> Ids(Selection<Entity> selection) {
    std::vector<uint32_t> ids;
    for (const auto& entity : selection) ids.push_back(entity.GetId());
    EXPECT_EQ(selection.Count(), ids.size());
    return ids;
  }
  std::vector<uint32_t> Ids(std::string_view keyword, const Filter& filter = FilterNull()) {
    return Ids(SelectionRead(&view_, keyword, filter));
  }

  test::FixtureTree tree_;
  KeywordTable table_;
  TestView view_;
  std::vector<std::string> faults_;

 private:
  void OnAccessFault(const AccessFault& fault) override { faults_.push_back(fault.ToString()); }
};

}  // namespace quarion::sdi
