/*
 * Checks the variant value on its own, without a model: strict typed access, writes into lists,
 * explicit coercion, and conversion to and from text. The strict getters and the coercing
 * functions are separate on purpose of use: the former fail on another type, the latter always
 * give a number.
 */
#include "sdi/value.hpp"

#include <gmock/gmock.h>

#include <climits>

namespace quarion {
namespace {

using testing::ElementsAre;

TEST(Value, GettersNeverConvert) {
  double real = 9;
  EXPECT_FALSE(sdiValue(3).GetValue(real));
  EXPECT_FALSE(sdiValue().GetValue(real));
  // Index 2 is one past the end of two elements; like a wrong type, it fails and leaves the 9 in
  // place.
  EXPECT_FALSE(sdiValue(sdiDoubleList{1, 2}).GetValue(real, 2));
  EXPECT_EQ(real, 9);
  EXPECT_TRUE(sdiValue(sdiDoubleList{1, 2}).GetValue(real, 1));
  EXPECT_EQ(real, 2);

  EXPECT_EQ(sdiValue("text").GetValueType(), ValueType::kString);
  EXPECT_EQ(sdiValue(sdiValueEntityList(3, {1})).GetBasicType(), sdiBasicType::kUInt);
  // Equality compares the type as well as the number, so a signed 1 differs from an unsigned one
  // and from a list of one.
  EXPECT_NE(sdiValue(1), sdiValue(1u));
  EXPECT_NE(sdiValue(1), sdiValue(sdiIntList{1}));
  // Text is ordered by unsigned bytes: as a signed char, 0xE9 would be negative and come before
  // "a".
  EXPECT_TRUE(sdiValue("a") < sdiValue("\xE9"));
  EXPECT_FALSE(sdiValue(1) < sdiValue(2.0));
}

TEST(Value, SettingKeepsAListOfThatTypeAndReplacesAnythingElse) {
  sdiValue value = sdiIntList{1, 2};
  // Writing at row 3 of a list of two grows it and fills the gap with 0. Without an index the same
  // type is refused, but a double replaces the whole list, whatever the index.
  EXPECT_TRUE(value.SetValue(7, 3));
  EXPECT_FALSE(value.SetValue(8, kNoIndex));
  EXPECT_EQ(value, sdiValue(sdiIntList{1, 2, 0, 7}));
  EXPECT_TRUE(value.SetValue(2.5, 3));
  EXPECT_EQ(value, sdiValue(2.5));

  value = sdiValueEntityList();
  // The untyped list takes type 4 from its first reference, and from then on refuses type 5.
  EXPECT_TRUE(value.SetValue(sdiValueEntity(4, 9), 2));
  EXPECT_FALSE(value.SetValue(sdiValueEntity(5, 1), 0));
  EXPECT_EQ(value, sdiValue(sdiValueEntityList(4, {0, 0, 9})));
  EXPECT_TRUE(sdiValue(sdiValueEntityList({}, {1}), 0).empty());

  // Rows of their own types keep them, and refuse a reference of another.
  value = sdiValueEntityList(std::vector<sdiValueEntity>{{4, 1}, {5, 2}});
  EXPECT_TRUE(value.SetValue(sdiValueEntity(5, 3), 1));
  EXPECT_FALSE(value.SetValue(sdiValueEntity(5, 3), 0));
  EXPECT_TRUE(value.SetValue(sdiValueEntity(4, 6), 2));
  sdiValueEntity row;
  EXPECT_TRUE(value.GetValue(row, 1));
  EXPECT_EQ(row, sdiValueEntity(5, 3));
  EXPECT_EQ(value.GetOr<sdiValueEntityList>().ids, (sdiUIntList{1, 3, 6}));
  EXPECT_EQ(sdiValueEntityList(std::vector<sdiValueEntity>{{4, 1}, {4, 2}}),
            sdiValueEntityList(4, {1, 2}));
}

TEST(Value, CoercionTruncates) {
  EXPECT_EQ(CoerceValueToInt(-1.5), -1);
  // The fraction is dropped first, giving -1, which then wraps to the largest unsigned value.
  EXPECT_EQ(CoerceValueToUInt(-1.5), 0xFFFFFFFF);
  EXPECT_EQ(CoerceValueToDouble(0xFFFFFFFFu), 4294967295.0);
  EXPECT_TRUE(CoerceValueToBool(0.25));
  EXPECT_EQ(CoerceValueToInt("7"), 0);
  // 2.9 loses its fraction; 1e30 does not fit an int and gives INT_MIN.
  EXPECT_THAT(CoerceValueToIntArray(sdiDoubleList{2.9, 1e30}), ElementsAre(2, INT_MIN));
}

TEST(Value, AsText) {
  const std::pair<sdiValue, const char*> cases[] = {
      {3.0, "3"},
      {-0.0, "0"},
      {1e10, "10000000000"},
      {1.0 / 3, "0.33333333333333"},
      {4000000000u, "4000000000"},
      {sdiDoubleList{3, 0.5}, "3 0.5"},
      {sdiBoolList{true, false}, "true false"},
      {sdiIntList{}, ""},
      {sdiStringList{"a b", "c"}, "{a b} c"},
      {sdiValueEntity(5, 12), "5 12"},
      {sdiValueEntity(5, 0), "5"},
      {sdiValueEntity(sdiValueEntityType("/MAT", 2), 7), "/MAT 2 7"},
      {sdiValueEntityList({3, 1}, {4, 9}), "{3 1} {4 9}"},
      {sdiValueEntityList(3, {0}), "3"},
      {sdiValueEntityList(3, {}), "3 "},
      {sdiValueEntityList({{3, 4}, {5, 9}, {3, 2}}), "{3 4} {5 9} {3 2}"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.ToString(), text);

  EXPECT_EQ(sdiValue(sdiDoubleList{1, 2}).ToString("%.1f"), "1.0 2.0");
  // The index picks one element, here the second, and the format receives its type and id.
  EXPECT_EQ(sdiValue(sdiValueEntityList(3, {4, 9})).ToString("%d:%d", 1), "3:9");
  EXPECT_EQ(sdiValue(sdiIntList{1}).ToString({}, 1), std::nullopt);
  EXPECT_EQ(sdiValue(sdiValueEntity()).ToString(), std::nullopt);
}

// An empty "after" marks text that must be refused, and the value must then still equal "before".
// 4294967297 is 2^32 + 1 and is refused, not wrapped; "%2x" takes just the two digits "ff" of
// "ff1", hence 255.
TEST(Value, FromText) {
  const struct {
    sdiValue before;
    const char* text;
    sdiValue after;  // Empty for a failure.
    const char* format = "";
    uint32_t index = kNoIndex;
  } cases[] = {
      {0, "  12abc", 12},
      {0, "abc", {}},
      {0, "4294967297", {}},
      {0, "id = ff1", 255, "id = %2x"},
      {0, "1 2", {}, "%d %d"},
      {true, "TRUE", false},
      {sdiIntList{7}, "{1  2 3}", sdiIntList{1, 2, 3}},
      {sdiIntList{7}, "1 2 x", {}},
      {sdiDoubleList{7}, "2.5", sdiDoubleList{7, 0, 2.5}, "", 2},
      {sdiStringList{}, "{a b} c", sdiStringList{"a", "b", "c"}},
      {sdiValueEntity(), "5 12", sdiValueEntity(5, 12)},
      {sdiValueEntity(), "/MAT 2 7", sdiValueEntity(sdiValueEntityType("/MAT", 2), 7)},
      {sdiValueEntity(), "5 LAW 7", sdiValueEntity({5, 0, "LAW"}, 7)},
      {sdiValueEntity(), "5", {}},
      {sdiValueEntityList(), "3 4", {}},
  };
  for (const auto& [before, text, after, format, index] : cases) {
    sdiValue value = before;
    EXPECT_EQ(value.FromString(text, format, index), !after.empty()) << text;
    EXPECT_EQ(value, after.empty() ? before : after) << text;
  }
}

}  // namespace
}  // namespace quarion
