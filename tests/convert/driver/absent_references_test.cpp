#include <map>
#include <memory>

#include "convert/core/set_expansion.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "runtime/text/format.hpp"

// A field that names what the deck lacks stops LS-DYNA: the conversion tells it at the card, with
// the field and the id, and leaves nothing in the model that names what is not there.

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

const std::string kShell =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\np\n1,1,1\n*SECTION_SHELL\n1,16\n1.0\n"
    "*ELEMENT_SHELL\n1,1,1,2,3,4\n*DEFINE_CURVE\n8\n0,0\n1,1\n*CONTROL_UNITS\nm,s,kg\n";
const std::string kElastic = "*MAT_ELASTIC\n1,7.8e-9,210000,0.3\n";

TEST(AbsentReferences, AreToldWithTheirFieldAndId) {
  struct Case {
    std::string cards;
    uint32_t number;
    /// What the message says after the card's name.
    const char* told;
  };
  const Case cases[] = {
      // A curve of a material, one of a load, one of a field that is not converted.
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-9,210000,0.3,200,1000\n0,0,8,99\n", 185,
       "names curve 99, which does not exist, in its field LCSR; it is converted without it."},
      {kElastic + "*LOAD_BODY_Z\n8,1.0,99\n", 185,
       "names curve 99, which does not exist, in its field LCIDDR"},
      {kElastic + "*DAMPING_RELATIVE\n0.1,8,99\n", 185,
       "names part 99, which does not exist, in its field PIDRB"},
      {kElastic + "*SET_NODE_LIST\n5\n1,2\n*BOUNDARY_PRESCRIBED_MOTION_SET\n5,4,0,8,1.0,99\n", 185,
       "names vector 99, which does not exist, in its field VID"},
      // A card that is nothing without what it names: a sensor of a part, the stresses of an
      // element, the reference place of a node.
      {kElastic + "*PART_SENSOR\n99\n", 188,
       "names part 99, which does not exist, in its field PID, and was not converted."},
      {kElastic + "*INITIAL_STRESS_SHELL\n99,1,1\n0.0,1.0,2.0,3.0,4.0,5.0,6.0,7.0\n", 188,
       "names element 99, which does not exist, in its field EID"},
      {kElastic + "*INITIAL_FOAM_REFERENCE_GEOMETRY\n"
                  "      99             0.0             0.0             0.0\n",
       188, "names node 99, which does not exist, in its field NID"},
      // What an addition names: the material it adds to.
      {kElastic + "*MAT_ADD_EROSION\n99\n0,0,0,0,0,1,1\n", 188,
       "names material 99, which does not exist, in its field MID"},
      // The hourglass card of a composite part, and the system of a discrete beam's section,
      // which no pass tells of itself.
      {kElastic + "*PART_COMPOSITE\nc\n2,0,0,0,0,99\n1,0.5,0.0\n*ELEMENT_SHELL\n2,2,1,2,3,4\n", 185,
       "*PART_COMPOSITE 2 (c) names hourglass control 99, which does not exist, in its field HGID"},
      {kElastic + "*PART_COMPOSITE_TSHELL\nt\n3,1,,,,99\n1,1.0,0.0\n", 188,
       "*PART_COMPOSITE_TSHELL 3 (t) names hourglass control 99, which does not exist, in its "
       "field HGID"},
      // Part forms that no pass converts still name what they take: the part defined, or the
      // part that the card adds to.
      {kElastic + "*PART_FIELD\nf\n7,1,99\n", 188,
       "*PART_FIELD 7 (f) names material 99, which does not exist, in its field MID"},
      {kElastic + "*PART_ADAPTIVE_FAILURE\n99,1.0,1\n", 188,
       "names part 99, which does not exist, in its field PID"},
      {kElastic + "*PART_ANNEAL\n99,1.0\n", 188,
       "names part 99, which does not exist, in its field PID"},
      {kElastic + "*PART_MODES\n99,1,1,1,1\n", 188,
       "names part 99, which does not exist, in its field PID"},
      {kElastic + "*PART\nb\n5,5,1\n*SECTION_BEAM\n5,6,1.0,2,0\n1.0,0.0,99\n"
                  "*ELEMENT_BEAM\n5,5,1,2\n",
       185, "*SECTION_BEAM 5 names coordinate system 99, which does not exist, in its field CID"},
      // Fields that the card fills from another are named by the one the deck writes: the system
      // of the material axes is -AOPT, the integration rule -QR/IRID.
      {"*MAT_ORTHOTROPIC_ELASTIC\n1,7.8e-9,100,200,300,0.1,0.1,0.1\n50,50,50,-99\n\n\n", 185,
       "*MAT_ORTHOTROPIC_ELASTIC 1 names coordinate system 99, which does not exist, in its field "
       "AOPT;"},
      {kElastic + "*PART\nq\n6,6,1\n*SECTION_SHELL\n6,16,,,,-5\n1.0\n*ELEMENT_SHELL\n6,6,1,2,3,4\n",
       185,
       "*SECTION_SHELL 6 names integration rule 5, which does not exist, in its field QR/IRID;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(kShell + c.cards);
    model.Convert();
    EXPECT_THAT(model.Messages(), Contains(Pair(c.number, HasSubstr(c.told))));
    // Nothing refers to what the model lacks.
    model.Check();
  }
}

TEST(AbsentReferences, AreToldOnceForTheCardsOfAKeyword) {
  Model model(kShell + kElastic + "*LOAD_BODY_X\n8,1.0,99\n*LOAD_BODY_Y\n8,1.0,98\n" +
              "*DAMPING_RELATIVE\n0.1,8,97\n");
  model.Convert();
  const auto messages = model.Messages();
  // Each keyword is told on its own; the load's two cards are one keyword family each.
  EXPECT_THAT(messages, Contains(Pair(185, HasSubstr("*LOAD_BODY_X names curve 99"))));
  EXPECT_THAT(messages, Contains(Pair(185, HasSubstr("*LOAD_BODY_Y names curve 98"))));
  EXPECT_THAT(messages, Contains(Pair(185, HasSubstr("part 97"))));

  Model two(kShell + kElastic + "*DAMPING_RELATIVE\n0.1,8,97\n*DAMPING_RELATIVE\n0.2,8,96\n");
  two.Convert();
  EXPECT_THAT(
      two.Messages(),
      Contains(Pair(186, HasSubstr("names part 97, which does not exist; it and the "
                                   "other cards of its keyword that name a part that "
                                   "does not exist, 2 in all, are converted without it; the "
                                   "field is PIDRB. They are at line 24 (part 97) "
                                   "and at line 26 (part 96)."))));
}

// A deck converted beside a block deck may name that deck's skews and boxes: the card keeps them,
// fixed or moving, and nothing is told.
TEST(AbsentReferences, AreNoneWhereTheBlockDeckGivesTheSkewOrBox) {
  struct Case {
    std::string card;
    std::string_view made;
    const char* attribute;
    uint32_t skew;
  };
  const Case cases[] = {
      {"*BOUNDARY_SPC_NODE\n1,50,1,1,1\n", "/BCS", "skew_ID", 50},
      {"*BOUNDARY_SPC_NODE\n1,60,1,1,1\n", "/BCS", "skew_ID", 60},
      {"*LOAD_NODE_POINT\n1,1,8,1.0,50\n", "/CLOAD", "skew_ID", 50},
      {"*LOAD_BODY_Z\n8,1.0,0,0,0,0,50\n", "/GRAV", "skew_ID", 50},
      {"*INITIAL_VELOCITY_NODE\n1,1.0,0,0,0,0,0,50\n", "/INIVEL", "Skew_id", 50},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.card);
    Model model(kShell + kElastic + one.card, {}, test::BlockDeckOfEachKind());
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    const std::vector<Target> made = model.All(one.made);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].Id(one.attribute), one.skew);
  }
  // Velocities of the nodes in the box: a clause of it.
  Model boxed(kShell + kElastic + "*INITIAL_VELOCITY\n0,0,50\n1.0,0,0\n", {},
              test::BlockDeckOfEachKind());
  boxed.Convert();
  EXPECT_THAT(boxed.Messages(), testing::IsEmpty());
  std::vector<IdList> boxes;
  for (const Target& set : boxed.All("/SET")) {
    if (set.Text(Maybe(At("KEY_type", 0))) == "BOX") boxes.push_back(set.Ids(At("ids", 0)));
  }
  EXPECT_THAT(boxes, testing::ElementsAre(IdList{50}));
}

// A system of the deck that is not converted is never the block deck's skew of its id: the support
// in it is told, and not made in that skew.
TEST(AbsentReferences, NeverTakeTheBlockDecksSkewForASystemOfTheDeckNotConverted) {
  Model model(kShell + kElastic +
                  "*DEFINE_COORDINATE_SYSTEM\n50,0,0,0,1,0,0\n2,0,0\n*BOUNDARY_SPC_NODE\n1,50,1\n",
              {}, test::BlockDeckOfEachKind());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(4, 46));
  EXPECT_THAT(model.All("/BCS"), testing::IsEmpty());
}

// A card may as well name a set, a part or a node of the block deck: its set 50 holds nodes 50 to
// 52 at z = 9. Each card makes what the same set or part of the deck would give it.
std::unique_ptr<Model> ConvertedBesideTheBlockDeck(const std::string& cards) {
  auto model = std::make_unique<Model>(
      kShell + kElastic + cards, std::map<std::string, std::string>{}, test::BlockDeckOfEachKind());
  model->Convert();
  return model;
}

TEST(AbsentReferences, AreNoneWhereAHistoryNamesASetOfTheBlockDeck) {
  // Named directly or in a local system.
  for (const char* history :
       {"*DATABASE_HISTORY_NODE_SET\n50\n", "*DATABASE_HISTORY_NODE_SET_LOCAL\n50,50\n"}) {
    SCOPED_TRACE(history);
    const auto model =
        ConvertedBesideTheBlockDeck(history + std::string("*DATABASE_NODOUT\n0.001\n"));
    EXPECT_THAT(model->MessageNumbers(), Each(22));
    ASSERT_EQ(model->All("/TH/NODE").size(), 1u);
    EXPECT_THAT(model->All("/TH/NODE")[0].Ids("elem_ID"), testing::ElementsAre(50, 51, 52));
  }
}

// The body's main node stands at the mean of the set's nodes.
TEST(AbsentReferences, AreNoneWhereARigidBodyNamesASetOfTheBlockDeck) {
  const auto model = ConvertedBesideTheBlockDeck("*CONSTRAINED_NODAL_RIGID_BODY\n7,0,50\n");
  EXPECT_THAT(model->MessageNumbers(), testing::IsEmpty());
  const Target body = model->Find("/RBODY", 7);
  ASSERT_TRUE(body);
  EXPECT_EQ(body.Id("grnd_ID"), 50u);
  const Triple main = body.Ref("node_ID").position();
  EXPECT_DOUBLE_EQ(main.x, 1.0 / 3);
  EXPECT_DOUBLE_EQ(main.y, 1.0 / 3);
  EXPECT_DOUBLE_EQ(main.z, 9);
}

TEST(AbsentReferences, AreNoneWhereAVelocityNamesASetOrNodesOfTheBlockDeck) {
  // Of the set's nodes, of the parts of a part set (STYP 1), of a node set (3).
  for (const char* velocity :
       {"*INITIAL_VELOCITY\n50\n1.0,0,0\n", "*INITIAL_VELOCITY_GENERATION\n50,1,1.0\n0,0,0,0,0,1\n",
        "*INITIAL_VELOCITY_GENERATION\n50,3,1.0\n0,0,0,0,0,1\n"}) {
    SCOPED_TRACE(velocity);
    const auto model = ConvertedBesideTheBlockDeck(velocity);
    EXPECT_THAT(model->MessageNumbers(), testing::IsEmpty());
    const std::vector<Target> made = model->All("/INIVEL");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].Id(made[0].keyword() == "/INIVEL/AXIS" ? "GRNOD_ID" : "Gnod_id"), 50u);
  }
  // A turn about the axis through two of its nodes (NX -999).
  const auto model =
      ConvertedBesideTheBlockDeck("*INITIAL_VELOCITY_GENERATION\n0,0,1.0\n0,0,0,-999,50,51\n");
  EXPECT_THAT(model->MessageNumbers(), testing::IsEmpty());
  ASSERT_EQ(model->All("/INIVEL/AXIS").size(), 1u);
  EXPECT_THAT(model->All("/INIVEL/AXIS")[0].Ref("inputsystem"),
              test::HasValues({{"Ox", 0}, {"Oy", 0}, {"Oz", 9}, {"X2", 1}, {"Y2", 0}, {"Z2", 0}}));
}

// Mass damping of the part; damping relative to it, which is no rigid body.
TEST(AbsentReferences, AreNoneWhereADampingNamesAPartOfTheBlockDeck) {
  const auto mass = ConvertedBesideTheBlockDeck("*DAMPING_PART_MASS\n50,8,1.0\n");
  EXPECT_THAT(mass->MessageNumbers(), testing::IsEmpty());
  ASSERT_EQ(mass->All("/DAMP").size(), 1u);
  EXPECT_THAT(GetSetPartIds(mass->conversion(), mass->All("/DAMP")[0].Ref("grnod_id")),
              testing::ElementsAre(50));
  const auto relative = ConvertedBesideTheBlockDeck("*DAMPING_RELATIVE\n0.1,8,50\n");
  EXPECT_THAT(relative->Messages(),
              testing::ElementsAre(Pair(80, HasSubstr("PIDRB names part 50, which is a part of "
                                                      "the block deck, and no rigid part"))));
}

// A set that adds or names the block deck's set holds it.
TEST(AbsentReferences, AreNoneWhereASetNamesASetOfTheBlockDeck) {
  for (const char* set :
       {"*SET_NODE_ADD\n7\n50\n", "*SET_PART_ADD\n7\n50\n", "*SET_NODE_GENERAL\n7\nSET,50\n"}) {
    SCOPED_TRACE(set);
    const auto model = ConvertedBesideTheBlockDeck(set);
    EXPECT_THAT(model->MessageNumbers(), testing::IsEmpty());
    const Target made = model->Find("/SET", 7);
    ASSERT_TRUE(made);
    EXPECT_EQ(made.Text(At("KEY_type", 0)), "SET");
    EXPECT_THAT(made.Ids(At("ids", 0)), testing::ElementsAre(50));
  }
}

// A set field may as well name a group of the block deck whose members are of the set's kind: the
// conversion writes a set as such a group, and the group shares the sets' ids.
TEST(AbsentReferences, AreNoneWhereASetFieldNamesAGroupOfTheBlockDeck) {
  std::string block = test::BlockDeckOfEachKind(
      "/GRNOD/NODE/60\nblock nodes\n        50        51\n"
      "/GRSHEL/SHEL/61\nblock shells\n         1\n");
  struct Case {
    std::string cards;
    std::string_view made;
    Key attribute;
    uint32_t id;
  };
  const Case cases[] = {
      {"*BOUNDARY_SPC_SET\n60,0,1,1,1\n", "/BCS", "grnod_ID", 60},
      {"*DEFINE_CURVE\n7\n0,0\n1,1\n*BOUNDARY_PRESCRIBED_MOTION_SET\n60,1,2,7\n", "/IMPDISP",
       "Gnod_id", 60},
      {"*SET_NODE_ADD\n70\n60\n", "/SET", At("ids", 0), 60},
      {"*CONSTRAINED_NODAL_RIGID_BODY\n8,0,60\n", "/RBODY", "grnd_ID", 60},
      {"*INITIAL_VELOCITY\n60\n1.0,0,0\n", "/INIVEL", "Gnod_id", 60},
      {"*DATABASE_HISTORY_NODE_SET\n60\n", "/TH/NODE", At("elem_ID", 1), 51},
      {"*CONSTRAINED_GENERALIZED_WELD_SPOT\n60\n0,0,1000.0,1000.0\n", "/RBODY", "grnd_ID", 60},
      {"*DEFINE_ELEMENT_DEATH_SHELL_SET\n61,0.5\n", "/ACTIV", "grshel_ID", 61},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.cards);
    Model model(kShell + kElastic + one.cards, {}, block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    // The block deck's own set 50 aside.
    std::vector<Target> made = model.All(one.made);
    std::erase_if(made, [](const Target& each) {
      return each.keyword() == "/SET/GENERAL" && each.id() == 50;
    });
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].Id(one.attribute), one.id);
    // A group of shells holds no triangles.
    if (one.made == "/ACTIV") {
      EXPECT_EQ(made[0].Id("grsh3n_ID"), 0u);
    }
  }
}

// A set of the deck of a block group's id or a block set's takes another id, as the group shares
// the sets' ids; the cards that name it take the deck's own.
TEST(AbsentReferences, GiveASetOfTheDeckNoIdOfAGroupOfTheBlockDeck) {
  const std::string block =
      test::BlockDeckOfEachKind("/GRNOD/NODE/60\nblock nodes\n        50        51\n");
  for (const uint32_t id : {60u, 50u}) {
    SCOPED_TRACE(id);
    Model model(kShell + kElastic + Printf("*SET_NODE_LIST\n%u\n1,2\n", id) +
                    Printf("*BOUNDARY_SPC_SET\n%u,0,1,1,1\n", id),
                {}, block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    const Target support = model.Find("/BCS", 1);
    ASSERT_TRUE(support);
    EXPECT_NE(support.Id("grnod_ID"), id);
    EXPECT_EQ(GetSetNodeIds(model.conversion(), support.Ref("grnod_ID")), (IdList{1, 2}));
    EXPECT_EQ(GetSetNodeIds(model.conversion(), model.Find(id == 60 ? "/GRNOD" : "/SET", id)),
              (id == 60 ? IdList{50, 51} : IdList{50, 51, 52}));
  }
}

// A group of the block deck that lists its elements gives them, less those it leaves out, to a
// history of an LS-DYNA set of the kind: shells and triangles for a shell set, bricks for a solid
// set, beams for a beam set, springs for a discrete set. Their nodes, and those of a group of
// trusses, go to a node history of a node group that names the element group.
TEST(AbsentReferences, TakeTheElementsThatAGroupOfTheBlockDeckLists) {
  std::string block = test::BlockDeckOfEachKind(
      "/NODE\n53,0,0,10\n54,1,0,10\n55,1,1,10\n56,0,1,10\n57,1,1,9\n"
      "/SHELL/50\n81,50,51,57,52\n82,53,54,55,56\n83,50,51,54,53\n"
      "/SH3N/50\n84,50,51,53\n85,54,55,56\n86,50,52,53\n"
      "/BRICK/50\n87,50,51,57,52,53,54,55,56\n88,50,51,57,52,53,54,55,56\n"
      "89,50,51,57,52,53,54,55,56\n"
      "/BEAM/50\n90,50,51,53\n91,53,54,50\n92,50,57,51\n"
      "/SPRING/50\n93,50,51\n94,53,54\n95,50,57\n"
      "/TRUSS/50\n96,50,51\n97,53,54\n98,50,57\n"
      "/GRSHEL/SHEL/61\nshells\n81,82,83,-83\n/GRSH3N/SH3N/62\ntriangles\n84,85,86,-86\n"
      "/GRBRIC/BRIC/63\nbricks\n87,88,89,-89\n/GRBEAM/BEAM/64\nbeams\n90,91,92,-92\n"
      "/GRSPRI/SPRI/65\nsprings\n93,94,95,-95\n/GRTRUS/TRUS/66\ntrusses\n96,97,98,-98\n"
      "/GRSH3N/GENE/67\ntriangles by ranges\n84,85\n/GRSPRI/GENE/68\nsprings by ranges\n"
      "93,94\n");
  const struct {
    const char* cards;
    std::string_view history;
    std::vector<uint32_t> elements;
  } kCases[] = {
      {"*DATABASE_HISTORY_SHELL_SET\n61\n", "/TH/SHEL", {81, 82}},
      {"*DATABASE_HISTORY_SHELL_SET\n62\n", "/TH/SH3N", {84, 85}},
      {"*DATABASE_HISTORY_SOLID_SET\n63\n", "/TH/BRIC", {87, 88}},
      {"*DATABASE_HISTORY_BEAM_SET\n64\n", "/TH/BEAM", {90, 91}},
      {"*DATABASE_HISTORY_DISCRETE_SET\n65\n", "/TH/SPRING", {93, 94}},
      // An LS-DYNA beam is a beam, a truss or a spring of the block model: a beam set may be a
      // group of any of them, by itself or in a set of sets.
      {"*DATABASE_HISTORY_BEAM_SET\n66\n", "/TH/TRUSS", {96, 97}},
      {"*DATABASE_HISTORY_BEAM_SET\n65\n", "/TH/SPRING", {93, 94}},
      {"*SET_BEAM_GENERAL\n70\nSET,66\n*DATABASE_HISTORY_BEAM_SET\n70\n", "/TH/TRUSS", {96, 97}},
  };
  for (const auto& [cards, history, elements] : kCases) {
    SCOPED_TRACE(cards);
    Model model(kShell + kElastic + cards, {}, block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    const std::vector<Target> made = model.All(history);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_THAT(made[0].Ids("elem_ID"), testing::ElementsAreArray(elements));
  }
  // A node history of a node group that names the element group: the nodes of the elements that
  // it lists, not those of the one it leaves out, which alone has node 57 (of the line elements)
  // or node 52 (of the triangles).
  const std::vector<uint32_t> all = {50, 51, 52, 53, 54, 55, 56, 57}, ends = {50, 51, 53, 54};
  const struct {
    uint32_t group;
    const char* form;
    std::vector<uint32_t> nodes;
  } kNodeGroups[] = {{61, "GRSHEL", all},
                     {62, "GRSH3N", {50, 51, 53, 54, 55, 56}},
                     {63, "GRBRIC", all},
                     {64, "GRBEAM", ends},
                     {65, "GRSPRI", ends},
                     {66, "GRTRUS", ends},
                     {67, "GRSH3N", {50, 51, 53, 54, 55, 56}},
                     {68, "GRSPRI", ends}};
  for (const auto& [group, form, nodes] : kNodeGroups) {
    SCOPED_TRACE(form);
    std::string of_nodes = block;
    of_nodes.insert(of_nodes.rfind("/END"), Printf("/GRNOD/%s/71\nnodes\n%u\n", form, group));
    Model model(kShell + kElastic + "*DATABASE_HISTORY_NODE_SET\n71\n*DATABASE_NODOUT\n0.001\n", {},
                of_nodes);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    ASSERT_EQ(model.All("/TH/NODE").size(), 1u);
    EXPECT_THAT(model.All("/TH/NODE")[0].Ids("elem_ID"), testing::ElementsAreArray(nodes));
  }
}

// A beam set that is a group of trusses or springs of the block deck goes to the field of its kind
// where the card has one (an element death, a set cross-section), and is told where the card takes
// beams alone (an axial preload), which is converted without it. A group of beams goes where it
// did, and a set cross-section names a group of the block deck itself, not a set of its id.
TEST(AbsentReferences, PutABeamSetOfTrussesOrSpringsWhereItsKindGoes) {
  std::string block = test::BlockDeckOfEachKind(
      "/NODE\n53,0,0,10\n54,1,0,10\n/BEAM/50\n90,50,51,53\n/SPRING/50\n93,50,51\n"
      "/TRUSS/50\n96,53,54\n/GRBEAM/BEAM/64\nbeams\n90\n/GRSPRI/SPRI/65\nsprings\n93\n"
      "/GRTRUS/TRUS/66\ntrusses\n96\n/SHELL/50\n97,50,51,54,53\n/SH3N/50\n98,50,51,53\n"
      "/GRSHEL/SHEL/67\nshells\n97\n/GRSH3N/SH3N/68\ntriangles\n98\n");
  const struct {
    uint32_t set;
    const char* field;
  } kGroups[] = {{64, "grbeam_ID"}, {65, "grspri_ID"}, {66, "grtrus_ID"}};
  for (const auto& [set, field] : kGroups) {
    SCOPED_TRACE(field);
    Model model(kShell + kElastic + Printf("*DEFINE_ELEMENT_DEATH_BEAM_SET\n%u,1.0\n", set), {},
                block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    const std::vector<Target> made = model.All("/ACTIV");
    ASSERT_EQ(made.size(), 1u);
    for (const char* each : {"grbeam_ID", "grspri_ID", "grtrus_ID"})
      EXPECT_EQ(made[0].Id(each), std::string_view(each) == field ? set : 0u) << each;
  }
  // A shell set of the block deck's triangles dies as triangles.
  for (const auto& [set, field] : {std::pair(67u, "grshel_ID"), {68u, "grsh3n_ID"}}) {
    SCOPED_TRACE(field);
    Model model(kShell + kElastic + Printf("*DEFINE_ELEMENT_DEATH_SHELL_SET\n%u,1.0\n", set), {},
                block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    const std::vector<Target> made = model.All("/ACTIV");
    ASSERT_EQ(made.size(), 1u);
    for (const char* each : {"grshel_ID", "grsh3n_ID"})
      EXPECT_EQ(made[0].Id(each), std::string_view(each) == field ? set : 0u) << each;
  }
  const struct {
    uint32_t set;
    const char* field;
    const char* before;  // The fields before BSID, or before SSID for shells.
  } kSections[] = {{64, "grbeam_ID", ",,"},
                   {65, "grsprg_ID", ",,"},
                   {66, "grtrus_ID", ",,"},
                   {67, "grshel_ID", ",,,"},
                   {68, "grtria_ID", ",,,"}};
  for (const auto& [set, field, before] : kSections) {
    SCOPED_TRACE(field);
    Model model(kShell + kElastic + "*SET_NODE_LIST\n1\n1,2,3\n" +
                    Printf("*DATABASE_CROSS_SECTION_SET\n1%s%u\n", before, set),
                {}, block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    const std::vector<Target> made = model.All("/SECT");
    ASSERT_EQ(made.size(), 1u);
    for (const char* each : {"grbeam_ID", "grsprg_ID", "grtrus_ID", "grshel_ID", "grtria_ID"}) {
      const Target group = made[0].Ref(each);
      EXPECT_EQ(group.id(), std::string_view(each) == field ? set : 0u) << each;
      if (group) {
        EXPECT_TRUE(group.keyword().starts_with("/GR")) << group.keyword();
      }
    }
  }
  for (const uint32_t set : {64u, 66u}) {
    SCOPED_TRACE(set);
    Model model(kShell + kElastic +
                    Printf("*INITIAL_AXIAL_FORCE_BEAM\n%u,1\n*DEFINE_CURVE\n1\n0,0\n1,1\n", set),
                {}, block);
    model.Convert();
    const std::vector<Target> made = model.All("/PRELOAD/AXIAL");
    ASSERT_EQ(made.size(), 1u);
    if (set == 64) {
      EXPECT_THAT(model.Messages(), testing::IsEmpty());
      EXPECT_EQ(made[0].Id("set_id"), 64u);
    } else {
      EXPECT_THAT(model.Messages(), testing::ElementsAre(testing::Pair(
                                        287, testing::AllOf(testing::HasSubstr("BSID"),
                                                            testing::HasSubstr("beam set 66"),
                                                            testing::HasSubstr("/GRTRUS")))));
      EXPECT_EQ(made[0].Id("set_id"), 0u);
    }
  }
}

// A group of the block deck that gives its nodes by ranges, parts, elements or other groups is
// expanded where a card needs the nodes themselves; one that gives them by a box is told at the
// card, with what the card lacks.
TEST(AbsentReferences, ListTheNodesOfAGroupOfTheBlockDeckOrTellWhy) {
  std::string block = test::BlockDeckOfEachKind(
      "/GRNOD/GENE/61\nranges\n        50        51\n"
      "/GRNOD/PART/62\nof a part\n         1\n"
      "/GRNOD/BOX/63\nin a box\n        50\n"
      "/GRNOD/GRNOD/64\nof groups\n        61\n"
      "/GRSHEL/PART/65\nshells of a part\n         1\n"
      "/GRNOD/GRSHEL/66\nof shells\n        68\n"
      "/GRNOD/GRSHEL/67\nof shells of a part\n        65\n"
      "/GRSHEL/BOX/68\nshells in a box\n        50\n"
      "/GRNOD/GRNOD/69\nranges and a box\n        61        63\n"
      "/GRSHEL/GENE/58\nranges of shells\n         1         1\n"
      "/GRNOD/GRSHEL/59\nof ranges of shells\n        58\n");
  // A rigid body's main node at the mean of the nodes.
  const struct {
    uint32_t group;
    Triple main;
  } kBodies[] = {{61, {0.5, 0, 9}},   {62, {0.5, 0.5, 0}}, {64, {0.5, 0, 9}},
                 {67, {0.5, 0.5, 0}}, {70, {0.5, 0, 9}},   {59, {0.5, 0.5, 0}}};
  for (const auto& [group, main] : kBodies) {
    SCOPED_TRACE(group);
    // Set 70 adds group 61.
    Model model(kShell + kElastic + "*SET_NODE_ADD\n70\n61\n" +
                    Printf("*CONSTRAINED_NODAL_RIGID_BODY\n8,0,%u\n", group),
                {}, block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    const Target body = model.Find("/RBODY", 8);
    ASSERT_TRUE(body);
    EXPECT_EQ(body.Ref("node_ID").position(), main);
  }
  // A node history's list, and a nodal force group's.
  for (const char* output : {"*DATABASE_HISTORY_NODE_SET\n61\n*DATABASE_NODOUT\n0.001\n",
                             "*DATABASE_NODAL_FORCE_GROUP\n61\n*DATABASE_NODFOR\n0.001\n"}) {
    SCOPED_TRACE(output);
    Model history(kShell + kElastic + output, {}, block);
    history.Convert();
    EXPECT_THAT(history.Messages(), testing::IsEmpty());
    ASSERT_EQ(history.All("/TH/NODE").size(), 1u);
    EXPECT_THAT(history.All("/TH/NODE")[0].Ids("elem_ID"), testing::ElementsAre(50, 51));
  }
  // A box, which the solver alone resolves, and a group of the shells in a box.
  Model boxed(kShell + kElastic + "*CONSTRAINED_NODAL_RIGID_BODY\n8,0,63\n" +
                  "*DATABASE_HISTORY_NODE_SET\n66\n*DATABASE_NODOUT\n0.001\n"
                  "*DATABASE_NODAL_FORCE_GROUP\n66\n*DATABASE_NODFOR\n0.001\n",
              {}, block);
  boxed.Convert();
  EXPECT_THAT(
      boxed.Messages(),
      testing::IsSupersetOf(
          {Pair(224, HasSubstr("*CONSTRAINED_NODAL_RIGID_BODY 8: NSID names /GRNOD/BOX 63 of the "
                               "block deck, whose nodes the conversion cannot list, since it or a "
                               "group that it names gives them by a box; the body carries none of "
                               "them")),
           Pair(226, HasSubstr("names /GRNOD/GRSHEL 66 of the block deck, whose nodes the "
                               "conversion cannot list, since it or a group that it names gives "
                               "them by a box; the history lists none of them")),
           Pair(226, HasSubstr("*DATABASE_NODAL_FORCE_GROUP: NSID names /GRNOD/GRSHEL 66 of the "
                               "block deck, whose nodes the conversion cannot list, since it or a "
                               "group that it names gives them by a box; the output lists none of "
                               "them"))}));
  // A support and a motion beside a rigid body list the group's nodes in its place: those of its
  // box are told.
  Model beside(kShell + kElastic + "*CONSTRAINED_NODAL_RIGID_BODY\n8,0,61\n" +
                   "*BOUNDARY_SPC_SET\n69,0,1,1,1\n*BOUNDARY_PRESCRIBED_MOTION_SET\n69,5,2,8\n",
               {}, block);
  beside.Convert();
  EXPECT_THAT(beside.Messages(),
              testing::UnorderedElementsAre(
                  Pair(224, HasSubstr("*BOUNDARY_SPC_SET: NSID names /GRNOD/GRNOD 69 of the block "
                                      "deck, whose nodes the conversion cannot list, since it or a "
                                      "group that it names gives them by a box; the boundary "
                                      "condition takes none of them")),
                  Pair(224, HasSubstr("*BOUNDARY_PRESCRIBED_MOTION_SET: NSID names /GRNOD/GRNOD 69 "
                                      "of the block deck, whose nodes the conversion cannot list, "
                                      "since it or a group that it names gives them by a box; the "
                                      "motion takes none of them"))));
  EXPECT_EQ(beside.All("/BCS").size(), 1u);
  EXPECT_EQ(beside.All("/IMPDISP").size(), 1u);
}

// A node set of the parts of a part set gives the nodes of the parts that a block group of parts
// holds, in each of its forms: ranges of ids, other groups, or a list.
TEST(AbsentReferences, ListTheNodesOfThePartsOfABlockGroupOfParts) {
  const std::string block = test::BlockDeckOfEachKind(
      "/GRPART/GENE/80\nranges\n         1         1\n"
      "/GRPART/GRPART/81\nof groups\n        80\n"
      "/GRPART/PART/82\nlisted\n         1\n");
  for (const uint32_t group : {80u, 81u, 82u}) {
    SCOPED_TRACE(group);
    Model model(kShell + kElastic + Printf("*SET_PART_ADD\n8\n%u\n", group) +
                    "*SET_NODE_GENERAL\n7\nSET_PART,8\n"
                    "*DATABASE_HISTORY_NODE_SET\n7\n*DATABASE_NODOUT\n0.001\n",
                {}, block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    ASSERT_EQ(model.All("/TH/NODE").size(), 1u);
    EXPECT_THAT(model.All("/TH/NODE")[0].Ids("elem_ID"), testing::ElementsAre(1, 2, 3, 4));
  }
}

// A card that adds a node to the nodes of a block group or set takes a set of its own: the group
// or set, which other cards may name, keeps its members.
TEST(AbsentReferences, LeaveAGroupOfTheBlockDeckAsItIsWhereACardAddsToIt) {
  std::string block =
      test::BlockDeckOfEachKind("/GRNOD/NODE/60\nblock nodes\n        50        51\n");
  const struct {
    std::string_view keyword;
    uint32_t id;
    IdList members;
  } cases[] = {{"/GRNOD/NODE", 60, {50, 51}}, {"/SET/GENERAL", 50, {50, 51, 52}}};
  for (const auto& [keyword, id, members] : cases) {
    SCOPED_TRACE(keyword);
    // PNODE 1 lies outside the group, and the body carries it too.
    Model model(kShell + kElastic + Printf("*CONSTRAINED_NODAL_RIGID_BODY\n8,0,%u,1\n", id) +
                    Printf("*DATABASE_HISTORY_NODE_SET\n%u\n*DATABASE_NODOUT\n0.001\n", id),
                {}, block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    const Target group = model.Find(keyword, id);
    EXPECT_EQ(GetSetNodeIds(model.conversion(), group), members);
    const Target body = model.Find("/RBODY", 8);
    ASSERT_TRUE(body);
    EXPECT_NE(body.Id("grnd_ID"), id);
    IdList carried = members;
    carried.insert(carried.begin(), 1);
    EXPECT_EQ(GetSetNodeIds(model.conversion(), body.Ref("grnd_ID")), carried);
    // A history of the group lists its own nodes.
    ASSERT_EQ(model.All("/TH/NODE").size(), 1u);
    EXPECT_EQ(model.All("/TH/NODE")[0].Ids("elem_ID"), members);
    // An initial velocity of the set moves the body by its main node, which its own set holds.
    Model moved(kShell + kElastic + Printf("*CONSTRAINED_NODAL_RIGID_BODY\n8,0,%u\n", id) +
                    Printf("*INITIAL_VELOCITY\n%u\n1.0,0,0\n", id),
                {}, block);
    moved.Convert();
    EXPECT_EQ(GetSetNodeIds(moved.conversion(), moved.Find(keyword, id)), members);
    ASSERT_EQ(moved.All("/INIVEL/TRA").size(), 1u);
    EXPECT_NE(moved.All("/INIVEL/TRA")[0].Id("Gnod_id"), id);
  }
}

// A part set field may name a group of parts of the block deck of any form: its parts are taken,
// those of its ranges, of its subsets and of the groups that it names; one of a box is told at the
// card, an error where the model loses the parts, a warning where an output lists fewer.
TEST(AbsentReferences, TakeThePartsOfAGroupOfTheBlockDeckOrTellWhy) {
  const std::string rigid =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "9,0,0,2\n10,1,0,2\n11,1,1,2\n12,0,1,2\n*PART\nmain\n1,1,1\n*PART\nsecond\n2,1,1\n"
      "*PART\nthird\n3,1,1\n*SECTION_SHELL\n1,16\n1.0\n*MAT_RIGID\n1,7.8e-9,210000,0.3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,5,6,7,8\n3,3,9,10,11,12\n*CONTROL_UNITS\nmm,ms,kg\n";
  std::string block = test::BlockDeckOfEachKind(
      "/PART/51\nin a subset\n         0         0        81\n"
      "/SUBSET/80\nblock assembly\n        81\n/SUBSET/81\nblock sub-assembly\n"
      "/GRPART/PART/70\nlisted\n         2         3        -3\n"
      "/GRPART/GENE/71\nranges\n         2         3\n"
      "/GRPART/GRPART/72\nof groups\n        71       -70\n"
      "/GRPART/SUBSET/73\nof subsets\n        80\n"
      "/GRPART/BOX/74\nin a box\n        50\n"
      "/GRPART/GRPART/75\nof the box\n        74\n");
  const struct {
    uint32_t group;
    std::vector<uint32_t> parts;
  } kGroups[] = {{70, {2}}, {71, {2, 3}}, {72, {3}}, {73, {51}}};
  for (const auto& [group, parts] : kGroups) {
    SCOPED_TRACE(group);
    Model model(rigid + Printf("*INTERFACE_SPRINGBACK_LSDYNA\n%u\n", group), {}, block);
    model.Convert();
    EXPECT_THAT(model.Messages(), testing::IsEmpty());
    const std::vector<Target> states = model.All("/STATE/DT");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].Ids("ids"), parts);
  }
  // The rigid bodies of a group's parts join the main body.
  Model merged(rigid + "*CONSTRAINED_RIGID_BODIES_SET\n1,71\n", {}, block);
  merged.Convert();
  EXPECT_THAT(merged.Messages(), testing::IsEmpty());
  ASSERT_EQ(merged.All("/MERGE/RBODY").size(), 1u);
  EXPECT_EQ(merged.All("/MERGE/RBODY")[0].Count("NB_SUBOBJVE"), 2u);

  // A group of a box is told as a box, once: the message of a group that cannot be listed would
  // give the same cause again.
  Model boxed(rigid + "*INTERFACE_SPRINGBACK_LSDYNA\n74\n*CONSTRAINED_RIGID_BODIES_SET\n1,74\n", {},
              block);
  boxed.Convert();
  EXPECT_THAT(boxed.Messages(),
              testing::IsSupersetOf(
                  {Pair(132, HasSubstr("*CONSTRAINED_RIGID_BODIES_SET names /GRPART/BOX 74, which "
                                       "selects by boxes: what lies in them is known to the solver "
                                       "alone, and the rigid body takes none of it")),
                   Pair(130, HasSubstr("*INTERFACE_SPRINGBACK_LSDYNA names /GRPART/BOX 74, which "
                                       "selects by boxes: what lies in them is known to the solver "
                                       "alone, and the output lists none of it"))}));
  // The body joins nothing of the box, which 200132 says: a set that holds no rigid part would be
  // untrue, and the cause told twice.
  EXPECT_THAT(boxed.MessageNumbers(),
              Not(testing::AnyOf(Contains(245), Contains(246), Contains(6), Contains(81))));
  // A group that holds the group of a box is not itself of a box: it is told as a group whose
  // parts cannot be listed.
  Model holding_box(
      rigid + "*INTERFACE_SPRINGBACK_LSDYNA\n75\n*CONSTRAINED_RIGID_BODIES_SET\n" + "1,75\n", {},
      block);
  holding_box.Convert();
  EXPECT_THAT(
      holding_box.Messages(),
      testing::IsSupersetOf(
          {Pair(245, HasSubstr("*CONSTRAINED_RIGID_BODIES_SET: PIDC names /GRPART/GRPART 75 "
                               "of the block deck, whose parts the conversion cannot "
                               "list, since it or a group that it names gives them by a "
                               "box; the rigid body takes none of them")),
           Pair(246, HasSubstr("*INTERFACE_SPRINGBACK_LSDYNA: PSID names /GRPART/GRPART 75 "
                               "of the block deck, whose parts the conversion cannot "
                               "list, since it or a group that it names gives them by a "
                               "box; the output lists none of them"))}));
  EXPECT_THAT(holding_box.MessageNumbers(), Not(testing::AnyOf(Contains(6), Contains(81))));
}

// A shell history of a group of the block deck that gives its shells by subsets or sub-models,
// which the solver alone resolves, is told, as a node history of such a group is: the history
// lists none of them.
TEST(AbsentReferences, TellAHistoryOfAGroupWhoseElementsTheConversionCannotList) {
  const std::string block = test::BlockDeckOfEachKind(
      "/SUBSET/90\nassembly\n/GRSHEL/SUBSET/67\nshells of subsets\n        90\n"
      "/GRSHEL/SUBMODEL/63\nshells of sub-models\n/GRSHEL/SHEL/64\nlisted\n         1\n"
      "/GRSHEL/GRSHEL/66\nlisted and of subsets\n        64        67\n");
  Model model(kShell + kElastic + "*DATABASE_HISTORY_SHELL_SET\n67,63,66\n", {}, block);
  model.Convert();
  const auto told = [](const char* group, const char* how) {
    return Pair(270, HasSubstr(Printf("*DATABASE_HISTORY_SHELL_SET: ID1..ID8 names %s of the block "
                                      "deck, whose elements the conversion cannot list, since it "
                                      "or a group that it names gives them by %s; the history "
                                      "lists none of them",
                                      group, how)));
  };
  EXPECT_THAT(model.Messages(),
              testing::UnorderedElementsAre(told("/GRSHEL/SUBSET 67", "subsets"),
                                            told("/GRSHEL/SUBMODEL 63", "sub-models"),
                                            told("/GRSHEL/GRSHEL 66", "subsets")));
  // The shell that the groups list is in the history all the same.
  ASSERT_EQ(model.All("/TH/SHEL").size(), 1u);
  EXPECT_THAT(model.All("/TH/SHEL")[0].Ids("elem_ID"), testing::ElementsAre(1));
}

// A group that names groups and leaves out one that a group it names holds gives the members of
// the first less those of the one left out: meeting a group twice, beside itself, is no loop. So
// for nodes, shells and parts alike.
TEST(AbsentReferences, LeaveOutOfAGroupTheMembersOfAGroupThatItsGroupsHold) {
  const std::string two_shells =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,2,0,0\n6,2,1,0\n*PART\nfirst\n1,1,1\n"
      "*PART\nsecond\n2,1,1\n*SECTION_SHELL\n1,16\n1.0\n*ELEMENT_SHELL\n1,1,1,2,3,4\n"
      "2,2,2,5,6,3\n*CONTROL_UNITS\nmm,ms,kg\n";
  std::string block = test::BlockDeckOfEachKind(
      "/GRNOD/NODE/60\nfirst\n        50\n/GRNOD/NODE/61\nsecond\n        51\n"
      "/GRNOD/GRNOD/62\nboth\n        60        61\n"
      "/GRNOD/GRNOD/63\nboth less the first\n        62       -60\n"
      "/GRSHEL/SHEL/64\nfirst\n         1\n/GRSHEL/PART/65\nof the second part\n"
      "         2\n/GRSHEL/GRSHEL/66\nboth\n        64        65\n"
      "/GRSHEL/GRSHEL/67\nboth less the first\n        66       -64\n"
      "/GRPART/PART/70\nfirst\n         1\n/GRPART/GENE/71\nboth\n         1         2\n"
      "/GRPART/GRPART/72\nfirst and both\n        70        71\n"
      "/GRPART/GRPART/73\nall less the first\n        72       -70\n");
  Model model(two_shells + kElastic +
                  "*DATABASE_HISTORY_NODE_SET\n63\n*DATABASE_HISTORY_SHELL_SET\n67\n"
                  "*INTERFACE_SPRINGBACK_LSDYNA\n73\n",
              {}, block);
  model.Convert();
  EXPECT_THAT(model.Messages(), testing::IsEmpty());
  ASSERT_EQ(model.All("/TH/NODE").size(), 1u);
  EXPECT_THAT(model.All("/TH/NODE")[0].Ids("elem_ID"), testing::ElementsAre(51));
  ASSERT_EQ(model.All("/TH/SHEL").size(), 1u);
  EXPECT_THAT(model.All("/TH/SHEL")[0].Ids("elem_ID"), testing::ElementsAre(2));
  ASSERT_EQ(model.All("/STATE/DT").size(), 1u);
  EXPECT_THAT(model.All("/STATE/DT")[0].Ids("ids"), testing::ElementsAre(2));
}

// Where a card takes the place of a node, the node may be one of the block deck.
TEST(AbsentReferences, AreNoneWhereAPositionIsThatOfANodeOfTheBlockDeck) {
  // A rigid part's centre of mass at NODEID.
  {
    const auto model = ConvertedBesideTheBlockDeck(
        "*MAT_RIGID\n7,1,210,.3\n*PART_INERTIA\nhub\n3,1,7\n0.5,0.5,2.0,4.0,0,50\n"
        "1,0,0,2,0,3\n0,0,0,0,0,0\n*ELEMENT_SHELL\n3,3,1,2,3,4\n");
    EXPECT_THAT(model->MessageNumbers(), testing::IsEmpty());
    const std::vector<Target> bodies = model->All("/RBODY");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].Ref("node_ID").position(), Triple(0, 0, 9));
  }
  // An airbag's reference geometry scaled about NID0: z by 2 about z = 9.
  {
    const auto model = ConvertedBesideTheBlockDeck(
        "*AIRBAG_REFERENCE_GEOMETRY_ID\n4,1,1,2,50\n1,1.0,0,0\n2,2.0,0,0\n3,2.0,1.0,0\n"
        "4,1.0,1.0,0\n");
    const std::vector<Target> references = model->All("/XREF");
    ASSERT_EQ(references.size(), 1u);
    EXPECT_DOUBLE_EQ(references[0].Real(At("globalz", 0)), -9);
  }
  // A seat belt's edge along the set's first two nodes.
  {
    const auto model = ConvertedBesideTheBlockDeck(
        "*PART\nbelt\n2,2,2\n*SECTION_SHELL_TITLE\nbelt\n2,16\n0.9,,,,,,,50\n"
        "*MAT_SEATBELT\n2,0.1\n*ELEMENT_SHELL\n2,2,1,2,3,4\n");
    EXPECT_THAT(model->ToldFields(), Not(Contains("EDGSET")));
    EXPECT_THAT(model->Find("/PART", 2).Ref("prop_ID").Ref("SKEW_CSID"),
                test::HasValues({{"N1", 50}, {"N2", 51}}));
  }
  // A joint's pair whose nodes stand apart is told, the block deck's node too.
  {
    const auto model =
        ConvertedBesideTheBlockDeck("*NODE\n5,0,0,0\n*CONSTRAINED_JOINT_REVOLUTE\n1,5,3,50\n");
    EXPECT_THAT(model->Messages(), testing::ElementsAre(Pair(50, HasSubstr("node 50 (N4) lies"))));
  }
}

// A card that acts on a rigid body may name a part of the block deck, which is none: it is told
// as such, and not as a part that does not exist.
TEST(AbsentReferences, AreNoneWhereARigidBodyIsAPartOfTheBlockDeck) {
  for (const char* card :
       {"*BOUNDARY_PRESCRIBED_MOTION_RIGID\n50,1,0,8,1.0\n", "*LOAD_RIGID_BODY\n50,1,8,1.0\n",
        "*INITIAL_VELOCITY_RIGID_BODY\n50,1.0\n"}) {
    SCOPED_TRACE(card);
    const auto model = ConvertedBesideTheBlockDeck(card);
    EXPECT_THAT(model->Messages(),
                testing::ElementsAre(Pair(4, HasSubstr("PID names part 50, which is"))));
  }
}

// Where a card's curve is not referred to but its points are taken, a function of the block deck,
// from (0, 0) to (1, 1), gives them too.
TEST(AbsentReferences, AreNoneWhereTheBlockDeckGivesTheCurveWhosePointsAreTaken) {
  // An airbag's pressure.
  {
    const auto model =
        ConvertedBesideTheBlockDeck("*SET_PART_LIST\n5\n1\n*AIRBAG_LOAD_CURVE\n5,1\n0,50\n");
    EXPECT_THAT(model->MessageNumbers(), testing::IsEmpty());
    const std::vector<Target> bags = model->All("/MONVOL/PRES");
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_THAT(bags[0].Ref("fct_ID").Reals("points"), testing::ElementsAre(-1, 0, 0, 0, 1, 1));
  }
  // A simple airbag's vent of an area curve, shifted by the ambient pressure, and its outflow.
  {
    const auto model = ConvertedBesideTheBlockDeck(
        "*SET_PART_LIST\n5\n1\n*AIRBAG_SIMPLE_AIRBAG_MODEL\n5,1\n"
        "1000,1400,300,8,1,-50,1e5,1e-9\n50\n");
    EXPECT_THAT(model->MessageNumbers(), testing::IsEmpty());
    const std::vector<Target> bags = model->All("/MONVOL/AIRBAG1");
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_EQ(bags[0].Count("Nvent"), 2u);
    for (const char* vent : {"fct_IDP", "fct_IDvvh"}) {
      SCOPED_TRACE(vent);
      const Target function = bags[0].Ref(At(vent, vent == std::string("fct_IDP") ? 0 : 1));
      EXPECT_THAT(function.Reals("points"), testing::ElementsAre(0, 0, 1, 1));
    }
  }
  // The bounds of the time step.
  {
    const auto model = ConvertedBesideTheBlockDeck("*CONTROL_TIMESTEP\n0,0.9,0,0,0,50\n");
    // Only that the bound changes in time, which the one largest step of /DTIX cannot follow.
    EXPECT_THAT(model->MessageNumbers(), testing::ElementsAre(298));
    const std::vector<Target> bounds = model->All("/DTIX");
    ASSERT_EQ(bounds.size(), 1u);
    EXPECT_THAT(bounds[0], test::HasValues({{"ENG_DTIX_tIni", 0}, {"ENG_DTIX_tMax", 1}}));
  }
}

TEST(AbsentReferences, AreNotToldAgainNorWhereTheModelHasThem) {
  // The converter tells the missing yield curve itself, with its id.
  Model own(kShell +
            "*MAT_PIECEWISE_LINEAR_PLASTICITY\n1,7.8e-9,210000,0.3,200,1000\n"
            "0,0,99\n0,0.1\n200,300\n");
  own.Convert();
  EXPECT_THAT(own.Messages(), Contains(Pair(105, HasSubstr("names curve 99"))));
  EXPECT_THAT(own.Messages(), Each(Pair(Not(185), testing::_)));

  // A curve and a set that the deck has.
  Model whole(kShell + kElastic + "*SET_PART_LIST\n5\n1\n*DAMPING_RELATIVE\n0.1,8,1,5\n" +
              "*LOAD_BODY_Z\n8,1.0,8\n");
  whole.Convert();
  EXPECT_THAT(whole.Messages(), Each(Pair(Not(185), testing::_)));
}

}  // namespace
}  // namespace quarion::sdiD2Q
