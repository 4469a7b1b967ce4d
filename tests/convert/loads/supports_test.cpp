#include <map>
#include <string>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/initial/passes.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "convert/loads/load_decks.hpp"
#include "convert/loads/passes.hpp"
#include "convert/mesh/passes.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

/// A rigid body of the block model over the nodes, as the rigid-body pass leaves it.
Target AddRigidBody(Conversion& conversion, uint32_t id, uint32_t main_node, IdList nodes) {
  conversion.CreateNode({0, 0, 0}, main_node);
  return conversion.Create("/RBODY", "", id)
      .Refer("node_ID", "/NODE", main_node)
      .Refer("grnd_ID", SetBuilder(conversion, "").Add("NODE", std::move(nodes)).set());
}

/// A model whose LS-DYNA nodes are in the block model, to which rigid bodies can be added before
/// the pass runs.
Conversion& Prepare(Model& model) {
  Conversion& conversion = model.conversion();
  ConvertNodes(conversion);
  return conversion;
}

TEST(Supports, HoldTheFlagsOfZeroAndOneOnTheirNode) {
  Model model(Nodes(2) + "*BOUNDARY_SPC_NODE_ID\n10,held\n1,0,1,0,1,1,2,-1\n");
  model.Convert();
  ASSERT_THAT(model.All("/BCS"), SizeIs(1));
  const Target bcs = model.Find("/BCS", 10);
  EXPECT_EQ(bcs.title(), "held");
  EXPECT_THAT(bcs, HasValues({{"dof1", 1}, {"dof2", 0}, {"dof3", 1}, {"dof4", 1}}));
  for (const char* unwritten : {"dof5", "dof6"}) {
    EXPECT_FALSE(bcs.GetValue(Key(unwritten), *std::make_unique<sdiValue>())) << unwritten;
  }
  EXPECT_EQ(bcs.Ref("grnod_ID").title(), "SET_GENERAL_BOUNDARY_SPC_10");
  EXPECT_THAT(Members(bcs.Ref("grnod_ID")), ElementsAre(1));
  // The node is free where a flag holds nothing: told, as an error, for each such field.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(50, 50));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("DOFRY"));
  EXPECT_THAT(model.Messages()[1].second, HasSubstr("-1 is neither 0 nor 1"));
}

TEST(Supports, AreToldApartWhateverTheCaseOfTheirKeyword) {
  Model model(Nodes(2) + "*boundary_spc_set\n7,0,1\n", {}, Groups({7}));
  model.Convert();
  ASSERT_THAT(model.All("/BCS"), SizeIs(1));
  EXPECT_THAT(model.All("/BCS")[0], HasValues({{"grnod_ID", 7}}));
}

// Without an option a support and a prescribed motion are the forms of one node.
TEST(Supports, AndMotionsWithoutAnOptionActOnTheirNode) {
  Model model(Nodes(3) +
              "*BOUNDARY_SPC\n2,0,1,1,1\n3,0,0,1\n*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n"
              "*BOUNDARY_PRESCRIBED_MOTION\n3,1,0,7,1.0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> supports = model.All("/BCS");
  ASSERT_THAT(supports, SizeIs(2));
  EXPECT_THAT(Members(supports[0].Ref("grnod_ID")), ElementsAre(2));
  EXPECT_THAT(supports[0], HasValues({{"dof1", 1}, {"dof2", 1}, {"dof3", 1}}));
  EXPECT_THAT(Members(supports[1].Ref("grnod_ID")), ElementsAre(3));
  const std::vector<Target> motions = model.All("/IMPVEL");
  ASSERT_THAT(motions, SizeIs(1));
  EXPECT_EQ(motions[0].Text("Dir"), "X");
  EXPECT_THAT(Members(motions[0].Ref("grnod_ID")), ElementsAre(3));
}

TEST(Supports, WithoutASetAreToldAndDropped) {
  Model model(Nodes(1) + "*BOUNDARY_SPC_SET\n0,0,1\n");
  model.Convert();
  EXPECT_THAT(model.All("/BCS"), IsEmpty());
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(37));
  // A support that is lost changes the model: an error, as for the other cards that drop one.
  EXPECT_THAT(model.WarningNumbers(), IsEmpty());
}

// A /BCS holds its nodes for the whole run: a lifetime of the deck's within the run is an error,
// one that spans it (a death of 0 is none) converts as the plain form.
TEST(Supports, BetweenBirthAndDeathHoldTheirNodesAndTellALifetimeWithinTheRun) {
  struct Case {
    const char* cards;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"*BOUNDARY_SPC_NODE_BIRTH_DEATH\n1,0,1,1,0,0,0,1\n0.0,0.0\n", {}},
      {"*BOUNDARY_SPC_NODE_BIRTH_DEATH\n1,0,1,1,0,0,0,1\n0.001,1e20\n", {"BIRTH"}},
      {"*BOUNDARY_SPC_SET_BIRTH_DEATH\n7,0,1,1,0,0,0,1\n0.001,0.05\n", {"BIRTH", "DEATH"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.cards);
    Model model(Nodes(2) + each.cards, {}, Groups({7}));
    model.Convert();
    ASSERT_THAT(model.All("/BCS"), SizeIs(1)) << testing::PrintToString(model.Messages());
    const Target bcs = model.All("/BCS")[0];
    EXPECT_THAT(bcs, HasValues({{"dof1", 1}, {"dof2", 1}, {"dof3", 0}, {"dof6", 1}}));
    EXPECT_THAT(model.WarningNumbers(), IsEmpty());
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      EXPECT_EQ(number, 50u) << text;
      told.push_back(text.substr(text.find("field ") + 6, 5));
    }
    EXPECT_EQ(told, each.told);
  }
}

TEST(NamedNodes, ThatTheDeckLacksAreToldAndWhatNamesThemIsDropped) {
  // Each would act on a node that the solver does not have.
  struct Case {
    const char* cards;
    const char* made;
    /// The deck's field that names the node, where the message names it.
    const char* field = nullptr;
  };
  const Case cases[] = {
      {"*BOUNDARY_SPC_NODE\n7,0,1,1,1\n", "/BCS", "NID"},
      {"*LOAD_NODE_POINT\n7,1,0,1.0\n", "/CLOAD", "NID"},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE\n7,1,0,0,1.0\n", "/IMPVEL", "NID"},
      {"*INITIAL_VELOCITY_NODE\n7,1.0\n", "/INIVEL", "NID"},
      {"*LOAD_SEGMENT\n0,1.0,0.0,1,2,3,7\n", "/PLOAD", "N4"},
      {"*ELEMENT_MASS\n1,7,1.0\n", "/ADMAS", "NID"},
      {"*CONSTRAINED_JOINT_SPHERICAL\n1,7\n", "/PART", "N2"},
      {"*CONSTRAINED_INTERPOLATION\n1,7,123456\n1,123,1.0\n2,123,1.0\n", "/RBE3", "DNID"},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.cards);
    Model model(Nodes(6) + given.cards);
    model.Convert();
    EXPECT_THAT(model.All(given.made), IsEmpty());
    EXPECT_THAT(model.All("/SET/GENERAL"), IsEmpty());
    const uint32_t number = given.field ? 188 : 61;
    const std::string named =
        given.field ? Printf("names node 7, which does not exist, in its field %s,", given.field)
                    : "names node 7";
    ASSERT_THAT(model.MessageNumbers(), ElementsAre(number));
    EXPECT_THAT(model.Messages()[0].second, HasSubstr(named));
    // The main node of a rigid body takes the first free id, 7, which no node of the deck has.
    Model beside(Nodes(6) + "*SET_NODE_LIST\n10\n5,6\n*CONSTRAINED_NODAL_RIGID_BODY\n100,0,10\n" +
                 given.cards);
    beside.Convert();
    ASSERT_EQ(beside.Find("/RBODY", 100).Id("node_ID"), 7u);
    EXPECT_THAT(beside.All(given.made), IsEmpty());
    ASSERT_THAT(beside.MessageNumbers(), ElementsAre(number));
    EXPECT_THAT(beside.Messages()[0].second, HasSubstr(named));
  }
}

// A deck whose include of nodes is missing names thousands of them, a card each: the keyword is
// told once, at its first such card, with how many there are, and every one of them counts as
// told, so that none comes back as made of nothing.
TEST(NamedNodes, ThatTheDeckLacksAreToldOncePerKeywordWithTheCountOfTheirCards) {
  struct Case {
    const char* keyword;
    /// A row of the keyword on the node %d.
    const char* row;
    /// Of the message: that of the first card on a missing node.
    int line = 11;
    /// The deck's field that names the node, where the message names it.
    const char* field = nullptr;
  };
  const Case cases[] = {
      {"*BOUNDARY_SPC_NODE", "%d,0,1,1,1\n", 11, "NID"},
      {"*LOAD_NODE_POINT", "%d,1,7,1.0\n", 11, "NID"},
      {"*BOUNDARY_PRESCRIBED_MOTION_NODE", "%d,1,0,7,1.0\n", 11, "NID"},
      {"*INITIAL_VELOCITY_NODE", "%d,1.0\n", 11, "NID"},
      {"*LOAD_SEGMENT", "7,1.0,0.0,1,2,3,%d\n", 11, "N4"},
      {"*CONSTRAINED_SPOTWELD", "1,%d\n", 11, "N2"},
      // One instance holds the masses of all the rows, each a mass of its own: told at the
      // first on a missing node too.
      {"*ELEMENT_MASS", "       1%8d             1.0\n", 11, "NID"},
  };
  for (const Case& given : cases) {
    SCOPED_TRACE(given.keyword);
    // Node 2 is there; 7, 8 and a second 7 are not.
    std::string cards = std::string(given.keyword) + "\n";
    for (const int node : {2, 7, 8, 7}) cards += Printf(given.row, node);
    Model model(Nodes(6) + cards + "*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n" +
                "*CONTROL_UNITS\nmm,sec,mtrc_ton\n");
    model.Convert();
    ASSERT_THAT(model.MessageNumbers(), ElementsAre(given.field ? 189 : 12));
    EXPECT_THAT(model.Messages()[0].second, testing::StartsWith(Printf("%s", given.keyword)));
    EXPECT_THAT(model.Messages()[0].second,
                HasSubstr(Printf("names node 7, which does not exist; it and the other cards of "
                                 "its keyword that name a node that does not exist, 3 in all, %sare "
                                 "not converted.",
                                 given.field ? Printf("in their field %s, ", given.field).c_str()
                                             : "")));
    // At the card of the first.
    EXPECT_EQ(std::get<2>(model.MessagePlaces()[0]), given.line);
  }
}

// The same for cards on node sets that the deck lacks.
TEST(NamedNodeSets, ThatTheDeckLacksAreToldOncePerKeywordWithTheCountOfTheirCards) {
  Model model(Nodes(6) +
              "*LOAD_NODE_SET\n7,1,0,1.0\n8,1,0,1.0\n7,1,0,1.0\n"
              "*BOUNDARY_PRESCRIBED_MOTION_SET\n7,1,0,0,1.0\n"
              "*CONSTRAINED_NODAL_RIGID_BODY\n100,0,7\n*CONSTRAINED_NODAL_RIGID_BODY\n101,0,8\n");
  model.Convert();
  std::map<std::string, int> told;
  for (const auto& [number, text] : model.Messages()) {
    told[text.substr(0, text.find(' '))] = static_cast<int>(number);
    if (text.starts_with("*LOAD_NODE_SET") || text.starts_with("*CONSTRAINED")) {
      EXPECT_THAT(text, HasSubstr("names node set 7, which does not exist; it and the other cards "
                                  "of its keyword that name a node set that does not exist, "));
    }
  }
  EXPECT_THAT(told, ElementsAre(testing::Pair("*BOUNDARY_PRESCRIBED_MOTION_SET", 188),
                                testing::Pair("*CONSTRAINED_NODAL_RIGID_BODY", 189),
                                testing::Pair("*LOAD_NODE_SET", 189)));
  EXPECT_THAT(model.MessageNumbers(), SizeIs(3));
  EXPECT_THAT(model.All("/CLOAD"), IsEmpty());
  EXPECT_THAT(model.All("/RBODY"), IsEmpty());
}

TEST(Supports, OnARigidBodysNodeHoldTheBodyAtThatNode) {
  Model model(Nodes(5) + "*BOUNDARY_SPC_NODE\n3,0,1,1,1\n");
  Conversion& conversion = Prepare(model);
  const Target body = AddRigidBody(conversion, 1, 900, {3, 4});
  ConvertBoundaryConditions(conversion);
  model.Check();
  const Target bcs = model.All("/BCS")[0];
  EXPECT_THAT(Members(bcs.Ref("grnod_ID")), ElementsAre(900));
  EXPECT_THAT(body, HasValues({{"ICOG", 3}}));
  EXPECT_EQ(model.Find("/NODE", 900).position().x, 3.0);
}

// The block deck's rigid body may take a node of the LS-DYNA deck as its main node. Held at
// another node, the model's main node moves there: the deck's node, whose position its view reads
// from the model once the nodes are made, keeps the one that the deck gives it.
TEST(Supports, OnARigidBodysNodeLeaveTheDecksMainNodeWhereTheDeckHasIt) {
  Model model(Nodes(5) + "*BOUNDARY_SPC_NODE\n3,0,1,1,1\n");
  Conversion& conversion = Prepare(model);
  conversion.Create("/RBODY", "", 1)
      .Refer("node_ID", "/NODE", 5)
      .Refer("grnd_ID", SetBuilder(conversion, "").Add("NODE", {3, 4}).set());
  ConvertBoundaryConditions(conversion);
  EXPECT_EQ(model.Find("/NODE", 5).position().x, 3.0);
  EXPECT_EQ(conversion.FindSource("*NODE", 5).position().ToArray(), (std::array{5.0, 0.0, 0.0}));
}

TEST(Supports, OnASetHoldEveryRigidBodyThatSharesItsNodes) {
  Model model(Nodes(9) + "*SET_NODE_LIST\n7\n1,2,3,4,6\n*BOUNDARY_SPC_SET\n7,0,1\n");
  Conversion& conversion = Prepare(model);
  SetBuilder(conversion, "nodes").Add("NODE", {1, 2, 3, 4, 6}).set().Renumber(7);
  AddRigidBody(conversion, 1, 900, {3, 5});
  AddRigidBody(conversion, 2, 901, {8});
  AddRigidBody(conversion, 3, 902, {4, 6});
  ConvertBoundaryConditions(conversion);
  model.Check();
  EXPECT_THAT(Members(model.All("/BCS")[0].Ref("grnod_ID")), ElementsAre(1, 2, 900, 902));
}

// The support pass takes the rigid bodies as the initial-velocity pass found them, unless that pass
// changed what a body's group holds: here a velocity that the block model gives on body 1's group,
// from which the velocity of body 2 takes that body's main node 901.
TEST(Supports, OnASetHoldTheRigidBodiesAsTheVelocitiesLeaveThem) {
  for (const bool velocity_on_group : {false, true}) {
    SCOPED_TRACE(velocity_on_group);
    Model model(Nodes(5) + "*INITIAL_VELOCITY_RIGID_BODY\n2,4.0\n*BOUNDARY_SPC_SET\n7,0,1\n");
    Conversion& conversion = Prepare(model);
    conversion.CreateNode({0, 0, 0}, 901);
    conversion.renumbering.rigid_body_main_nodes[2] = 901;
    const Target body = AddRigidBody(conversion, 1, 900, {3, 901});
    SetBuilder(conversion, "held").Add("NODE", {2, 901}).set().Renumber(7);
    if (velocity_on_group) {
      conversion.Create("/INIVEL/TRA", "", 50).Set("Vx", 1.0).Refer("Gnod_id", body.Ref("grnd_ID"));
    }
    ConvertInitialVelocities(conversion);
    ConvertLoads(conversion);
    ConvertBoundaryConditions(conversion);
    ASSERT_THAT(model.All("/BCS"), SizeIs(1)) << testing::PrintToString(model.Messages());
    EXPECT_THAT(Members(model.All("/BCS")[0].Ref("grnod_ID")),
                velocity_on_group ? ElementsAre(2, 901) : ElementsAre(2, 900));
  }
}

// A group that names a set the model lacks holds what a set made later under that id holds: here
// the set of node 4 that the load pass makes for its load.
TEST(Supports, OnANodeHoldTheRigidBodiesOfTheSetsMadeSinceTheVelocities) {
  Model model(Nodes(5) + "*LOAD_NODE_POINT\n4,3,0,1.0\n*BOUNDARY_SPC_NODE\n4,0,1\n");
  Conversion& conversion = Prepare(model);
  conversion.CreateNode({0, 0, 0}, 900);
  SetBuilder group(conversion, "bodies");
  const uint32_t load_set = conversion.GetNewId(IdGroup::kSet);
  group.Add("SET", {load_set});
  const Target body = conversion.Create("/RBODY", "", 1)
                          .Refer("node_ID", "/NODE", 900)
                          .Refer("grnd_ID", group.set());
  ConvertInitialVelocities(conversion);
  ConvertLoads(conversion);
  ASSERT_THAT(Members(model.Find("/SET", load_set)), ElementsAre(4));
  ConvertBoundaryConditions(conversion);
  ASSERT_THAT(model.All("/BCS"), SizeIs(1)) << testing::PrintToString(model.Messages());
  EXPECT_THAT(Members(model.All("/BCS")[0].Ref("grnod_ID")), ElementsAre(900));
  EXPECT_THAT(body, HasValues({{"ICOG", 3}}));
}

/// The /BCS that the nodes' own codes gave, by its title; invalid when there is none.
Target NodeSupport(Model& model, int translational, int rotational) {
  const std::string title = Printf("NODE_TC_%d_RC_%d", translational, rotational);
  for (const Target& bcs : model.All("/BCS")) {
    if (bcs.title() == title) return bcs;
  }
  return {};
}

TEST(NodeSupports, HoldTheNodesOfEachPairOfCodesTogether) {
  // Node 3 is in the fixed columns; node 2 leaves RC blank; the included node 1 becomes 101.
  Model model("*NODE\n1,0,0,0,7,7\n2,1,0,0,1\n" +
                  Printf("%8d%16s%16s%16s%8d%8d\n", 3, "2.0", "0", "0", 7, 7) +
                  "4,3,0,0\n5,4,0,0,0,3\n6,5,0,0,9,0\n7,6,0,0,2,-1\n"
                  "*NODE_RIGID_SURFACE\n8,7,0,0,7,7\n"
                  "*INCLUDE_TRANSFORM\npart.k\n100\n0\n1.0\n0\n",
              {{"part.k", "*KEYWORD\n*NODE\n1,0,1,0,1,0\n*END\n"}});
  model.Convert();
  ASSERT_THAT(model.All("/BCS"), SizeIs(4));
  struct Case {
    int translational, rotational;
    std::map<std::string, double> flags;
    std::vector<uint32_t> nodes;
  };
  const auto flags = [](int x, int y, int z, int rx, int ry, int rz) {
    return std::map<std::string, double>{{"dof1", x},  {"dof2", y},  {"dof3", z},
                                         {"dof4", rx}, {"dof5", ry}, {"dof6", rz}};
  };
  for (const Case& group :
       {Case{7, 7, flags(1, 1, 1, 1, 1, 1), {1, 3}}, Case{1, 0, flags(1, 0, 0, 0, 0, 0), {2, 101}},
        Case{0, 3, flags(0, 0, 0, 0, 0, 1), {5}}, Case{2, 0, flags(0, 1, 0, 0, 0, 0), {7}}}) {
    SCOPED_TRACE(Printf("TC %d RC %d", group.translational, group.rotational));
    const Target bcs = NodeSupport(model, group.translational, group.rotational);
    ASSERT_TRUE(bcs);
    EXPECT_THAT(bcs, HasValues(group.flags));
    EXPECT_THAT(bcs, HasValues({{"skew_ID", 0}}));
    EXPECT_EQ(bcs.Text("displayname"), bcs.title());
    const Target set = bcs.Ref("grnod_ID");
    EXPECT_EQ(set.title(), "SET_GENERAL_" + bcs.title());
    EXPECT_THAT(Members(set), ElementsAreArray(group.nodes));
    for (const uint32_t node : group.nodes)
      EXPECT_EQ(model.ConvertedFrom("*NODE", node).id(), bcs.id());
  }
  // Node 6 fixes nothing known; node 7 keeps its translation.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(48, 48));
  EXPECT_THAT(model.Report(), HasSubstr("*NODE (2)  \n    is mapped to\n        /SET/GENERAL"));
}

TEST(NodeSupports, TakeNewIdsAndHoldRigidBodiesByTheirMainNodes) {
  Model model(
      "*NODE\n1,0,0,0,3\n2,1,0,0,3\n3,2,0,0,3\n4,3,0,0\n*BOUNDARY_SPC_NODE_ID\n1,spc\n4,0,1\n");
  Conversion& conversion = Prepare(model);
  AddRigidBody(conversion, 1, 900, {2, 3});
  ConvertBoundaryConditions(conversion);
  model.Check();
  ASSERT_THAT(model.All("/BCS"), SizeIs(2));
  const Target bcs = NodeSupport(model, 3, 0);
  ASSERT_TRUE(bcs);
  EXPECT_NE(bcs.id(), 1u);
  EXPECT_THAT(Members(bcs.Ref("grnod_ID")), ElementsAre(1, 900));
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

TEST(ImposedMotions, TakeTheNamesOfTheirKind) {
  struct Case {
    int vad;
    std::string_view keyword, nodes, curve, scale, direction;
  };
  for (const Case& kind : {Case{2, "/IMPDISP", "Gnod_id", "Ifunct", "Scale_y", "DIR"},
                           Case{1, "/IMPACC", "grnod_ID", "funct_IDT", "Fscale_Y", "Dir"},
                           Case{0, "/IMPVEL", "grnod_ID", "funct_IDT", "Scale_y", "Dir"}}) {
    Model model(Nodes(2) + "*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n" +
                Printf("*BOUNDARY_PRESCRIBED_MOTION_NODE_ID\n20,pushed\n"
                       "1,3,%d,7,2.5,0,0.9,0.1\n",
                       kind.vad));
    model.Convert();
    SCOPED_TRACE(kind.keyword);
    const Target imposed = model.Find(kind.keyword, 20);
    EXPECT_EQ(imposed.title(), "pushed");
    EXPECT_EQ(imposed.Text(std::string(kind.direction)), "Z");
    EXPECT_THAT(imposed, HasValues({{std::string(kind.curve), 7},
                                    {std::string(kind.scale), 2.5},
                                    {"qrn_system_input_type", 1},
                                    {"inputsystem", 0},
                                    {"Tstop", 0.9},
                                    {"Tstart", 0.1}}));
    EXPECT_THAT(Members(imposed.Ref(std::string(kind.nodes))), ElementsAre(1));
  }
}

TEST(ImposedMotions, TakeAZeroScaleAndDeathAsTheirDefaultsLikeBlankOnes) {
  // LS-DYNA gives a 0 the default: a scale of 1, and a death time of 1e28 that never comes.
  for (const std::string fields : {",,,", "0,0,0.0,0", "0.0,,0,"}) {
    SCOPED_TRACE(fields);
    Model model(Nodes(2) + "*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n" +
                "*BOUNDARY_PRESCRIBED_MOTION_NODE_ID\n20\n1,3,2,7," + fields + "\n");
    model.Convert();
    EXPECT_THAT(model.Find("/IMPDISP", 20),
                HasValues({{"Scale_y", 1.0}, {"Tstop", 1e28}, {"Tstart", 0}}));
  }
}

TEST(ImposedMotions, TakeTheSkewOfTheirVectorOnlyForTheDirectionsAlongIt) {
  // Vector 3 becomes skew 3. By DOF: the skew of the motion, or 0 when nothing is converted.
  struct Case {
    int dof;
    std::string_view direction;
    int skew;
  };
  for (const Case& motion :
       {Case{1, "X", 0}, Case{2, "Y", 0}, Case{3, "Z", 0}, Case{5, "XX", 0}, Case{6, "YY", 0},
        Case{7, "ZZ", 0}, Case{4, "X", 3}, Case{8, "XX", 3}, Case{-4, "X", 3}, Case{-8, "XX", 3}}) {
    SCOPED_TRACE(motion.dof);
    Model model(Nodes(2) + "*DEFINE_VECTOR\n3,0,0,0,0,1,0\n" +
                Printf("*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,%d,0,0,1.0,3\n", motion.dof));
    model.Convert();
    const std::vector<Target> motions = model.All("/IMPVEL");
    ASSERT_THAT(motions, Not(IsEmpty()));
    EXPECT_EQ(motions[0].Text("Dir"), motion.direction);
    for (const Target& imposed : motions) {
      EXPECT_THAT(imposed, HasValues({{"inputsystem", motion.skew}}));
    }
  }
}

TEST(ImposedMotions, AboutAnOffsetAxisOrAlongNoVectorAreToldNotLeftWithoutADirection) {
  Model model(Nodes(2) +
              "*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,9,0\n0.0,0.0\n"
              "*BOUNDARY_PRESCRIBED_MOTION_NODE\n2,0,2\n"
              "*BOUNDARY_PRESCRIBED_MOTION_NODE\n2,4,0,0,1.0,0\n");
  model.Convert();
  // Each cause says which of its fields is why; the cards of one cause are told at the first.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(72, 4));
  const auto messages = model.Messages();
  EXPECT_THAT(messages[0].second, HasSubstr("DOF 9 has no counterpart"));
  EXPECT_THAT(messages[0].second, HasSubstr("the same cause, 2 in all"));
  EXPECT_THAT(messages[1].second,
              HasSubstr("DOF 4 of its NID 2 acts along a vector, and VID names none"));
  EXPECT_THAT(model.All("/IMPVEL"), IsEmpty());
  EXPECT_THAT(model.All("/IMPDISP"), IsEmpty());
}

TEST(ImposedMotions, AboutAVectorHoldTheOtherAxesAtRest) {
  Model model(Nodes(2) + "*DEFINE_VECTOR\n3,0,0,0,0,1,0\n" +
              "*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,-8,0,0,1.0,3\n");
  model.Convert();
  const std::vector<Target> motions = model.All("/IMPVEL");
  ASSERT_THAT(motions, SizeIs(3));
  EXPECT_EQ(motions[0].Text("Dir"), "XX");
  EXPECT_EQ(motions[1].Text("Dir"), "YY");
  EXPECT_EQ(motions[2].Text("Dir"), "ZZ");
  const Target rest = motions[1].Ref("funct_IDT");
  EXPECT_EQ(rest.title(), "funct_IDT0");
  EXPECT_EQ(motions[2].Ref("funct_IDT").id(), rest.id());
  EXPECT_EQ(motions[0].Ref("grnod_ID").id(), motions[2].Ref("grnod_ID").id());
}

TEST(ImposedMotions, OfRigidBodiesMoveTheirMainNodes) {
  Model model(Nodes(6) +
              "*BOUNDARY_PRESCRIBED_MOTION_RIGID\n5,1,3\n"
              "*BOUNDARY_PRESCRIBED_MOTION_NODE\n4,1,1\n"
              "*BOUNDARY_PRESCRIBED_MOTION_SET\n7,2,2\n"
              "*BOUNDARY_PRESCRIBED_MOTION_NODE\n4,1,4\n0.0,0.0,0,1,2\n"
              "*BOUNDARY_PRESCRIBED_MOTION_RIGID\n6,1,0\n");
  Conversion& conversion = Prepare(model);
  SetBuilder(conversion, "nodes").Add("NODE", {1, 2, 3}).set().Renumber(7);
  AddRigidBody(conversion, 1, 900, {3, 4});
  conversion.renumbering.rigid_body_main_nodes[5] = 901;
  conversion.CreateNode({0, 0, 0}, 901);
  ConvertBoundaryConditions(conversion);
  // What the pass noted as not converted, or counted, is told after the passes, as the driver
  // does.
  conversion.missing_cards.Tell(conversion);
  conversion.FinishCounted();
  model.Check();
  // VAD 3 of a rigid part is taken as a velocity; other kinds, and parts without a rigid body,
  // are told.
  // What is told as not converted is not in the model.
  // The deck has no part 6 at all. The motions converted name no curve, and are told so.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(235, 235, 235, 4, 188, 2));
  EXPECT_THAT(model.Messages()[3].second, HasSubstr("VAD 4 has no counterpart"));
  EXPECT_THAT(model.Messages()[4].second,
              HasSubstr("names part 6, which does not exist, in its field PID, and was not "
                        "converted."));
  ASSERT_THAT(model.All("/IMPVEL"), SizeIs(1));
  EXPECT_THAT(Members(model.All("/IMPVEL")[0].Ref("grnod_ID")), ElementsAre(901));
  EXPECT_THAT(Members(model.All("/IMPACC")[0].Ref("grnod_ID")), ElementsAre(900));
  EXPECT_THAT(Members(model.All("/IMPDISP")[0].Ref("Gnod_id")), ElementsAre(1, 2, 900));
}

TEST(FinalGeometries, TellOfAStartThatTheBlockFormatLacks) {
  Model model(Nodes(11) + "*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n" +
              "*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n3,7,2.0,0.25\n"
              "      10             1.0             2.0             3.0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
  EXPECT_THAT(model.Find("/IMPDISP/FGEO", 3), HasValues({{"Tstop", 2.0}}));
}

TEST(FinalGeometries, TakeAnEndOfZeroAsNoneLikeABlankOne) {
  for (const std::string death : {"", "0", "0.0"}) {
    SCOPED_TRACE(death);
    Model model(Nodes(11) + "*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n" +
                "*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n3,7," + death +
                "\n      10             1.0             2.0             3.0\n");
    model.Convert();
    EXPECT_THAT(model.Find("/IMPDISP/FGEO", 3), HasValues({{"Tstop", 1e28}}));
  }
}

TEST(FinalGeometries, OfACurveOfTheRelaxationAloneAreToldAndNotMade) {
  Model model(Nodes(11) + "*DEFINE_CURVE\n7,1\n0.0,0.0\n1.0,1.0\n" +
              "*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n3,7,2.0\n"
              "      10             1.0             2.0             3.0\n");
  model.Convert();
  EXPECT_THAT(model.ErrorNumbers(), ElementsAre(50, 4));
  EXPECT_FALSE(model.Find("/IMPDISP/FGEO", 3));
}

TEST(FinalGeometries, DriveEachNodeToItsPosition) {
  Model model(Nodes(11) + "*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n" +
              "*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY\n3,7,2.0\n"
              "      10             1.0             2.0             3.0\n"
              "      11             4.0             5.0             6.0       0     0.5\n");
  model.Convert();
  // A node's own end has no place in the block format.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
  const Target fgeo = model.Find("/IMPDISP/FGEO", 3);
  EXPECT_EQ(fgeo.title(), "BOUNDARY_PRESCRIBED_FINAL_GEOMETRY_3");
  EXPECT_THAT(
      fgeo,
      HasValues(
          {{"impdisp_ID", 3}, {"fct_ID", 7}, {"Tstop", 2.0}, {"distribution_table_count", 2}}));
  EXPECT_THAT(fgeo.Ids("location_unit_node"), ElementsAre(10, 11));
  EXPECT_THAT(fgeo.Reals("qrn_node_pos_X"), ElementsAre(1, 4));
  EXPECT_THAT(fgeo.Reals("qrn_node_pos_Y"), ElementsAre(2, 5));
  EXPECT_THAT(fgeo.Reals("qrn_node_pos_Z"), ElementsAre(3, 6));
}

TEST(ImposedMotions, InABoxTakeTheSetWhenNoBoxIsGiven) {
  Model model(Nodes(2) +
                  "*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n"
                  "*BOUNDARY_PRESCRIBED_MOTION_SET_BOX\n4,1,0,7\n0\n"
                  "*BOUNDARY_PRESCRIBED_MOTION_SET_BOX\n4,2,0,7\n2\n",
              {}, Groups({4}));
  model.Convert();
  const std::vector<Target> motions = model.All("/IMPVEL");
  ASSERT_THAT(motions, SizeIs(1));
  EXPECT_THAT(motions[0], HasValues({{"grnod_ID", 4}}));
  // Without the box, the motion is told, not put on a set that names nothing.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(4));
  EXPECT_THAT(model.Messages()[0].second, HasSubstr("BOXID names box 2, which the model does not"));
  EXPECT_THAT(model.All("/SET/GENERAL"), SizeIs(1));
}

TEST(ImposedMotions, InABoxTellThatTheBoxIsNotCheckedAgain) {
  Model model(Nodes(2) + "*DEFINE_BOX\n2,-1.0,1.5,-1.0,1.0,-1.0,1.0\n" +
                  "*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n"
                  "*BOUNDARY_PRESCRIBED_MOTION_SET_BOX\n4,1,0,7\n2,1,0\n"
                  "*BOUNDARY_PRESCRIBED_MOTION_SET_BOX\n4,1,0,7\n2,0,0\n",
              {}, Groups({4}));
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
  const std::vector<Target> motions = model.All("/IMPVEL");
  ASSERT_THAT(motions, SizeIs(2));
  const Target nodes = motions[0].Ref("grnod_ID");
  EXPECT_THAT(Members(nodes, 0), ElementsAre(4));
  const IdList box = Members(nodes, 1);
  ASSERT_THAT(box, SizeIs(1));
  EXPECT_EQ(model.Find("/SET/GENERAL", box[0]).title(), "SET_GENERAL_BOX 2");
}

TEST(SharedSetIds, NameTheSetOfTheKindThatEachCardMeans) {
  Model model(Nodes(4) +
              "*PART\np\n1\n*ELEMENT_SHELL\n10,1,1,2,3,4\n"
              "*LOAD_NODE_SET\n5,1,0,1.0\n*LOAD_GRAVITY_PART_SET\n5,3,,1.0\n*LOAD_BODY_Z\n0,1.0\n"
              "*LOAD_BODY_PARTS\n5\n*LOAD_SHELL_SET\n5,0,1.0\n*LOAD_SEGMENT_SET\n5,0,1.0\n"
              "*BOUNDARY_SPC_SET\n5,0,1\n*BOUNDARY_PRESCRIBED_MOTION_SET\n5,1,1\n");
  Conversion& conversion = Prepare(model);
  ConvertParts(conversion);
  ConvertElements(conversion);
  // The set pass gives sets of different kinds that share an id their own ids. The node set is
  // generated: its members are a range.
  const auto add = [&](std::string_view kind, uint32_t id) {
    conversion.renumbering.RegisterRenumberedSetId(5, kind, id);
    return SetBuilder(conversion, kind).set().Renumber(id);
  };
  const Target nodes = add("*SET_NODE", 5);
  nodes.Set({{"clausesmax", 1}, {At("KEY_type", 0), "NODE"}, {At("opt_G", 0), 1}})
      .SetCount(At("genemax", 0), 1)
      .Set({{At("start", 0), sdiIntList{2}},
            {At("end", 0), sdiIntList{4}},
            {At("by", 0), sdiIntList{1}}});
  SetBuilder(add("*SET_PART", 1001)).Add("PART", {1});
  SetBuilder(add("*SET_SHELL", 1002)).Add("SHELL", {10});
  SetBuilder(add("*SET_SEGMENT", 1003)).AddSegment(1, 2, 3, 4);
  AddRigidBody(conversion, 1, 900, {4});
  ConvertLoads(conversion);
  ConvertBoundaryConditions(conversion);
  model.Check();
  ASSERT_THAT(model.All("/CLOAD"), SizeIs(1));
  ASSERT_THAT(model.All("/GRAV"), SizeIs(2));
  ASSERT_THAT(model.All("/BCS"), SizeIs(1));
  ASSERT_THAT(model.All("/IMPACC"), SizeIs(1));
  EXPECT_THAT(model.All("/CLOAD")[0], HasValues({{"grnod_ID", 5}}));
  for (const Target& grav : model.All("/GRAV")) EXPECT_THAT(grav, HasValues({{"grnod_ID", 1001}}));
  const std::vector<Target> pressures = model.All("/PLOAD");
  ASSERT_THAT(pressures, SizeIs(2));
  EXPECT_THAT(pressures[0], HasValues({{"surf_ID", 1002}}));
  EXPECT_THAT(pressures[1], HasValues({{"surf_ID", 1003}}));
  // The generated members are expanded, and the rigid body's node gives way to its main node.
  EXPECT_THAT(Members(model.All("/BCS")[0].Ref("grnod_ID")), ElementsAre(2, 3, 900));
  EXPECT_THAT(Members(model.All("/IMPACC")[0].Ref("grnod_ID")), ElementsAre(2, 3, 900));
}

TEST(SharedSetIds, InListOrGeneratedFormGiveEachLoadContactAndAirbagItsMembers) {
  // Node, part, shell and segment sets 5: shell 10 of part 1 lies on nodes 1 to 4, shell 11 of
  // part 2 on nodes 3 to 6.
  const std::string mesh =
      Nodes(6) +
      "*PART\np\n1,1,1\n*PART\nq\n2,1,1\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n*DEFINE_CURVE\n1\n0.0,0.0\n1.0,1.0\n"
      "*ELEMENT_SHELL\n10,1,1,2,3,4\n11,2,3,4,5,6\n*SET_SEGMENT\n5\n1,2,3,4\n";
  const std::string users =
      "*LOAD_NODE_SET\n5,1,1,1.0\n*LOAD_GRAVITY_PART_SET\n5,3,1,1.0\n*LOAD_SHELL_SET\n5,1,1.0\n"
      "*LOAD_SEGMENT_SET\n5,1,1.0\n*BOUNDARY_SPC_SET\n5,0,1\n"
      "*BOUNDARY_PRESCRIBED_MOTION_SET\n5,2,0,1\n"
      "*CONTACT_AUTOMATIC_NODES_TO_SURFACE_ID\n1\n5,5,4,0\n0.0\n0.0\n"
      "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n2\n5,5,2,1\n0.0\n0.0\n"
      "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n7,parts\n5,1\n2.0e5,0\n"
      "*AIRBAG_SIMPLE_PRESSURE_VOLUME_ID\n8,segments\n5,0\n2.0e5,0\n";
  for (const char* sets :
       {"*SET_NODE_LIST\n5\n2,3,4\n*SET_PART_LIST\n5\n2\n*SET_SHELL_LIST\n5\n11\n",
        "*SET_NODE_LIST_GENERATE\n5\n2,4\n*SET_PART_LIST_GENERATE\n5\n2,2\n"
        "*SET_SHELL_LIST_GENERATE\n5\n11,11\n"}) {
    SCOPED_TRACE(sets);
    Model model(mesh + sets + users);
    Conversion& conversion = model.Convert().conversion();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const auto nodes_of = [&](const Target& owner, const char* reference) {
      return GetSetNodeIds(conversion, owner.Ref(reference));
    };
    const IdList listed{2, 3, 4}, part_2{3, 4, 5, 6}, segment{1, 2, 3, 4};
    const auto only = [&](std::string_view keyword) {
      const std::vector<Target> all = model.All(keyword);
      EXPECT_THAT(all, SizeIs(1)) << keyword;
      return all.empty() ? Target() : all[0];
    };
    EXPECT_EQ(nodes_of(only("/CLOAD"), "grnod_ID"), listed);
    EXPECT_EQ(nodes_of(only("/BCS"), "grnod_ID"), listed);
    EXPECT_EQ(nodes_of(only("/IMPVEL"), "grnod_ID"), listed);
    EXPECT_EQ(nodes_of(only("/GRAV"), "grnod_ID"), part_2);
    const std::vector<Target> pressures = model.All("/PLOAD");
    ASSERT_THAT(pressures, SizeIs(2));
    EXPECT_EQ(nodes_of(pressures[0], "surf_ID"), part_2);
    EXPECT_EQ(nodes_of(pressures[1], "surf_ID"), segment);

    EXPECT_EQ(nodes_of(model.Find("/INTER", 1), "secondaryentityids"), listed);
    EXPECT_EQ(nodes_of(model.Find("/INTER", 1), "mainentityids"), segment);
    EXPECT_EQ(nodes_of(model.Find("/INTER", 2), "secondaryentityids"), part_2);
    EXPECT_EQ(nodes_of(model.Find("/INTER", 2), "mainentityids"), part_2);
    EXPECT_THAT(GetSetPartIds(conversion, model.Find("/INTER", 2).Ref("secondaryentityids")),
                ElementsAre(2));

    EXPECT_EQ(nodes_of(model.Find("/MONVOL/PRES", 7), "surf_IDex"), part_2);
    EXPECT_EQ(nodes_of(model.Find("/MONVOL/PRES", 8), "surf_IDex"), segment);
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
