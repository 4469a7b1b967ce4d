/*
 * Runs two model edits on small decks: one turns the history of some shells into a group of
 * springs, the other gives a rigid body without a main node a new one. Each fixture builds its
 * deck from text, and Walk puts the current position on the first option of a keyword, which is
 * what the edit then works on. Results come back through pointer arguments, and the model is read
 * again by keyword and id to check what was stored.
 */
#include <gmock/gmock.h>

#include <vector>

#include "edits/edits_fixture.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SeatbeltHistories : public EditsFixture {
 protected:
  /// A shell history of the shells, with a variable of its own.
  void BuildHistory(const std::vector<int>& shells) {
    std::string deck = "/TH/SHEL/3\nbelt shells\n         1\n    STRAIN\n";
    for (const int shell : shells) deck += Printf("%10d\n", shell);
    Build(deck);
    Walk("/TH/SHEL");
  }
  static std::vector<uint32_t> Springs(const sdi::EntityRead& group) {
    return group.Get<sdiValueEntityList>("ids").ids;
  }
  /// Shells 101 to 103 with two springs each; 104 with one.
  std::vector<int> table_ = {101, 501, 504, 102, 502, 505, 103, 503, 506, 104, 507, 0};
};

// The counter is raised before it is used as an id, so 7 gives group 8. Shells 103, 104 and 102
// give 503 506, then 507, then 502 505: the history sets the order, not the table. The 0 in the
// row of 104 is not a spring, which leaves five ids.
TEST_F(SeatbeltHistories, ListTheSpringsOfTheShellsInTheirOrder) {
  BuildHistory({103, 104, 102});
  int counter = 7;
  const int rows = 4;
  CPP_CONVERT_TH_2D_ELEMENT_SEATBELT(&counter, nullptr, table_.data(), &rows);

  EXPECT_EQ(counter, 8);
  const sdi::EntityRead group = Find("/TH/SPRING", 8);
  ASSERT_TRUE(group.IsValid());
  EXPECT_EQ(group.GetName(),
            "/TH/SPRING Automatically generated from /TH/SPRING (Springs generated from 2d "
            "seatbelts)");
  EXPECT_EQ(group.Get<int>("idsmax"), 5);
  EXPECT_THAT(Springs(group), ElementsAre(503, 506, 507, 502, 505));
  EXPECT_THAT(group.Get<sdiStringList>("VAR"), ElementsAre("DEF"));
  EXPECT_EQ(group.Get<int>("Number_Of_Variables"), 1);
}

TEST_F(SeatbeltHistories, AShellOfSeveralRowsGivesTheSpringsOfEach) {
  BuildHistory({101});
  table_.insert(table_.end(), {101, 508, 0});
  int counter = 0;
  // The callee gets a bare pointer, so this count has to grow with the table: four rows of three
  // plus the one just added.
  const int rows = 5;
  cpp_convert_th_2d_element_seatbelt_(&counter, nullptr, table_.data(), &rows);
  EXPECT_THAT(Springs(Find("/TH/SPRING", 1)), ElementsAre(501, 504, 508));
}

TEST_F(SeatbeltHistories, ShellsOutsideTheTableStillGiveAnEmptyGroup) {
  BuildHistory({900});
  int counter = 20;
  const int rows = 4;
  CPP_CONVERT_TH_2D_ELEMENT_SEATBELT(&counter, nullptr, table_.data(), &rows);
  EXPECT_EQ(counter, 21);
  const sdi::EntityRead group = Find("/TH/SPRING", 21);
  ASSERT_TRUE(group.IsValid());
  EXPECT_EQ(group.Get<int>("idsmax"), 0);
  EXPECT_THAT(Springs(group), IsEmpty());
}

class RigidBodyMainNode : public EditsFixture {
 protected:
  void BuildBodies() {
    Build("/NODE\n" + Node(25, 1) + Node(30, 2) +
          "/GRNOD/NODE/9\nnodes\n        25        30\n"
          "/RBODY/1\nwith a main node\n        25         0         0\n"
          "/RBODY/2\nwithout\n         0\n/RBODY/3\nwithout either\n         0\n");
  }
};

TEST_F(RigidBodyMainNode, OneThatHasAMainNodeKeepsIt) {
  BuildBodies();
  Walk("/RBODY");
  int node_id = -5;
  // The -5 is no node id, so finding it unchanged shows that nothing was written for a body that
  // has its main node.
  CPP_ADD_RBODY_main_NODE(&node_id);
  EXPECT_EQ(node_id, -5);
  EXPECT_EQ(Find("/RBODY", 1).Get<sdiValueEntity>("independentnode").id, 25u);
  int count = 0;
  CPP_NODE_COUNT(&count);
  EXPECT_EQ(count, 2);
}

TEST_F(RigidBodyMainNode, OneWithoutGetsANewNodeAtTheOrigin) {
  BuildBodies();
  Walk("/RBODY");
  // Walk stands on body 1, so one Next reaches body 2 and another body 3. The highest node id is
  // 30, hence 31 and 32.
  Next();
  int first = 0, second = 0;
  cpp_add_rbody_main_node(&first);
  Next();
  cpp_add_rbody_main_node__(&second);

  EXPECT_EQ(first, 31);
  EXPECT_EQ(second, 32);
  const sdi::EntityRead body = Find("/RBODY", 2);
  EXPECT_EQ(body.Get<sdiValueEntity>("independentnode").id, 31u);
  EXPECT_EQ(body.Get<int>("ICOG"), 2);
  const sdi::Triple at = sdi::NodeRead(&Model(), Model().Find("/NODE", 31)).GetPosition();
  EXPECT_EQ(at, sdi::Triple(0, 0, 0));
}

}  // namespace
}  // namespace quarion::test
