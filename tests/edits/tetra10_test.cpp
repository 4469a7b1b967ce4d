/*
 * Checks the edit that turns four-node tetrahedra into ten-node ones for the parts whose property
 * carries a given flag. BuildTetras writes a deck with one flagged and one unflagged part, Raise
 * runs the edit, and Elements, NodeCount and Position read the model back. The edit changes the
 * model in place: old elements stay in their list with id 0, and new mid-side nodes take the next
 * free ids, so the tests watch both element lists and the node count.
 */
#include <gmock/gmock.h>

#include <vector>

#include "edits/edits_fixture.hpp"
#include "sdi/selection.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

struct Element {
  uint32_t id;
  uint32_t part_id;
  std::vector<uint32_t> nodes;
};

class Tetra10 : public EditsFixture {
 protected:
  /// Part 7 has property 3 with Itetra4 `flag7`, part 8 property 5 with Itetra4 0; `more` ends
  /// the deck.
  void BuildTetras(const std::string& nodes, const std::string& tetras7,
                   const std::string& tetras8 = {}, int flag7 = 1000,
                   const std::string& more = {}) {
    std::string deck =
        "/MAT/LAW1/4\nsteel\n              7.8e-6\n                 210.                 0.3\n" +
        Printf("/PROP/TYPE14/3\nsolid\n%10d%10d%10d\n\n", 0, 0, flag7) +
        Printf("/PROP/TYPE14/5\nother\n%10d%10d%10d\n\n", 0, 0, 0) +
        Printf("/PART/7\nraised\n%10d%10d\n/PART/8\nkept\n%10d%10d\n", 3, 4, 5, 4) + "/NODE\n" +
        nodes + "/TETRA4/7\n" + tetras7;
    // Without tetrahedra for part 8 its block is left out altogether, so the deck has no heading
    // with nothing under it.
    if (!tetras8.empty()) deck += "/TETRA4/8\n" + tetras8;
    Build(deck + more);
  }
  static std::string Tetra(int id, int a, int b, int c, int d) {
    return Printf("%10d%10d%10d%10d%10d\n", id, a, b, c, d);
  }
  // The flag is taken by value because the entry point wants the address of an int.
  static void Raise(int flag) { CPP_CONVERT_TETRA4_TO_TETRA10(&flag); }

  static std::vector<Element> Elements(const std::string& keyword) {
    std::vector<Element> elements;
    for (sdi::SelectionElementRead walk(&Model(), keyword); walk.Next();) {
      // A span only views the ids, so they are copied into a vector that stays valid after the
      // walk has moved on.
      const std::span<const uint32_t> nodes = walk->GetNodeIds();
      elements.push_back({walk->GetId(), walk->GetPartId(), {nodes.begin(), nodes.end()}});
    }
    return elements;
  }
  static int NodeCount() {
    // Starting at -1 makes a call that writes nothing show up as a wrong count.
    int count = -1;
    CPP_NODE_COUNT(&count);
    return count;
  }
  static std::vector<double> Position(uint32_t node_id) {
    const sdi::Triple at = sdi::NodeRead(&Model(), Model().Find("/NODE", node_id)).GetPosition();
    return {at.x, at.y, at.z};
  }

  // Edges along the axes are 2 long, so the midpoints are whole numbers and can be compared
  // exactly.
  const std::string corners_ =
      Node(1, 0, 0, 0) + Node(2, 2, 0, 0) + Node(3, 0, 2, 0) + Node(4, 0, 0, 2) + Node(5, 2, 2, 2);
};

TEST_F(Tetra10, RaisesATetrahedronWithItsMidSideNodesInEdgeOrder) {
  BuildTetras(corners_, Tetra(21, 1, 2, 3, 4));
  Raise(1000);

  const std::vector<Element> raised = Elements("/TETRA10");
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].id, 21u);
  EXPECT_EQ(raised[0].part_id, 7u);
  ASSERT_EQ(raised[0].nodes.size(), 10u);
  EXPECT_THAT(std::vector(raised[0].nodes.begin(), raised[0].nodes.begin() + 4),
              ElementsAre(1, 2, 3, 4));
  // Created in edge order, each with the next free node id.
  const std::vector<std::vector<double>> expected = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                                     {0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
  // Slots 4 to 9 follow the corners and belong to the corner pairs 1-2, 2-3, 3-1, 1-4, 2-4 and
  // 3-4. With five nodes in the deck the first new id is 6, so slot 4 holds 6 and slot 9 holds 11.
  for (int edge = 0; edge < 6; ++edge) {
    EXPECT_EQ(raised[0].nodes[4 + edge], 6u + edge);
    EXPECT_THAT(Position(raised[0].nodes[4 + edge]), ElementsAreArray(expected[edge]));
  }
  const std::vector<Element> retired = Elements("/TETRA4");
  ASSERT_EQ(retired.size(), 1u);
  EXPECT_EQ(retired[0].id, 0u);
  EXPECT_THAT(retired[0].nodes, ElementsAre(1, 2, 3, 4));
  // The id now finds the ten-node element.
  EXPECT_EQ(sdi::ElementRead(&Model(), Model().Find("/TETRA10", 21)).GetNodeCount(), 10u);
  EXPECT_EQ(sdi::ElementRead(&Model(), Model().Find("/TETRA4", 21)).GetNodeCount(), 0u);
}

TEST_F(Tetra10, TetrahedraThatShareAFaceShareItsMidSideNodes) {
  BuildTetras(corners_, Tetra(21, 1, 2, 3, 4) + Tetra(22, 2, 3, 4, 5));
  Raise(1000);

  // Two tetrahedra have twelve edges between them, but the three of the shared face 2-3-4 count
  // once, which leaves nine new nodes.
  EXPECT_EQ(NodeCount(), 5 + 9);
  const std::vector<Element> raised = Elements("/TETRA10");
  ASSERT_EQ(raised.size(), 2u);
  // Edge 2-3 is (1, 2) of the first and (0, 1) of the second; 3-4 is (2, 3) and (1, 2); 2-4 is
  // (1, 3) and (0, 2).
  EXPECT_EQ(raised[0].nodes[5], raised[1].nodes[4]);
  EXPECT_EQ(raised[0].nodes[9], raised[1].nodes[5]);
  EXPECT_EQ(raised[0].nodes[8], raised[1].nodes[6]);
}

TEST_F(Tetra10, LeavesPartsWithAnotherFlagAlone) {
  BuildTetras(corners_, Tetra(21, 1, 2, 3, 4), Tetra(31, 2, 3, 4, 5));
  Raise(1000);

  const std::vector<Element> kept = Elements("/TETRA4");
  ASSERT_EQ(kept.size(), 2u);
  // The sum does not depend on the order in which the retired and the kept element are listed.
  EXPECT_EQ(kept[0].id + kept[1].id, 31u);  // 21 retired with id 0, 31 kept
  ASSERT_EQ(Elements("/TETRA10").size(), 1u);
  EXPECT_EQ(NodeCount(), 5 + 6);

  // A second run with a flag that no property holds must leave the first result as it is.
  Raise(5);  // no part asks for it
  EXPECT_EQ(Elements("/TETRA10").size(), 1u);
  EXPECT_EQ(NodeCount(), 5 + 6);
}

// The flag of the part before must not carry over to one that has none.
TEST_F(Tetra10, LeavesPartsWithoutAPropertyAlone) {
  BuildTetras(corners_, Tetra(21, 1, 2, 3, 4), {}, 1000,
              Printf("/PART/9\nbare\n%10d%10d\n/TETRA4/9\n", 0, 4) + Tetra(41, 2, 3, 4, 5));
  Raise(1000);

  const std::vector<Element> raised = Elements("/TETRA10");
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].id, 21u);
  const std::vector<Element> kept = Elements("/TETRA4");
  ASSERT_EQ(kept.size(), 2u);
  // Element 21 is retired with id 0, so the sum is 41 only if the element of part 9 kept its id.
  EXPECT_EQ(kept[0].id + kept[1].id, 41u);
  EXPECT_EQ(NodeCount(), 5 + 6);
}

TEST_F(Tetra10, AModelWithoutTetrahedraStaysAsItWas) {
  Build(kTwoParts);
  Raise(0);
  EXPECT_EQ(NodeCount(), 4);
  EXPECT_TRUE(Elements("/TETRA10").empty());
}

}  // namespace
}  // namespace quarion::test
