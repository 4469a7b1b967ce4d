/*
 * Checks the small helpers that the model edits share: counting, looking up and creating entities
 * in a built model, and the id, hash and sorting rules that need no model. The fixture tests build
 * the same two-part deck first, and the count also depends on which part the walk stands on. A
 * failed lookup must leave the caller's variables as they were.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "edits/edits_fixture.hpp"
#include "edits/model_edit.hpp"

namespace quarion::test {
namespace {

using edits::EdgeKey;
using edits::EdgeKeyHash;

class SharedOperations : public EditsFixture {};

TEST_F(SharedOperations, CountElementsOfTheCurrentPartUnderEveryName) {
  Build(kTwoParts);
  Walk("/PART");  // part 7, with two shells
  // Fortran callers may refer to a routine in upper case, or in lower case with up to two trailing
  // underscores, so the four names must behave alike.
  for (auto count_elements : {CPP_COUNT_ELEMENTS_IN_PART, cpp_count_elements_in_part,
                              cpp_count_elements_in_part_, cpp_count_elements_in_part__}) {
    // Starting from -1 tells a count that was written from one that was not.
    int count = -1;
    count_elements(&count);
    EXPECT_EQ(count, 2);
  }
  Next();  // part 8, without elements
  int count = -1;
  CPP_COUNT_ELEMENTS_IN_PART(&count);
  EXPECT_EQ(count, 0);
  Next();  // past the last part
  CPP_COUNT_ELEMENTS_IN_PART(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(SharedOperations, NodePositionsById) {
  Build(kTwoParts);
  const sdi::EntityType node = Model().types().node;
  double xyz[3] = {-1, -1, -1};
  EXPECT_FALSE(edits::NodePositionById(Model(), node, 0, xyz));
  EXPECT_FALSE(edits::NodePositionById(Model(), node, 99, xyz));
  // Neither id 0 nor the unknown id 99 has touched the array.
  EXPECT_THAT(xyz, testing::ElementsAre(-1, -1, -1));
  ASSERT_TRUE(edits::NodePositionById(Model(), node, 3, xyz));
  EXPECT_THAT(xyz, testing::ElementsAre(2, 1, 0));
}

TEST_F(SharedOperations, FindByKeywordGivesTheKeywordsType) {
  Build(kTwoParts);
  // The made-up type 12345 shows whether a call wrote to the handle: it survives the failed search
  // and gives way to the real type on success.
  sdi::HandleRead part(12345, nullptr);
  EXPECT_FALSE(edits::FindByKeywordAndId(Model(), "/PART", 99, part));
  EXPECT_EQ(part.type, 12345u);
  ASSERT_TRUE(edits::FindByKeywordAndId(Model(), "/PART", 8, part));
  EXPECT_EQ(part.type, Model().GetEntityType("/PART"));
  EXPECT_EQ(part.GetId(&Model()), 8u);
}

TEST_F(SharedOperations, GroupsOfSurfacesHoldTheSurfacesWrittenToThem) {
  Build(kTwoParts);
  const edits::ModelEdit edit(Model());
  for (const std::string keyword : {"/GRNOD/SURF", "/LINE/SURF", "/LINE/EDGE"}) {
    const sdi::EntityEdit group = edit.Create(keyword, "of surface 7", 5);
    ASSERT_TRUE(group.IsValid()) << keyword;
    EXPECT_TRUE(group.SetValue(edits::Key("idsmax"), 1));
    EXPECT_TRUE(group.SetValue(edits::Key("ids"), edit.References("/SURF", {7})));
    EXPECT_THAT(Find(keyword, 5).Get<sdiValueEntityList>("ids").ids, testing::ElementsAre(7))
        << keyword;
  }
}

TEST(CounterIds, AreCounterLessOffsetPlusOne) {
  // The counter includes the offset: 1120 - 100 + 1 = 1021.
  EXPECT_EQ(edits::IdFromCounter(120, 0), 121u);
  EXPECT_EQ(edits::IdFromCounter(1120, 100), 1021u);
  // Here 5 - 10 + 1 = -4, which cannot be an id and becomes 0.
  EXPECT_EQ(edits::IdFromCounter(5, 10), 0u);  // not positive: the next free id
}

TEST(EdgeKeys, HashAsFnv1aOverTheLowBytesFirst) {
  uint64_t expected = 0xcbf29ce484222325;
  const uint64_t key = EdgeKey(0x01020304, 0x05060708);
  // The second node fills the low half of the key, so its bytes 8, 7, 6, 5 come before 4, 3, 2, 1
  // of the first.
  for (const uint8_t byte : {8, 7, 6, 5, 4, 3, 2, 1}) expected = (expected ^ byte) * 0x100000001b3;
  EXPECT_EQ(EdgeKeyHash()(key), expected);
  // The key keeps the order of its nodes, so a caller who wants one key for both directions of an
  // edge must order them first.
  EXPECT_NE(EdgeKeyHash()(EdgeKey(1, 2)), EdgeKeyHash()(EdgeKey(2, 1)));
}

TEST(Triangles, SortByCentroidAlongAnAxis) {
  std::vector<edits::Triangle> triangles = {{{{{0, 0, 9}, {0, 3, 9}, {0, 0, 9}}}},   // y centroid 1
                                            {{{{5, 0, 0}, {5, 0, 0}, {5, 0, 0}}}},   // y centroid 0
                                            {{{{0, 6, 0}, {0, 0, 0}, {0, 3, 0}}}}};  // y centroid 3
  std::vector<size_t> order(3);
  // The sort moves indices and leaves the triangles in place.
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(
      order, [&](size_t a, size_t b) { return edits::LessCentroidAlongAxis(triangles, 1, a, b); });
  EXPECT_THAT(order, testing::ElementsAre(1, 0, 2));
  // A triangle must not be less than itself, since std::ranges::sort requires a strict ordering.
  EXPECT_FALSE(edits::LessCentroidAlongAxis(triangles, 1, 0, 0));
}

}  // namespace
}  // namespace quarion::test
