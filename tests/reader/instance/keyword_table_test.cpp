/*
 * Looks up instances in a table by type and id or by full type, and moves instances between types.
 * The factory is built on the table before anything is added, and its lookups must see each later
 * change. Sorting the list, editing an id or moving keywords can make an earlier lookup stale, so
 * the tests look up before the change and again after it.
 */
#include "reader/instance/keyword_table.hpp"

#include <gmock/gmock.h>

#include "descriptor/model/type_map.hpp"
#include "reader/instance/model_factory.hpp"

namespace quarion {
namespace {

using type_code::kMaterial;

TEST(KeywordTable, TheFirstInstanceInListOrderIsFound) {
  KeywordTable table;
  const KdModelFactory_t factory(table);
  NOXPreObject& first = table.Add(kMaterial, CreatePreObject("/MAT/LAW2", {}, {}, 7));
  first.SetSecondaryNumber(100);
  // Asked before id 8 exists, so that a remembered miss would show once it is added.
  EXPECT_EQ(factory.FindPreObjectById(kMaterial, 8), nullptr);

  NOXPreObject& twin = table.Add(kMaterial, CreatePreObject("/MAT/LAW2", {}, {}, 7));
  NOXPreObject& later = table.Add(kMaterial, CreatePreObject("/MAT/LAW1", {}, {}, 8));
  // This one is made without an id, yet a search for id 0 finds nothing.
  table.Add(kMaterial, CreatePreObject("/MAT/VOID"));
  EXPECT_EQ(factory.FindPreObjectById(kMaterial, 7), &first);
  EXPECT_EQ(factory.FindPreObjectById(kMaterial, 8), &later);
  EXPECT_EQ(factory.FindPreObjectByFullType("/MAT/LAW2"), &first);
  EXPECT_EQ(factory.FindPreObjectByFullType("/MAT/LAW"), nullptr);
  EXPECT_EQ(factory.FindPreObjectById(kMaterial, 0), nullptr);
  EXPECT_EQ(factory.FindPreObjectById(1000, 7), nullptr);

  // Both have id 7, so the secondary number decides: 100 puts the first behind its twin.
  std::ranges::stable_sort(table.Edit(kMaterial), ComparePreObjectsById);
  EXPECT_EQ(factory.FindPreObjectById(kMaterial, 7), &twin);
  later.SetId(9);
  // The id was changed on the instance itself, behind the table's back, so its indexes have to be
  // dropped before the next lookup.
  table.ForgetIndexes();
  EXPECT_EQ(factory.FindPreObjectById(kMaterial, 9), &later);
}

TEST(KeywordTable, MovesKeywordsToAnotherType) {
  KeywordTable table;
  uint32_t id = 0;
  for (const char* keyword : {"/PROP/PLY", "/PLY", "/PROP/TYPE19"}) {
    table.Add(type_code::kPly, CreatePreObject("/PLY", keyword, {}, ++id));
  }
  ASSERT_NE(table.FindById(type_code::kPly, 1), nullptr);

  table.MoveKeywordsToType(type_code::kPly, {"/PROP/TYPE19", "/PROP/PLY"}, type_code::kProperty);

  EXPECT_EQ(table.FindById(type_code::kPly, 1), nullptr);
  EXPECT_NE(table.FindById(type_code::kPly, 2), nullptr);
  ASSERT_EQ(table.Instances(type_code::kProperty).size(), 2u);
  // The moved instances keep their list order, 1 then 3, not the order of the keywords passed in.
  EXPECT_EQ(table.Instances(type_code::kProperty)[1]->GetId(), 3u);
}

}  // namespace
}  // namespace quarion
