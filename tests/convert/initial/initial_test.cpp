#include <cmath>
#include <map>

#include "convert/core/geometry.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

// Two unit squares of nodes, 1 to 4 at z = 0 and 5 to 8 at z = 2, each a shell of its own part.
// The lower one is of material 7, which kParts lacks, for the tests that make it rigid.
const std::string kParts =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,2\n6,1,0,2\n7,1,1,2\n8,0,1,2\n"
    "*PART\nlower\n1,1,7\n*PART\nupper\n2,1,8\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n8,1,210,.3\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n";
const std::string kMesh = kParts + "*MAT_ELASTIC\n7,1,210,.3\n";

Triple NodeAt(Model& model, uint32_t id) { return model.Find("/NODE", id).position(); }

/// The velocity that an /INIVEL/AXIS gives to a point: its translation and its spin about the z
/// axis of its frame.
Triple VelocityAt(const Target& initial, const Target& frame, const Triple& point) {
  const Triple y = frame.Vector("X1", "Y1", "Z1"), z = frame.Vector("X2", "Y2", "Z2");
  const Triple x = CrossProduct(y, z);
  const Triple translation =
      initial.Real("Vxt") * x + initial.Real("Vyt") * y + initial.Real("Vzt") * z;
  const Triple arm = point - frame.Vector("Ox", "Oy", "Oz");
  return translation + initial.Real("VR") * CrossProduct(z, arm);
}

Triple VelocityAt(const Target& initial, const Triple& point) {
  return VelocityAt(initial, initial.Ref("inputsystem"), point);
}

TEST(GeneratedVelocities, GiveEachNodeItsTranslationAndSpinInARotatedSystem) {
  // System 1 turns x onto y; its axes are not of unit length. The velocity is 3 along its x,
  // and 2 rad/s about a vertical axis through (1, 0, 0); the node set holds the upper square,
  // whose nodes are a rigid body too.
  Model model(kMesh +
              "*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,0,4,0\n-2,0,0\n"
              "*SET_NODE_LIST\n4\n5,6,7,8\n"
              "*CONSTRAINED_NODAL_RIGID_BODY\n30,,4\n"
              "*INITIAL_VELOCITY_GENERATION\n4,3,2.0,3.0,0,0,0,1\n1,0,0,0,0,4\n"
              "*INITIAL_VELOCITY_GENERATION\n4,3,1.5,0,0,0,0,0\n0,0,0,-999,5,6\n"
              "*INITIAL_VELOCITY_GENERATION\n4,3,4.0,1.0,0,0,0,0\n1,2,3,0,0,0\n");
  model.Convert();
  // The three cards give the same nodes, which is told.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(385));
  const Target body = model.Find("/RBODY", 30);
  EXPECT_EQ(NodeAt(model, body.Id("node_ID")), Triple(0.5, 0.5, 2));

  const std::vector<Target> velocities = model.All("/INIVEL/AXIS");
  ASSERT_EQ(velocities.size(), 3u);
  // Each spins about the z axis of its frame.
  for (const Target& velocity : velocities) EXPECT_EQ(velocity.Text("DIR"), "Z");
  const Target& spin = velocities[0];
  const Target group = spin.Ref("GRNOD_ID");
  // The body moves with its nodes, so its main node is in the group.
  const IdList nodes = GetSetNodeIds(model.conversion(), group);
  EXPECT_THAT(nodes, Contains(body.Id("node_ID")));
  for (const uint32_t node : nodes) {
    const Triple place = NodeAt(model, node);
    const Triple expected =
        Triple(0, 3, 0) + 2.0 * CrossProduct({0, 0, 1}, place - Triple(1, 0, 0));
    EXPECT_EQ(VelocityAt(spin, place), expected) << "node " << node;
  }
  // About the axis from node 5 to node 6, without translation.
  for (const uint32_t node : {5u, 7u, 8u}) {
    const Triple place = NodeAt(model, node);
    const Triple expected = 1.5 * CrossProduct({1, 0, 0}, place - Triple(0, 0, 2));
    EXPECT_EQ(VelocityAt(velocities[1], place), expected) << "node " << node;
  }
  // Without an axis only the translation is left.
  EXPECT_EQ(velocities[2].Real("VR"), 0.0);
  for (const uint32_t node : {5u, 7u}) {
    EXPECT_EQ(VelocityAt(velocities[2], NodeAt(model, node)), Triple(1, 0, 0)) << "node " << node;
  }
}

TEST(SetVelocities, LeaveOrTakeTheOwnVelocitiesOfRigidBodies) {
  // Each rigid body has a velocity of 5 of its own; the set velocity names one of its nodes.
  for (const int irigid : {0, 1}) {
    SCOPED_TRACE(irigid);
    Model model(kMesh +
                "*SET_NODE_LIST\n1\n1,2,3,4\n*SET_NODE_LIST\n2\n2\n"
                "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n40,,1\n,,,1.0\n1,0,0,1,0,1\n5.0\n" +
                Printf("*INITIAL_VELOCITY\n2,,,%d\n0,0,7.0\n", irigid));
    model.Convert();
    const Target body = model.Find("/RBODY", 40);
    const uint32_t main = body.Id("node_ID");
    std::vector<double> speeds;
    for (const Target& initial : model.All("/INIVEL/TRA")) {
      speeds.push_back(initial.Real("Vx") + initial.Real("Vz"));
      const IdList nodes = GetSetNodeIds(model.conversion(), initial.Ref("Gnod_id"));
      if (initial.Real("Vz") == 7.0) {
        EXPECT_EQ(std::ranges::binary_search(nodes, main), irigid != 0);
        EXPECT_THAT(nodes, Contains(2u));
      }
    }
    const std::vector<double> expected =
        irigid == 0 ? std::vector<double>{5.0, 7.0} : std::vector<double>{7.0};
    EXPECT_EQ(speeds, expected);
  }
}

// Each card becomes an /INIVEL of its own, so a node given twice is in two groups: told, the
// cards in the deck's order, whichever id the pass meets them by.
TEST(NodeVelocities, TellANodeGivenAVelocityAgain) {
  Model model(kMesh +
              "*INITIAL_VELOCITY_NODE\n3,1.0\n2,5.0\n4,0,0,0,0,0,2.0\n"
              "*INITIAL_VELOCITY_NODE\n2,5.0\n3,2.0\n4,0,0,0,0,0,3.0\n1,1.0\n");
  model.Convert();
  EXPECT_THAT(model.All("/INIVEL/TRA"), SizeIs(5));
  // In the order of their lines: node 2 comes first in the second card.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(383, 375));
  const std::string changed = model.Messages()[1].second;
  EXPECT_THAT(changed,
              HasSubstr("gives node 3 the velocity (2, 0, 0) and the rotation (0, 0, 0), "
                        "which the card at line 28 of deck.k gave (1, 0, 0) and (0, 0, 0)"));
  EXPECT_THAT(changed, HasSubstr("2 nodes are given again: 3 at line 33 and 4 at line 34."));
  EXPECT_THAT(model.Messages()[0].second,
              HasSubstr("gives node 2 again the velocities that the card at line 29 of deck.k"));
}

// A node in the deck once is told nothing.
TEST(NodeVelocities, TellNothingOfNodesGivenOnce) {
  Model model(kMesh + "*INITIAL_VELOCITY_NODE\n3,1.0\n*INITIAL_VELOCITY_NODE\n2,1.0\n");
  model.Convert();
  EXPECT_THAT(model.All("/INIVEL/TRA"), SizeIs(2));
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

// Two cards whose velocities reach one node, a set's among them: told at the later card, naming
// the earlier one and what each gives the node, an error where they differ and a note where they
// are the same; those that meet no node, and a card with its exempted nodes, are not.
TEST(SetVelocities, TellANodeThatTwoCardsGiveAVelocityByWhetherTheyGiveTheSame) {
  const std::string sets =
      "*SET_NODE_LIST\n11\n1,2\n*SET_NODE_LIST\n12\n2,3\n*SET_NODE_LIST\n13\n4\n";
  struct Case {
    std::string deck;
    std::vector<int> numbers;
    std::vector<std::string> told;
  };
  for (const auto& [deck, numbers, told] : std::vector<Case>{
           {kMesh + sets + "*INITIAL_VELOCITY\n11\n1.0\n*INITIAL_VELOCITY\n12\n2.0\n",
            {385},
            {"*INITIAL_VELOCITY gives node 2 the velocity (2, 0, 0) and the rotation (0, 0, 0), "
             "where *INITIAL_VELOCITY at line 37 of deck.k gives it the velocity (1, 0, 0) and "
             "the rotation (0, 0, 0): the model gives the node both velocities"}},
           // A translation of one card and a rotation of another: each card gives the node the
           // other zero.
           {kMesh + sets +
                "*INITIAL_VELOCITY\n11\n1.0\n*INITIAL_VELOCITY\n13\n2.0\n"
                "*INITIAL_VELOCITY\n12\n0,0,0,3.0\n",
            {385},
            {"gives node 2 the velocity (0, 0, 0) and the rotation (3, 0, 0), where "
             "*INITIAL_VELOCITY at line 37 of deck.k gives it the velocity (1, 0, 0) and the "
             "rotation (0, 0, 0)"}},
           {kMesh + sets +
                "*INITIAL_VELOCITY_GENERATION\n11,3,1.0\n0,0,0,0,0,1\n"
                "*INITIAL_VELOCITY_GENERATION\n12,3,0,2.0\n",
            {385},
            {"gives node 2 a turn of 0 about the axis of its card and the velocity (2, 0, 0), "
             "where *INITIAL_VELOCITY_GENERATION at line 37 of deck.k gives it a turn of 1 about "
             "the axis of its card and the velocity (0, 0, 0)"}},
           // Node 2 is told once, at the first card that differs.
           {kMesh + sets +
                "*INITIAL_VELOCITY_NODE\n2,3.0\n*INITIAL_VELOCITY\n11\n0,0,0,1.0\n"
                "*INITIAL_VELOCITY\n12\n0,0,0,0,2.0\n",
            {385},
            {"*INITIAL_VELOCITY gives node 2 the velocity (0, 0, 0) and the rotation (1, 0, 0), "
             "where *INITIAL_VELOCITY_NODE at line 37 of deck.k gives it the velocity (3, 0, 0)"}},
           {kMesh + sets + "*INITIAL_VELOCITY\n11\n1.0\n*INITIAL_VELOCITY_NODE\n1,3.0\n",
            {385},
            {"*INITIAL_VELOCITY_NODE gives node 1 the velocity (3, 0, 0) and the rotation "
             "(0, 0, 0), where *INITIAL_VELOCITY at line 37"}},
           // A card of no velocity, which makes nothing: the node keeps the other's alone. So do
           // the exempted nodes of a set given none.
           {kMesh + sets + "*INITIAL_VELOCITY\n11\n1.0\n*INITIAL_VELOCITY_NODE\n2,0.0\n",
            {385},
            {"*INITIAL_VELOCITY_NODE gives node 2 the velocity (0, 0, 0) and the rotation (0, 0, "
             "0), "
             "where *INITIAL_VELOCITY at line 37 of deck.k gives it the velocity (1, 0, 0) and the "
             "rotation (0, 0, 0): a velocity of zero makes nothing in the model, which starts the "
             "node with the other card's alone"}},
           {kMesh + sets + "*INITIAL_VELOCITY\n12,11\n1.0\n0\n*INITIAL_VELOCITY_NODE\n1,3.0\n",
            {385},
            {"*INITIAL_VELOCITY_NODE gives node 1 the velocity (3, 0, 0) and the rotation (0, 0, "
             "0), "
             "where *INITIAL_VELOCITY at line 37 of deck.k gives it the velocity (0, 0, 0)",
             "a velocity of zero makes nothing in the model"}},
           {kMesh + sets + "*INITIAL_VELOCITY\n11\n0\n*INITIAL_VELOCITY\n12\n0\n", {389}, {}},
           // The same velocities again, of a set and of a node, and of two generations.
           {kMesh + sets +
                "*INITIAL_VELOCITY\n11\n1.0,,,2.0\n*INITIAL_VELOCITY_NODE\n2,1.0,,,2.0\n",
            {389},
            {"*INITIAL_VELOCITY_NODE gives node 2 again the velocity (1, 0, 0) and the rotation "
             "(2, 0, 0), which *INITIAL_VELOCITY at line 37 of deck.k gives it: the card changes "
             "nothing."}},
           {kMesh + sets +
                "*INITIAL_VELOCITY_GENERATION\n11,3,1.0\n0,0,0,0,0,1\n"
                "*INITIAL_VELOCITY_GENERATION\n12,3,1.0\n0,0,0,0,0,1\n",
            {389},
            {"gives node 2 again a turn of 1 about the axis of its card"}},
           // A turn of no speed gives its translation alone, the same as a translation card's.
           {kMesh + sets + "*INITIAL_VELOCITY\n11\n2.0\n*INITIAL_VELOCITY_GENERATION\n12,3,0,2.0\n",
            {389},
            {"*INITIAL_VELOCITY_GENERATION gives node 2 again a turn of 0 about the axis of its "
             "card and the velocity (2, 0, 0), which *INITIAL_VELOCITY at line 37"}},
           {kMesh + sets + "*INITIAL_VELOCITY\n11\n2.0\n*INITIAL_VELOCITY_GENERATION\n12,3,0,3.0\n",
            {385},
            {"*INITIAL_VELOCITY_GENERATION gives node 2 a turn of 0 about the axis of its card "
             "and the velocity (3, 0, 0), where *INITIAL_VELOCITY at line 37"}},
           // A third card that differs from the second, which repeats the first: each is told, and
           // the third against the second, the last to reach the node.
           {kMesh + sets +
                "*INITIAL_VELOCITY\n11\n1.0\n*INITIAL_VELOCITY\n12\n1.0\n"
                "*INITIAL_VELOCITY_NODE\n2,5.0\n",
            {389, 385},
            {"*INITIAL_VELOCITY_NODE gives node 2 the velocity (5, 0, 0) and the rotation "
             "(0, 0, 0), where *INITIAL_VELOCITY at line 40",
             "*INITIAL_VELOCITY gives node 2 again the velocity (1, 0, 0)"}},
           {kMesh + sets + "*INITIAL_VELOCITY\n11\n1.0\n*INITIAL_VELOCITY\n13\n2.0\n", {}, {}},
           {kMesh + sets + "*INITIAL_VELOCITY\n0,11\n1.0\n0,0,2.0\n", {}, {}},
       }) {
    SCOPED_TRACE(deck);
    Model model(deck);
    model.Convert();
    ASSERT_THAT(model.MessageNumbers(), testing::ElementsAreArray(numbers));
    std::string texts;
    for (const auto& [number, text] : model.Messages()) texts += text + "\n";
    for (const std::string& each : told) EXPECT_THAT(texts, HasSubstr(each));
  }
}

// The pass learns what set velocities ask of the bodies only when the first one asks, after the
// node velocities: those must not change what it learns.
TEST(SetVelocities, AfterANodeVelocityOnABodyStillKnowItsOwnVelocity) {
  Model model(kMesh +
              "*SET_NODE_LIST\n1\n1,2,3,4\n*SET_NODE_LIST\n2\n2\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n40,,1\n,,,1.0\n1,0,0,1,0,1\n5.0\n"
              "*INITIAL_VELOCITY_NODE\n2,3.0\n*INITIAL_VELOCITY\n2\n0,0,7.0\n");
  model.Convert();
  const uint32_t main = model.Find("/RBODY", 40).Id("node_ID");
  std::map<double, IdList> nodes_by_speed;
  for (const Target& initial : model.All("/INIVEL/TRA")) {
    nodes_by_speed[initial.Real("Vx") + initial.Real("Vz")] =
        GetSetNodeIds(model.conversion(), initial.Ref("Gnod_id"));
  }
  // The node's velocity moves its body and replaces the body's own; the set's leaves the body out,
  // as it has a velocity of its own.
  ASSERT_EQ(nodes_by_speed.size(), 2u);
  EXPECT_THAT(nodes_by_speed[3.0], ElementsAre(2u, main));
  EXPECT_THAT(nodes_by_speed[7.0], ElementsAre(2u));
}

TEST(SetVelocities, OfAllNodesLessAPartLeaveOutOnlyThatPartsBody) {
  // Parts 1 and 12 are rigid; the set is every node but those of part 1. Body 40 has a mass and a
  // velocity of its own, which IRIGID 1 replaces while the body stays in the group.
  Model model(kParts +
              "*NODE\n9,0,0,4\n10,1,0,4\n11,1,1,4\n12,0,1,4\n*PART\nlid\n12,1,7\n"
              "*ELEMENT_SHELL\n3,12,9,10,11,12\n*MAT_RIGID\n7,1,210,.3\n"
              "*SET_NODE_GENERAL\n3\nALL\nDPART,1\n*SET_NODE_LIST\n4\n5,6\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n40,,4\n,,,1.0\n1,0,0,1,0,1\n5.0\n"
              "*INITIAL_VELOCITY\n3,,,1\n7.0\n");
  model.Convert();
  std::map<std::string, uint32_t> main_nodes;
  for (const Target& body : model.All("/RBODY")) main_nodes[body.title()] = body.Id("node_ID");
  const std::vector<Target> velocities = model.All("/INIVEL/TRA");
  ASSERT_EQ(velocities.size(), 1u);
  EXPECT_THAT(velocities[0], HasValues({{"Vx", 7.0}}));
  const IdList nodes = GetSetNodeIds(model.conversion(), velocities[0].Ref("Gnod_id"));
  EXPECT_THAT(nodes, Not(Contains(main_nodes["rigid_PART_1"])));
  EXPECT_THAT(nodes, Contains(main_nodes["rigid_PART_12"]));
  EXPECT_THAT(nodes, Contains(model.Find("/RBODY", 40).Id("node_ID")));
}

TEST(GeneratedVelocities, AboutAnAxisOfABlankNodeTellItAndRunThroughTheOrigin) {
  // An axis through nodes whose NY is blank: it runs from the origin to node 6, and is told.
  Model model(kMesh + "*SET_NODE_LIST\n4\n5,6,7,8\n"
                      "*INITIAL_VELOCITY_GENERATION\n4,3,1.5,0,0,0,0,0\n0,0,0,-999,0,6\n");
  model.Convert();
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(50));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("NY"));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("names no node"));
  EXPECT_THAT(model.All("/INIVEL/AXIS"), SizeIs(1));
}

TEST(GeneratedVelocities, AboutAnAxisAlongOrNearlyAlongXKeepAnOrthogonalFrame) {
  // Spin 2 about an axis through the origin along x (or a hair off it), and a translation of 3
  // along x.
  for (const char* axis : {"1,0,0", "1,1e-12,0"}) {
    SCOPED_TRACE(axis);
    Model model(kMesh + Printf("*INITIAL_VELOCITY_GENERATION\n1,2,2.0,3.0\n0,0,0,%s\n", axis));
    model.Convert();
    const std::vector<Target> velocities = model.All("/INIVEL/AXIS");
    ASSERT_EQ(velocities.size(), 1u);
    const Target frame = velocities[0].Ref("inputsystem");
    const Triple y = frame.Vector("X1", "Y1", "Z1"), z = frame.Vector("X2", "Y2", "Z2");
    EXPECT_NEAR(VectorLength(y), 1.0, 1e-9);
    EXPECT_NEAR(DotProduct(y, z), 0.0, 1e-9);
    for (const uint32_t node : {1u, 3u}) {
      const Triple place = NodeAt(model, node);
      const Triple expected = Triple(3, 0, 0) + 2.0 * CrossProduct({1, 0, 0}, place);
      const Triple got = VelocityAt(velocities[0], place);
      EXPECT_NEAR(got.x, expected.x, 1e-9) << "node " << node;
      EXPECT_NEAR(got.y, expected.y, 1e-9) << "node " << node;
      EXPECT_NEAR(got.z, expected.z, 1e-9) << "node " << node;
    }
  }
}

TEST(GeneratedVelocities, TakeTheDirectionOfTheirAxisInTheirSystem) {
  // System 1 turns x onto y: the axis along its x runs along global y, through the origin.
  Model model(kMesh +
              "*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,0,4,0\n-2,0,0\n"
              "*INITIAL_VELOCITY_GENERATION\n0,0,2.0,0,0,0,0,1\n0,0,0,1,0,0\n");
  model.Convert();
  const std::vector<Target> velocities = model.All("/INIVEL/AXIS");
  ASSERT_EQ(velocities.size(), 1u);
  for (const uint32_t node : {2u, 4u, 6u}) {
    const Triple place = NodeAt(model, node);
    const Triple expected = 2.0 * CrossProduct({0, 1, 0}, place);
    const Triple found = VelocityAt(velocities[0], place);
    EXPECT_NEAR(found.x, expected.x, 1e-12) << "node " << node;
    EXPECT_NEAR(found.y, expected.y, 1e-12) << "node " << node;
    EXPECT_NEAR(found.z, expected.z, 1e-12) << "node " << node;
  }
}

TEST(GeneratedVelocities, OverAPartTakeInTheBodiesOfThatPartAlone) {
  // Rigid part 3 shares nodes 5 and 6 with part 2; a velocity of part 2 leaves its body alone, one
  // of part 3 or of a set holding part 3 moves it.
  const std::string deck = kParts +
                           "*NODE\n9,0,0,4\n10,1,0,4\n*PART\nlid\n3,1,7\n*MAT_RIGID\n7,1,210,.3\n"
                           "*ELEMENT_SHELL\n3,3,5,6,10,9\n*SET_PART_LIST\n5\n2,3\n";
  const struct {
    int type;
    int id;
    bool moves_body;
  } cases[] = {{2, 2, false}, {2, 3, true}, {1, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Printf("STYP %d, id %d", c.type, c.id));
    Model model(deck +
                Printf("*INITIAL_VELOCITY_GENERATION\n%d,%d,1.0,2.0\n0,0,0,0,0,1\n", c.id, c.type));
    model.Convert();
    const std::vector<Target> velocities = model.All("/INIVEL/AXIS");
    ASSERT_EQ(velocities.size(), 1u);
    const IdList nodes = GetSetNodeIds(model.conversion(), velocities[0].Ref("GRNOD_ID"));
    EXPECT_THAT(nodes, Contains(5u));
    uint32_t main = 0;
    for (const Target& body : model.All("/RBODY")) {
      if (body.title() == "rigid_PART_3") main = body.Id("node_ID");
    }
    ASSERT_NE(main, 0u);
    EXPECT_EQ(std::ranges::binary_search(nodes, main), c.moves_body);
  }
}

TEST(GeneratedVelocities, OfAKindOfSetOfZeroGoToAPartSetAsOfABlankOne) {
  // STYP 1 to 3 name a part set, a part and a node set, and LS-DYNA gives a blank or a 0 its
  // default, 1: the velocity goes to the nodes of part set 5, those of the upper part alone.
  for (const std::string kind : {"1", "0", ""}) {
    SCOPED_TRACE(kind);
    Model model(kMesh + "*SET_PART_LIST\n5\n2\n*INITIAL_VELOCITY_GENERATION\n5," + kind +
                ",1.0,2.0\n0,0,0,0,0,1\n");
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const std::vector<Target> velocities = model.All("/INIVEL/AXIS");
    ASSERT_EQ(velocities.size(), 1u);
    EXPECT_THAT(GetSetNodeIds(model.conversion(), velocities[0].Ref("GRNOD_ID")),
                ElementsAre(5, 6, 7, 8));
  }
}

TEST(GeneratedVelocities, WithoutASetOrAPartGoToEveryNode) {
  // ID 0 names nothing: every kind of group then holds every node of the model, without a word.
  for (const int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(Printf("STYP %d", type));
    Model model(kMesh + Printf("*INITIAL_VELOCITY_GENERATION\n0,%d,1.0,2.0\n0,0,0,0,0,1\n", type));
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const std::vector<Target> velocities = model.All("/INIVEL/AXIS");
    ASSERT_EQ(velocities.size(), 1u);
    EXPECT_THAT(GetSetNodeIds(model.conversion(), velocities[0].Ref("GRNOD_ID")),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  }
}

TEST(GeneratedVelocities, InAMovingSystemTakeTheUnitAxesOfItsNodesAtTheStart) {
  // System 7 follows nodes 1, 3 and 4: its x runs along the diagonal of the lower square, its
  // z is global z and its y is the other diagonal. The axes come from nodes that lie more than
  // a unit apart, so an axis left unscaled would change the speed.
  Model model(kMesh +
              "*DEFINE_COORDINATE_NODES\n7,1,3,4,1\n"
              "*INITIAL_VELOCITY_GENERATION\n0,2,2.0,2.0,1.0,0,0,7\n0,0,0,0,0,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  ASSERT_TRUE(model.Find("/SKEW/MOV", 7));
  const std::vector<Target> velocities = model.All("/INIVEL/AXIS");
  ASSERT_EQ(velocities.size(), 1u);
  const double half_root = std::sqrt(0.5);
  const Triple x(half_root, half_root, 0), y(-half_root, half_root, 0);
  const IdList nodes = GetSetNodeIds(model.conversion(), velocities[0].Ref("GRNOD_ID"));
  EXPECT_THAT(nodes, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  for (const uint32_t node : nodes) {
    const Triple place = NodeAt(model, node);
    const Triple expected = 2.0 * x + 1.0 * y + 2.0 * CrossProduct({0, 0, 1}, place);
    const Triple found = VelocityAt(velocities[0], place);
    EXPECT_NEAR(found.x, expected.x, 1e-12) << "node " << node;
    EXPECT_NEAR(found.y, expected.y, 1e-12) << "node " << node;
    EXPECT_NEAR(found.z, expected.z, 1e-12) << "node " << node;
  }
}

TEST(Velocities, InASystemThatTheDeckLacksAreToldAndNotMade) {
  // A generated velocity in system 9, which the deck lacks, had no axes: it gave every node a
  // velocity of 0 without a word. Every form tells the system and makes nothing.
  for (const std::string card :
       {"*INITIAL_VELOCITY_GENERATION\n0,2,2.0,2.0,1.0,0,0,9\n0,0,0,0,0,1\n",
        "*INITIAL_VELOCITY\n0,0,0,0,9\n1.0,2.0,3.0\n",
        "*INITIAL_VELOCITY_NODE\n1,1.0,2.0,3.0,0,0,0,9\n"}) {
    SCOPED_TRACE(card);
    Model model(kMesh + card);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(188));
    ASSERT_FALSE(model.Messages().empty());
    EXPECT_THAT(model.Messages()[0].second,
                testing::HasSubstr("coordinate system 9, which does not exist, in its field ICID, "
                                   "and was not converted."));
    for (const std::string_view keyword : {"/INIVEL/AXIS", "/INIVEL/TRA", "/INIVEL/ROT"})
      EXPECT_THAT(model.All(keyword), IsEmpty()) << keyword;
  }
  // A system that the deck gives and that was not converted is told as such.
  Model unconverted(kMesh + "*DEFINE_COORDINATE_NODES\n9,1,2,77\n" +
                    "*INITIAL_VELOCITY_NODE\n1,1.0,2.0,3.0,0,0,0,9\n");
  unconverted.Convert();
  EXPECT_THAT(unconverted.MessageNumbers(), ElementsAre(188, 46));
  EXPECT_THAT(unconverted.All("/INIVEL/TRA"), IsEmpty());
}

TEST(SetVelocities, GoToTheNodesTheyNameAndNoOthers) {
  Model model(kMesh +
              "*SET_NODE_LIST\n1\n1,2,3,4\n*SET_NODE_LIST\n2\n1,2\n"
              "*INITIAL_VELOCITY\n99\n1.0\n"
              "*INITIAL_VELOCITY\n1,2\n2.0\n0\n"
              "*INITIAL_VELOCITY\n0\n3.0\n"
              "*INITIAL_VELOCITY_NODE\n7,4.0,0,0,0,0,1.0\n0,5.0\n");
  model.Convert();
  std::map<double, IdList> nodes_by_speed;
  std::map<double, uint32_t> group_by_speed;
  for (const Target& initial : model.All("/INIVEL/TRA")) {
    nodes_by_speed[initial.Real("Vx")] = GetSetNodeIds(model.conversion(), initial.Ref("Gnod_id"));
    group_by_speed[initial.Real("Vx")] = initial.Id("Gnod_id");
  }
  // A set that is not there gives the velocity to no node, and is told; a card of no node gives
  // none, and is told as naming none.
  EXPECT_FALSE(nodes_by_speed.contains(1.0));
  EXPECT_FALSE(nodes_by_speed.contains(5.0));
  // The velocity of every node meets the others on their nodes, which is told.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(188, 385, 309));
  EXPECT_NE(model.Messages()[0].second.find("names node set 99,"), std::string::npos);
  EXPECT_THAT(nodes_by_speed[2.0], ElementsAre(3, 4));
  EXPECT_THAT(nodes_by_speed[3.0], ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_THAT(nodes_by_speed[4.0], ElementsAre(7));
  const std::vector<Target> spins = model.All("/INIVEL/ROT");
  ASSERT_EQ(spins.size(), 1u);
  EXPECT_THAT(spins[0], HasValues({{"Vz", 1.0}}));
  EXPECT_EQ(spins[0].Id("Gnod_id"), group_by_speed[4.0]);
}

/// The velocity that an /INIVEL/TRA gives, in global axes.
Triple GlobalVelocity(const Target& initial) {
  const Triple local = initial.Vector("Vx", "Vy", "Vz");
  const Target skew = initial.Ref(Maybe("Skew_id"));
  if (!skew) return local;
  const Triple y = skew.Vector("X1", "Y1", "Z1"), z = skew.Vector("X2", "Y2", "Z2");
  return local.x * NormalizeVector(CrossProduct(y, z)) + local.y * NormalizeVector(y) +
         local.z * NormalizeVector(z);
}

TEST(SetVelocities, GiveTheExemptedNodesTheirOwnVelocity) {
  // System 1 turns x onto y. Set 2 is exempted from the set velocity and moves at 5 instead;
  // node 7 moves at 4 along the x of system 1.
  const std::string deck = kMesh +
                           "*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,0,4,0\n-2,0,0\n"
                           "*SET_NODE_LIST\n1\n1,2,3,4\n*SET_NODE_LIST\n2\n1,2\n"
                           "*INITIAL_VELOCITY_NODE\n7,4.0,0,0,0,0,0,1\n";
  for (const char* included : {"1", "0"}) {
    SCOPED_TRACE(included);
    Model model(deck + Printf("*INITIAL_VELOCITY\n%s,2\n2.0\n5.0\n", included));
    model.Convert();
    // Every node but the exempted ones is node 7 too, which is told.
    if (included == std::string("0")) {
      EXPECT_THAT(model.MessageNumbers(), ElementsAre(385));
    } else {
      EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    }
    std::map<double, IdList> nodes_by_speed;
    for (const Target& initial : model.All("/INIVEL/TRA")) {
      const IdList nodes = GetSetNodeIds(model.conversion(), initial.Ref("Gnod_id"));
      if (nodes == IdList{7}) {
        const Triple velocity = GlobalVelocity(initial);
        EXPECT_NEAR(velocity.x, 0, 1e-12);
        EXPECT_NEAR(velocity.y, 4, 1e-12);
        continue;
      }
      nodes_by_speed[initial.Real("Vx")] = nodes;
    }
    EXPECT_THAT(nodes_by_speed[5.0], ElementsAre(1, 2));
    EXPECT_THAT(nodes_by_speed[2.0], Not(Contains(1u)));
    EXPECT_THAT(nodes_by_speed[2.0], Contains(3u));
  }
}

TEST(SetVelocities, TakeInTheBodiesOfTheirNodesWhateverTheFormOfTheirSet) {
  // Body 30 holds the upper square, body 31 the lower one. Set 1 names a node of each in two
  // clauses; set 5 exempts a node of the lower square.
  const std::string deck =
      kMesh +
      "*SET_NODE_GENERAL\n1\nNODE,1,2\nNODE,5,6\n*SET_NODE_LIST\n3\n5,6,7,8\n"
      "*SET_NODE_LIST\n4\n1,2,3,4\n*SET_NODE_LIST\n5\n1\n"
      "*SET_NODE_LIST_GENERATE\n6\n1,8\n"
      "*CONSTRAINED_NODAL_RIGID_BODY\n30,,3\n*CONSTRAINED_NODAL_RIGID_BODY\n31,,4\n";
  const struct {
    const char* sets;
    bool moves_lower;
  } cases[] = {{"1", true}, {"6,5", false}, {"0,5", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sets);
    // An exemption has a card of its own velocities.
    const bool exempts = std::string_view(c.sets).find(',') != std::string_view::npos;
    Model model(deck + Printf("*INITIAL_VELOCITY\n%s\n2.0\n%s", c.sets, exempts ? "0\n" : ""));
    model.Convert();
    const std::vector<Target> velocities = model.All("/INIVEL/TRA");
    ASSERT_EQ(velocities.size(), 1u);
    const IdList nodes = GetSetNodeIds(model.conversion(), velocities[0].Ref("Gnod_id"));
    EXPECT_THAT(nodes, Contains(model.Find("/RBODY", 30).Id("node_ID")));
    EXPECT_EQ(std::ranges::binary_search(nodes, model.Find("/RBODY", 31).Id("node_ID")),
              c.moves_lower);
  }
}

TEST(SetVelocities, LeaveTheSetOfARigidBodyAsItIsForTheCardsThatShareIt) {
  // Set 10 is the body's and the velocity's, and a support holds it; set 11 is shared by two
  // velocities and reached by a velocity of a rigid part.
  Model model(kParts +
              "*MAT_RIGID\n7,1,210,.3\n*SET_NODE_LIST\n10\n5,6\n*SET_NODE_LIST\n11\n7,8\n"
              "*CONSTRAINED_NODAL_RIGID_BODY\n100,,10\n*INITIAL_VELOCITY\n10\n1.0\n"
              "*INITIAL_VELOCITY\n11\n2.0\n*INITIAL_VELOCITY\n11\n0.0,3.0\n"
              "*INITIAL_VELOCITY_RIGID_BODY\n1,4.0\n*BOUNDARY_SPC_SET\n10,0,1\n");
  model.Convert();
  Conversion& conversion = model.conversion();
  const Target body = model.Find("/RBODY", 100);
  ASSERT_TRUE(body);
  const uint32_t main = body.Id("node_ID");
  const Target set_10 = model.ConvertedFrom("*SET_NODE_LIST", 10);
  const Target set_11 = model.ConvertedFrom("*SET_NODE_LIST", 11);
  EXPECT_EQ(body.Id("grnd_ID"), set_10.id());
  EXPECT_THAT(GetSetNodeIds(conversion, set_10), ElementsAre(5, 6));
  EXPECT_EQ(set_10.Count("clausesmax"), 1u);
  EXPECT_EQ(set_11.Count("clausesmax"), 1u);
  std::map<double, Target> groups;
  for (const Target& initial : model.All("/INIVEL/TRA"))
    groups[initial.Real("Vx") + initial.Real("Vy")] = initial.Ref("Gnod_id");
  EXPECT_THAT(GetSetNodeIds(conversion, groups[1.0]), Contains(main));
  // One group of their own, which leaves the rigid part's body out once.
  EXPECT_EQ(groups[2.0].id(), groups[3.0].id());
  EXPECT_NE(groups[2.0].id(), set_11.id());
  EXPECT_THAT(GetSetNodeIds(conversion, groups[2.0]), ElementsAre(7, 8));
  EXPECT_EQ(groups[2.0].Count("clausesmax"), 2u);
  const std::vector<Target> supports = model.All("/BCS");
  ASSERT_EQ(supports.size(), 1u);
  EXPECT_THAT(supports[0].Ref("grnod_ID").Ids(At("ids", 0)), ElementsAre(main));
}

TEST(SetVelocities, OfTheSetOfABodyOverEveryNodeMoveThatBody) {
  // Body 20 leaves its main node out of its own set of every node; the velocity of that set
  // replaces the body's own.
  Model model(kMesh +
              "*SET_NODE_GENERAL\n1\nALL\n"
              "*CONSTRAINED_NODAL_RIGID_BODY_INERTIA\n20,,1\n1.0,2.0,3.0,2.0\n1,0,0,1,0,1\n5.0\n"
              "*INITIAL_VELOCITY\n1,,,1\n7.0\n");
  model.Convert();
  const std::vector<Target> velocities = model.All("/INIVEL/TRA");
  ASSERT_EQ(velocities.size(), 1u);
  EXPECT_THAT(velocities[0], HasValues({{"Vx", 7.0}}));
  EXPECT_THAT(GetSetNodeIds(model.conversion(), velocities[0].Ref("Gnod_id")),
              Contains(model.Find("/RBODY", 20).Id("node_ID")));
}

TEST(SetVelocities, InABoxGoToTheNodesOfTheSetInsideIt) {
  Model model(kMesh +
              "*DEFINE_BOX\n7,-1,2,-1,2,-1,1\n*SET_NODE_LIST\n1\n1,2,3,4,5\n"
              "*INITIAL_VELOCITY\n1,,7\n2.0\n"
              "*INITIAL_VELOCITY\n1,,8\n3.0\n");
  model.Convert();
  const std::vector<Target> velocities = model.All("/INIVEL/TRA");
  // A box that is not there gives the velocity to no node, and is told.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188));
  ASSERT_EQ(velocities.size(), 1u);
  const Target group = velocities[0].Ref("Gnod_id");
  ASSERT_EQ(group.Count("clausesmax"), 2u);
  EXPECT_EQ(group.Ids(At("ids", 0)), IdList{model.ConvertedFrom("*SET_NODE_LIST", 1).id()});
  EXPECT_EQ(group.Int(At("opt_I", 1)), 1);
  const IdList inside = group.Ids(At("ids", 1));
  ASSERT_EQ(inside.size(), 1u);
  const Target box = model.Find("/SET/GENERAL", inside[0]);
  EXPECT_EQ(box.Text(At("KEY_type", 0)), "BOX");
  EXPECT_EQ(box.Ids(At("ids", 0)), IdList{7});
}

TEST(SetVelocities, InABoxAreToldOfTheBodiesInItOnlyWhereTheSetHoldsABodysNode) {
  const std::string body =
      "*SET_NODE_LIST\n2\n7,8\n*CONSTRAINED_NODAL_RIGID_BODY\n20,,2\n"
      "*DEFINE_BOX\n7,-1,2,-1,2,-1,1\n*INITIAL_VELOCITY\n1,,7\n2.0\n";
  // Set 1 holds no node of body 20, so whatever lies in the box, the body has none of it.
  Model apart(kMesh + body + "*SET_NODE_LIST\n1\n1,2,3\n");
  apart.Convert();
  EXPECT_THAT(apart.MessageNumbers(), IsEmpty());
  EXPECT_EQ(apart.All("/INIVEL/TRA").size(), 1u);
  Model across(kMesh + body + "*SET_NODE_LIST\n1\n1,2,7\n");
  across.Convert();
  EXPECT_THAT(across.MessageNumbers(), ElementsAre(132));
}

TEST(RigidBodyVelocities, GoToTheMainNodeAndOutOfEveryOtherGroup) {
  Model model(kParts +
              "*MAT_RIGID\n7,1,210,.3\n"
              "*INITIAL_VELOCITY\n0\n1.0\n"
              "*INITIAL_VELOCITY_RIGID_BODY\n1,2.0\n"
              "*INITIAL_VELOCITY_RIGID_BODY\n2,3.0\n");
  model.Convert();
  const std::vector<Target> bodies = model.All("/RBODY");
  ASSERT_EQ(bodies.size(), 1u);
  const uint32_t main = bodies[0].Id("node_ID");
  std::map<double, IdList> nodes_by_speed;
  for (const Target& initial : model.All("/INIVEL/TRA")) {
    nodes_by_speed[initial.Real("Vx")] = GetSetNodeIds(model.conversion(), initial.Ref("Gnod_id"));
  }
  EXPECT_THAT(nodes_by_speed[2.0], ElementsAre(main));
  EXPECT_THAT(nodes_by_speed[1.0], Not(Contains(main)));
  // Part 2 is not rigid, which is told.
  EXPECT_FALSE(nodes_by_speed.contains(3.0));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(4));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("PID names part 2, which is not rigid."));
}

// A later card on a rigid body replaces the earlier card's velocity, which is told.
TEST(RigidBodyVelocities, TellABodyGivenAVelocityAgain) {
  Model model(kParts +
              "*MAT_RIGID\n7,1,210,.3\n"
              "*INITIAL_VELOCITY_RIGID_BODY\n1,2.0\n"
              "*INITIAL_VELOCITY_RIGID_BODY\n1,5.0,0,0,0,0,1.0\n"
              "*INITIAL_VELOCITY_RIGID_BODY\n1,7.0\n"
              "*INITIAL_VELOCITY_RIGID_BODY\n1,7.0\n");
  model.Convert();
  const std::vector<Target> moving = model.All("/INIVEL/TRA");
  ASSERT_THAT(moving, SizeIs(1));
  EXPECT_EQ(moving[0].Real("Vx"), 7.0);
  // The last card repeats the one before: a note of its own.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(380, 377));
  EXPECT_THAT(model.Messages()[1].second,
              HasSubstr("gives part 1 again the velocities that the card at line 32 of deck.k"));
  const std::string told = model.Messages()[0].second;
  EXPECT_THAT(told, HasSubstr("gives part 1 the velocity (5, 0, 0) and the rotation (0, 0, 1), "
                              "which the card at line 28 of deck.k gave (2, 0, 0) and (0, 0, 0)"));
  EXPECT_THAT(told, HasSubstr("2 parts are given again: 1 at line 30 and 1 at line 32."));
}

// An element that two rows give a stress or a strain, of two cards, of one card or of the
// overlapping sets of one _SET card, is told at the later row against the last row before it:
// an error where the rows differ, a note where they give the same. Rows of other elements, in any
// order, are not told.
TEST(ElementStates, TellAnElementThatTwoRowsGiveByWhetherTheyGiveTheSame) {
  struct Case {
    std::string cards;
    std::vector<int> numbers;
    std::vector<std::string> told;
  };
  for (const auto& [cards, numbers, told] : std::vector<Case>{
           {"*INITIAL_STRESS_SHELL\n1,1,1\n0,10\n2,1,1\n0,1\n"
            "*INITIAL_STRESS_SHELL\n2,1,1\n0,20\n1,1,1\n0,2\n",
            {381},
            {"*INITIAL_STRESS_SHELL gives element 2 an initial stress other than the one that the "
             "row at line 30 of deck.k gives it: the model gives the element both",
             "2 elements are given two initial states so: 2 at line 33 and 1 at line 35."}},
           {"*INITIAL_STRAIN_SHELL\n1\n0.01,0,0,0,0,0,-1\n0.01,0,0,0,0,0,1\n"
            "*INITIAL_STRAIN_SHELL\n1\n0.02,0,0,0,0,0,-1\n0.02,0,0,0,0,0,1\n",
            {381},
            {"*INITIAL_STRAIN_SHELL gives element 1 an initial strain other than the one that "
             "the row at line 28"}},
           {"*INITIAL_STRESS_SHELL\n1,1,1\n0,10\n*INITIAL_STRESS_SHELL\n2,1,1\n0,20\n", {}, {}},
           // Rows of one card.
           {"*INITIAL_STRESS_SHELL\n2,1,1\n0,10\n1,1,1\n0,5\n2,1,1\n0,20\n",
            {381},
            {"*INITIAL_STRESS_SHELL gives element 2 an initial stress other than the one that the "
             "row at line 28 of deck.k"}},
           {"*INITIAL_STRESS_SHELL\n1,1,1\n0,10\n1,1,1\n0,10\n",
            {390},
            {"*INITIAL_STRESS_SHELL gives element 1 again the initial stress that the row at line "
             "28 of deck.k gives it: the row changes nothing."}},
           {"*INITIAL_STRAIN_SHELL\n1\n0.01,0,0,0,0,0,-1\n0.01,0,0,0,0,0,1\n"
            "1\n0.01,0,0,0,0,0,-1\n0.01,0,0,0,0,0,1\n",
            {390},
            {"gives element 1 again the initial strain"}},
           // The third row repeats the second, which differs from the first: the third is told
           // against the second.
           {"*INITIAL_STRESS_SHELL\n1,1,1\n0,10\n1,1,1\n0,20\n1,1,1\n0,20\n",
            {381, 390},
            {"other than the one that the row at line 28",
             "again the initial stress that the row at line 30"}},
           // The overlapping sets of one _SET card: shell 2 is in both.
           {"*SET_SHELL_LIST\n5\n1,2\n*SET_SHELL_LIST\n6\n2\n"
            "*INITIAL_STRESS_SHELL_SET\n5,1,1\n0,10\n6,1,1\n0,30\n",
            {381},
            {"*INITIAL_STRESS_SHELL_SET gives element 2 an initial stress other than the one that "
             "the row at line 34"}},
           {"*SET_SHELL_LIST\n5\n1,2\n*SET_SHELL_LIST\n6\n2\n"
            "*INITIAL_STRESS_SHELL_SET\n5,1,1\n0,10\n6,1,1\n0,10\n",
            {390},
            {"gives element 2 again"}},
       }) {
    SCOPED_TRACE(cards);
    Model model(kMesh + cards);
    model.Convert();
    ASSERT_THAT(model.MessageNumbers(), testing::ElementsAreArray(numbers));
    std::string texts;
    for (const auto& [number, text] : model.Messages()) texts += text + "\n";
    for (const std::string& each : told) EXPECT_THAT(texts, HasSubstr(each));
    // Each row is still written.
    if (!numbers.empty()) {
      size_t rows = 0;
      for (const char* keyword : {"/INISHE/STRS_F/GLOB", "/INISHE/STRA_F/GLOB"}) {
        for (const Target& initial : model.All(keyword)) {
          rows += initial.Count(Maybe("inishe_strs_f_glob_count")) +
                  initial.Count(Maybe("inishe_stra_f_glob_count"));
        }
      }
      EXPECT_GE(rows, 2u);
    }
  }
}

TEST(Velocities, SpinAboutTheAxesOfTheirSystemAsTheyMoveAlongThem) {
  // System 1 turns x onto y. Node 7, the nodes of set 1 less those of set 2, and the exempted
  // nodes of set 2 each move and spin along the x of system 1: every /INIVEL/ROT takes the skew of
  // the card's ICID, as its /INIVEL/TRA does, and turns about global y.
  Model model(kMesh +
              "*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,0,4,0\n-2,0,0\n"
              "*SET_NODE_LIST\n1\n1,2,3,4\n*SET_NODE_LIST\n2\n1,2\n"
              "*INITIAL_VELOCITY_NODE\n7,4.0,0,0,3.0,0,0,1\n"
              "*INITIAL_VELOCITY\n1,2,0,0,1\n2.0,0,0,1.0\n5.0,0,0,6.0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::map<IdList, std::pair<double, double>> expected = {
      {{7}, {4.0, 3.0}}, {{3, 4}, {2.0, 1.0}}, {{1, 2}, {5.0, 6.0}}};
  for (const auto& [keyword, taken] :
       {std::pair{"/INIVEL/TRA", &std::pair<double, double>::first},
        std::pair{"/INIVEL/ROT", &std::pair<double, double>::second}}) {
    std::map<IdList, Triple> by_nodes;
    for (const Target& initial : model.All(keyword))
      by_nodes[GetSetNodeIds(model.conversion(), initial.Ref("Gnod_id"))] = GlobalVelocity(initial);
    ASSERT_EQ(by_nodes.size(), expected.size()) << keyword;
    for (const auto& [nodes, speeds] : expected) {
      SCOPED_TRACE(testing::PrintToString(nodes) + " " + keyword);
      ASSERT_TRUE(by_nodes.contains(nodes));
      EXPECT_NEAR(by_nodes[nodes].x, 0, 1e-12);
      EXPECT_NEAR(by_nodes[nodes].y, speeds.*taken, 1e-12);
      EXPECT_NEAR(by_nodes[nodes].z, 0, 1e-12);
    }
  }
}

TEST(Velocities, OfEachNodeCardTakeTheSystemOfItsOwnIcid) {
  // System 1 turns x onto y. Cards of ICID 0, 1 and 0 again: each velocity moves and spins in
  // its own card's axes, whichever card came before it.
  Model model(kMesh +
              "*DEFINE_COORDINATE_SYSTEM\n1,0,0,0,0,4,0\n-2,0,0\n"
              "*INITIAL_VELOCITY_NODE\n6,1.0,0,0,0.5\n"
              "*INITIAL_VELOCITY_NODE\n7,2.0,0,0,1.5,0,0,1\n"
              "*INITIAL_VELOCITY_NODE\n8,3.0,0,0,2.5\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::map<uint32_t, Triple> moving = {{6, {1.0, 0, 0}}, {7, {0, 2.0, 0}}, {8, {3.0, 0, 0}}},
                                   spinning = {
                                       {6, {0.5, 0, 0}}, {7, {0, 1.5, 0}}, {8, {2.5, 0, 0}}};
  for (const auto& [keyword, expected] :
       {std::pair{"/INIVEL/TRA", &moving}, std::pair{"/INIVEL/ROT", &spinning}}) {
    std::map<uint32_t, Triple> by_node;
    for (const Target& initial : model.All(keyword)) {
      const IdList nodes = GetSetNodeIds(model.conversion(), initial.Ref("Gnod_id"));
      ASSERT_THAT(nodes, SizeIs(1)) << keyword;
      by_node[nodes[0]] = GlobalVelocity(initial);
    }
    ASSERT_EQ(by_node.size(), expected->size()) << keyword;
    for (const auto& [node, velocity] : *expected) {
      SCOPED_TRACE(std::string(keyword) + " of node " + std::to_string(node));
      EXPECT_NEAR(by_node[node].x, velocity.x, 1e-12);
      EXPECT_NEAR(by_node[node].y, velocity.y, 1e-12);
      EXPECT_NEAR(by_node[node].z, velocity.z, 1e-12);
    }
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
