#include <map>
#include <random>

#include "convert/core/geometry.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "convert/loads/load_decks.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValue;
using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr double kUnbounded = 1e20;

const std::string kNodeSet = "*SET_NODE_LIST\n3\n1,2\n";

TEST(PlanarWalls, TellFrictionFromSlidingByTheirFricCode) {
  struct Case {
    double fric;
    int slide;
    bool has_coefficient;
    /// Whether the welding of FRIC 2, which a sliding wall has not, is told.
    bool told = false;
  };
  const Case codes[] = {Case{0, 0, false}, Case{2, 0, false, true}, Case{1, 1, false},
                        Case{3, 1, false}, Case{0.25, 2, true},     Case{-1, 2, true}};
  // Each wall of a deck of them all takes its own code.
  std::string walls;
  for (size_t at = 0; at < std::size(codes); ++at)
    walls += Printf("*RIGIDWALL_PLANAR_ID\n%zu\n0\n0,0,0,0,0,1,%g\n", at + 1, codes[at].fric);
  Model all(Nodes(2) + walls);
  all.Convert();
  for (size_t at = 0; at < std::size(codes); ++at) {
    SCOPED_TRACE(at + 1);
    const Target wall = all.Find("/RWALL/PLANE", static_cast<uint32_t>(at + 1));
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall.Int("Slide"), codes[at].slide);
    EXPECT_EQ(HasValue(wall, "fric"), codes[at].has_coefficient);
    if (codes[at].has_coefficient) {
      EXPECT_EQ(wall.Real("fric"), codes[at].fric);
    }
  }
  for (const Case& code : codes) {
    SCOPED_TRACE(code.fric);
    Model model(Nodes(2) + Printf("*RIGIDWALL_PLANAR_ID\n4,floor\n0\n0,0,0,0,0,1,%g\n", code.fric));
    model.Convert();
    EXPECT_EQ(model.MessageNumbers(),
              code.told ? std::vector<uint32_t>{50} : std::vector<uint32_t>{});
    const Target wall = model.Find("/RWALL/PLANE", 4);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall.title(), "floor");
    EXPECT_EQ(wall.Int("Slide"), code.slide);
    EXPECT_EQ(HasValue(wall, "fric"), code.has_coefficient);
    if (code.has_coefficient) {
      EXPECT_EQ(wall.Real("fric"), code.fric);
    }
  }
}

TEST(PlanarWalls, StopTheirSetWithinTheOffsetOrEveryNode) {
  Model model(Nodes(3) + kNodeSet +
              "*RIGIDWALL_PLANAR_ID\n1\n3,0,0,0.0\n1,2,3,1,2,4\n"
              "*RIGIDWALL_PLANAR_ID\n2\n0,3,0,5.0\n0,0,0,0,0,1\n");
  model.Convert();
  const Target with_set = model.Find("/RWALL/PLANE", 1);
  const Target converted_set = with_set.Ref("grnd_ID1");
  ASSERT_TRUE(converted_set);
  EXPECT_EQ(model.ConvertedFrom("*SET_NODE", 3).id(), converted_set.id());
  EXPECT_THAT(
      with_set,
      HasValues({{"d", 0}, {"XM", 1}, {"YM", 2}, {"ZM", 3}, {"XM1", 1}, {"YM1", 2}, {"ZM1", 4}}));
  EXPECT_FALSE(HasValue(with_set, "grnd_ID2"));
  // Without a set every node is stopped, however far: the offset is told as not converted.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(22));
  EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr("the field OFFSET is not converted"));
  const Target without = model.Find("/RWALL/PLANE", 2);
  EXPECT_THAT(without, HasValues({{"d", kUnbounded}}));
  EXPECT_FALSE(HasValue(without, "grnd_ID1"));
  EXPECT_EQ(without.Ref("grnd_ID2").id(), converted_set.id());
}

TEST(Walls, WithABoxStopOnlyTheNodesInIt) {
  // Each wall names box 7; walls 1 and 3 also name node set 3, whose nodes are then looked for in
  // the box.
  Model model(Nodes(3) + kNodeSet + "*DEFINE_BOX\n7,0,10,-1,1,-1,1\n" +
              "*RIGIDWALL_PLANAR_ID\n1\n3,0,7,0.5\n0,0,0,0,0,1\n"
              "*RIGIDWALL_PLANAR_ID\n2\n0,0,7,0.5\n0,0,0,0,0,1\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n3\n3,0,7\n0,0,0,0,0,0\n1.0\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n4\n0,0,7\n0,0,0,0,0,0\n1.0\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_MOTION_ID\n5\n0,0,7\n0,0,0,0,0,0\n1.0\n0,0,0,0,0\n");
  model.Convert();
  ASSERT_TRUE(model.Find("/BOX", 7));
  const uint32_t node_set = model.ConvertedFrom("*SET_NODE", 3).id();
  for (const Target& wall : {model.Find("/RWALL/PLANE", 1), model.Find("/RWALL/SPHER", 3)}) {
    const Target group = wall.Ref("grnd_ID1");
    ASSERT_TRUE(group);
    EXPECT_EQ(group.Count("clausesmax"), 2u);
    EXPECT_EQ(group.Text(At("KEY_type", 0)), "SET");
    EXPECT_THAT(Members(group, 0), ElementsAre(node_set));
    EXPECT_EQ(group.Text(At("KEY_type", 1)), "BOX");
    EXPECT_EQ(group.Int(At("opt_I", 1)), 1);
    EXPECT_THAT(Members(group, 1), ElementsAre(7u));
  }
  for (const Target& wall : {model.Find("/RWALL/PLANE", 2), model.Find("/RWALL/SPHER", 4)}) {
    const Target group = wall.Ref("grnd_ID1");
    ASSERT_TRUE(group);
    EXPECT_EQ(group.Count("clausesmax"), 1u);
    EXPECT_EQ(group.Text(At("KEY_type", 0)), "BOX");
    EXPECT_THAT(Members(group, 0), ElementsAre(7u));
  }
  // The box holds the main node of the moving wall, which is left out.
  const Target moving = model.Find("/RWALL/SPHER", 5);
  const Target around = moving.Ref("grnd_ID1");
  ASSERT_TRUE(around);
  EXPECT_EQ(around.Text(At("KEY_type", 0)), "BOX");
  EXPECT_EQ(around.Int(At("opt_D", 1)), 1);
  EXPECT_THAT(Members(around, 1), ElementsAre(moving.Id("node_ID")));
  // A planar wall in a box searches no farther than its offset.
  for (const uint32_t id : {1u, 2u}) {
    EXPECT_THAT(model.Find("/RWALL/PLANE", id), HasValues({{"d", 0.5}}));
  }
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

TEST(Walls, OfANodeSetOrABoxThatIsNotThereAreToldAndNotMade) {
  // Without the set or the box a wall would stop every node of its set, or every node.
  Model model(Nodes(3) + kNodeSet +
              "*RIGIDWALL_PLANAR_ID\n1\n3,0,7,0.5\n0,0,0,0,0,1\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n3\n0,0,7\n0,0,0,0,0,0\n1.0\n"
              "*RIGIDWALL_PLANAR_ID\n4\n9\n0,0,0,0,0,1\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n5\n9\n0,0,0,0,0,0\n1.0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(4, 4, 188, 188));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("BOXID names box 7, which the model does not hold"));
  EXPECT_THAT(model.Messages()[2].second,
              testing::HasSubstr("names node set 9, which does not exist, in its field NSID, and "
                                 "was not converted."));
  EXPECT_THAT(model.All("/RWALL"), IsEmpty());
  // A set of nodes to leave out that is not there is told, and the wall made without it.
  Model excluded(Nodes(3) + kNodeSet + "*RIGIDWALL_PLANAR_ID\n1\n3,9\n0,0,0,0,0,1\n");
  excluded.Convert();
  EXPECT_THAT(excluded.MessageNumbers(), ElementsAre(185));
  const Target wall = excluded.Find("/RWALL", 1);
  ASSERT_TRUE(wall);
  EXPECT_FALSE(HasValue(wall, "grnd_ID2"));
}

// LS-DYNA stops on a wall whose curve, nodes or segments the deck lacks: each is told by its field
// and the id, and the wall is made without it. A wall without its curve stands.
TEST(Walls, NodesSegmentsAndCurvesThatTheDeckLacksAreToldByFieldAndId) {
  struct Case {
    const char* wall;
    const char* made;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"*RIGIDWALL_PLANAR_ORTHO_ID\n4\n0\n0,0,0,0,0,1\n\n99,98\n",
       "/RWALL/PLANE",
       {"NODE1 names node 99,", "NODE2 names node 98,"}},
      {"*RIGIDWALL_PLANAR_FORCES_ID\n4\n0\n0,0,0,0,0,1\n0,99,1,2,3,97\n",
       "/RWALL/PLANE",
       {"SSID names segment set 99,", "N4 names node 97,"}},
      {"*RIGIDWALL_GEOMETRIC_SPHERE_MOTION_ID\n4,rolling\n0\n5,0,0,0,0,0\n1.0\n99,0,1,0,0\n",
       "/RWALL/SPHER",
       {"LCID names curve 99,"}},
      {"*RIGIDWALL_PLANAR_ID\n4\n0,92\n0,0,0,0,0,1\n",
       "/RWALL/PLANE",
       {"NSIDEX names node set 92,"}},
      {"*RIGIDWALL_GEOMETRIC_FLAT_ID\n4\n0,92\n0,0,0,0,0,1\n1,0,0,1,1\n",
       "/RWALL/PARAL",
       {"NSIDEX names node set 92,"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall);
    Model model(Nodes(3) + "*DEFINE_CURVE\n8\n0,0\n1,1\n" + c.wall);
    model.Convert();
    std::vector<std::string> told;
    for (const auto& [number, text] : model.Messages()) {
      EXPECT_EQ(number, 185u) << text;
      // "NAME names WHAT ID, which does not exist, in its field FIELD;" as "FIELD names WHAT ID,".
      const size_t which = text.find(", which");
      const size_t names = text.rfind(" names ", which) + 7;
      const size_t field = text.find("in its field ", which) + 13;
      told.push_back(text.substr(field, text.find(';', field) - field) + " names " +
                     text.substr(names, which - names) + ",");
    }
    EXPECT_EQ(told, c.told);
    EXPECT_TRUE(model.Find(c.made, 4));
    EXPECT_THAT(model.All("/IMPVEL"), IsEmpty());
  }
}

TEST(Walls, ThatStandForAWhileAreErrors) {
  // Wall 1 is born late and dies early; wall 2 leaves its death 0, which is none. The block wall
  // stops nodes for the whole run.
  Model model(Nodes(1) +
              "*RIGIDWALL_PLANAR_ID\n1\n0,0,0,0,0.01,0.5\n0,0,0,0,0,1\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n2\n0,0,0,0,0\n0,0,0,0,0,0\n1.0\n");
  model.Convert();
  ASSERT_TRUE(model.Find("/RWALL/PLANE", 1));
  ASSERT_TRUE(model.Find("/RWALL/SPHER", 2));
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(50, 50));
  EXPECT_EQ(model.Messages()[0].second,
            "*RIGIDWALL_PLANAR_ID 1: the field BIRTH is not converted, and the model behaves "
            "otherwise without it: the wall stops nodes before its birth, since the block wall has "
            "no time of birth (the card is made as /RWALL).");
  EXPECT_THAT(model.Messages()[1].second, testing::HasSubstr("DEATH"));
}

TEST(PlanarWalls, FiniteAndMovingCarryANodeAMassAndAVelocityAlongTheNormal) {
  Model model(Nodes(2) +
              "*RIGIDWALL_PLANAR_FINITE_MOVING_ID\n7,ram\n0\n"
              "1,0,0,1,0,2\n"  // tail (1, 0, 0), normal along +z
              "3,0,0,4,0\n"    // edge along +x, LENM 0
              "80.0,-5.0\n");
  model.Convert();
  const Target wall = model.Find("/RWALL/PARAL", 7);
  ASSERT_TRUE(wall);
  for (const char* unwritten : {"XM", "YM", "ZM"}) EXPECT_FALSE(HasValue(wall, unwritten));
  const Target node = wall.Ref("node_ID");
  ASSERT_TRUE(node);
  EXPECT_EQ(node.position().x, 1.0);
  EXPECT_THAT(
      wall,
      HasValues(
          {{"Mass", 80}, {"VX0", 0}, {"VY0", 0}, {"VZ0", -5}, {"XM1", 5}, {"YM1", 0}, {"ZM1", 0}}));
  // A length of 0 leaves the wall unbounded that way; the second edge is n x l, along +y.
  EXPECT_THAT(wall, HasValues({{"XM2", 1}, {"YM2", kUnbounded}, {"ZM2", 0}}));
}

TEST(Walls, WithTheirOptionsInAnyOrderAreTheWallsThatTheyName) {
  // The force segment's corners are nodes 1 to 4.
  Model model(Nodes(4) + kNodeSet +
              "*RIGIDWALL_PLANAR_MOVING_ID_FINITE\n7,ram\n0\n1,0,0,1,0,2\n3,0,0,4,0\n80.0,-5.0\n"
              "*RIGIDWALL_PLANAR_FORCES_FINITE\n3\n0,0,0,0,0,1\n1,0,0,2,3\n0,0,1,2,3,4\n"
              "*RIGIDWALL_GEOMETRIC_DISPLAY_SPHERE_ID\n2\n3\n1,2,3,0,0,0,1.0\n0.5\n77,1e-9\n");
  model.Convert();
  EXPECT_THAT(model.Find("/RWALL/PARAL", 7), HasValues({{"Mass", 80}, {"VZ0", -5}, {"XM1", 5}}));
  EXPECT_THAT(model.Find("/RWALL/SPHER", 2), HasValues({{"Diameter", 1}, {"XM", 1}, {"ZM", 3}}));
  ASSERT_EQ(model.All("/RWALL/PARAL").size(), 2u);
  EXPECT_THAT(model.All("/RWALL/PARAL")[1], HasValues({{"XM1", 2}, {"YM2", 3}}));
  EXPECT_THAT(model.Messages(), IsEmpty());
}

TEST(PlanarWalls, WhoseHeadIsTheirTailMoveNowhere) {
  Model model(Nodes(1) + "*RIGIDWALL_PLANAR_MOVING\n0\n1,1,1,1,1,1\n10.0,3.0\n");
  model.Convert();
  ASSERT_THAT(model.All("/RWALL/PLANE"), SizeIs(1));
  EXPECT_THAT(model.All("/RWALL/PLANE")[0], HasValues({{"VX0", 0}, {"VY0", 0}, {"VZ0", 0}}));
}

TEST(GeometricWalls, TakeTheirShapeAndSizeFromTheKeyword) {
  Model model(Nodes(2) + kNodeSet +
              "*RIGIDWALL_GEOMETRIC_CYLINDER_ID\n1,drum\n3\n0,0,0,0,0,1,0.3\n2.0,100.0\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n2\n3\n1,2,3,0,0,0,1.0\n0.5\n"
              "*RIGIDWALL_GEOMETRIC_FLAT_ID\n3\n3\n0,0,0,0,0,1,-0.5\n1,0,0,0,0\n"
              "*RIGIDWALL_GEOMETRIC_CYLINDER_ID\n4\n3\n0,0,0,0,0,1\n1.0\n");
  model.Convert();
  const Target cylinder = model.Find("/RWALL/CYL", 1);
  EXPECT_EQ(cylinder.title(), "drum");
  EXPECT_THAT(cylinder, HasValues({{"Diameter", 4},
                                   {"Slide", 2},
                                   {"fric", 0.3},
                                   {"XM", 0},
                                   {"XM1", 0},
                                   {"YM1", 0},
                                   {"ZM1", 1}}));
  // FRIC 1 is a coefficient here, not the code for no sliding.
  EXPECT_THAT(model.Find("/RWALL/SPHER", 2),
              HasValues({{"Diameter", 1}, {"Slide", 2}, {"fric", 1}, {"XM", 1}, {"ZM", 3}}));
  const Target flat = model.Find("/RWALL/PARAL", 3);
  EXPECT_FALSE(HasValue(flat, "Slide"));
  EXPECT_FALSE(HasValue(flat, "fric"));
  EXPECT_THAT(flat, HasValues({{"XM1", kUnbounded}, {"YM1", 0}, {"XM2", 0}, {"YM2", kUnbounded}}));
  for (const Target& wall : {cylinder, flat}) {
    EXPECT_EQ(wall.Ref("grnd_ID1").id(), model.ConvertedFrom("*SET_NODE", 3).id());
  }
  // The cylinder of length 100 becomes an endless one, which stops nodes past its ends: an error
  // that says so; one without a length is endless already.
  EXPECT_THAT(model.Find("/RWALL/CYL", 4), HasValues({{"Diameter", 2}}));
  const auto messages = model.Messages();
  ASSERT_THAT(messages, SizeIs(1));
  EXPECT_EQ(messages[0].first, 50);
  EXPECT_EQ(messages[0].second,
            "*RIGIDWALL_GEOMETRIC_CYLINDER_ID 1 (drum): the field LENCYL is not converted, and the "
            "model behaves otherwise without it: the block cylinder has no end, and stops nodes "
            "beyond the length that the deck gives it as well (the card is made as /RWALL).");
}

TEST(Walls, WhoseEdgeLeavesTheirPlaneKeepTheirNormalAndTellIt) {
  // Each edge head is given as a direction, not as a point of the plane through the tail: the
  // vector from the tail to it leaves the plane, which turned the wall towards it.
  Model model(Nodes(2) +
              "*RIGIDWALL_PLANAR_FINITE_ID\n2,finite\n0\n100,0,0,99,0,0\n0,1,0,50,60\n"
              "*RIGIDWALL_GEOMETRIC_FLAT_ID\n4,flat\n0\n0,0,200,0,0,199\n1,0,0,300,300\n"
              "*RIGIDWALL_PLANAR_FINITE_ID\n6,square\n0\n0,0,0,0,0,1\n1,0,0,5,5\n");
  model.Convert();
  const auto expect_at = [&](const Target& wall, const char* x, const char* y, const char* z,
                             Triple want) {
    const Triple got{wall.Real(x), wall.Real(y), wall.Real(z)};
    EXPECT_NEAR(got.x, want.x, 1e-9) << x;
    EXPECT_NEAR(got.y, want.y, 1e-9) << y;
    EXPECT_NEAR(got.z, want.z, 1e-9) << z;
  };
  const Target finite = model.Find("/RWALL/PARAL", 2);
  ASSERT_TRUE(finite);
  expect_at(finite, "XM", "YM", "ZM", {100, 0, 0});
  expect_at(finite, "XM1", "YM1", "ZM1", {100, 50, 0});
  expect_at(finite, "XM2", "YM2", "ZM2", {100, 0, -60});
  const Target flat = model.Find("/RWALL/PARAL", 4);
  ASSERT_TRUE(flat);
  expect_at(flat, "XM1", "YM1", "ZM1", {300, 0, 200});
  expect_at(flat, "XM2", "YM2", "ZM2", {0, -300, 200});
  // An edge in the plane is taken as it is, without a word.
  expect_at(model.Find("/RWALL/PARAL", 6), "XM1", "YM1", "ZM1", {5, 0, 0});

  const auto messages = model.Messages();
  ASSERT_THAT(messages, SizeIs(2));
  EXPECT_EQ(messages[0].first, 240);
  EXPECT_EQ(messages[0].second,
            "*RIGIDWALL_PLANAR_FINITE_ID 2 (finite): its edge vector l, from XT, YT, ZT to XHEV, "
            "YHEV, ZHEV, is not perpendicular to the normal from XT, YT, ZT to XH, YH, ZH, but "
            "89.4271 degrees off; the wall keeps its normal, and its edge is the part of l in its "
            "plane.");
  EXPECT_EQ(messages[1].first, 240);
  EXPECT_THAT(messages[1].second,
              testing::StartsWith("*RIGIDWALL_GEOMETRIC_FLAT_ID 4 (flat): its edge vector l"));
}

TEST(GeometricWalls, WithoutASetStopEveryNodeButTheirOwn) {
  Model model(Nodes(2) +
              "*DEFINE_CURVE\n9\n0.0,0.0\n1.0,1.0\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n1,still\n0\n0,0,0,0,0,0\n1.0\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_MOTION_ID\n2,rolling\n0\n5,0,0,0,0,0\n1.0\n"
              "9,0,1,0,0\n");
  model.Convert();
  // FRIC 0: the nodes slide on the wall without friction, as the block wall's default does.
  EXPECT_FALSE(HasValue(model.Find("/RWALL/SPHER", 1), "Slide"));
  EXPECT_FALSE(HasValue(model.Find("/RWALL/SPHER", 1), "fric"));
  const Target still = model.Find("/RWALL/SPHER", 1).Ref("grnd_ID1");
  EXPECT_EQ(still.Text(At("KEY_type", 0)), "ALL");
  EXPECT_EQ(still.Count("clausesmax"), 1u);
  const Target rolling = model.Find("/RWALL/SPHER", 2);
  const Target all_but_main = rolling.Ref("grnd_ID1");
  EXPECT_EQ(all_but_main.Count("clausesmax"), 2u);
  EXPECT_EQ(all_but_main.Text(At("KEY_type", 1)), "NODE");
  EXPECT_EQ(all_but_main.Int(At("opt_D", 1)), 1);
  EXPECT_THAT(Members(all_but_main, 1), ElementsAre(rolling.Id("node_ID")));
}

TEST(GeometricWalls, StandWhereTheirCurveMovesThemInTheRelaxationAlone) {
  // Either SIDR tells of the relaxation; the wall that stands tells it too.
  struct Case {
    std::string sidr;
    bool moves;
    std::vector<uint32_t> errors;
  };
  for (const Case& each : {Case{"", true, {}}, Case{"2", true, {50}}, Case{"1", false, {50, 50}}}) {
    SCOPED_TRACE(each.sidr);
    Model model(Nodes(2) + "*DEFINE_CURVE\n9," + each.sidr + "\n0.0,0.0\n1.0,1.0\n" +
                "*RIGIDWALL_GEOMETRIC_SPHERE_MOTION_ID\n2,rolling\n0\n5,0,0,0,0,0\n1.0\n"
                "9,0,1,0,0\n");
    model.Convert();
    EXPECT_TRUE(model.Find("/RWALL/SPHER", 2));
    EXPECT_THAT(model.All("/IMPVEL"), SizeIs(each.moves ? 1 : 0));
    EXPECT_EQ(model.ErrorNumbers(), each.errors);
  }
}

TEST(GeometricWalls, InABoxThatWasNotMadeAreTold) {
  Model model(Nodes(1) + "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n1\n0,0,4\n0,0,0,0,0,0\n1.0\n");
  model.Convert();
  EXPECT_FALSE(HasValue(model.Find("/RWALL/SPHER", 1), "grnd_ID1"));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(4));
}

// A cylinder that holds the nodes inside, or whose surface deforms, is read in any order of its
// options, with the cards of the deformation, and told as not converted.
TEST(GeometricWalls, OfInteriorOrDeformingCylindersAreTold) {
  Model model(Nodes(2) + kNodeSet +
              "*RIGIDWALL_GEOMETRIC_CYLINDER_INTERIOR_DEFORM_DISPLAY_ID\n1\n3\n0,0,0,0,0,1\n"
              "2.0,5.0,1\n1.0,2.0\n0,0,0,4,8,2\n0,0,0,0\n7\n"
              "*RIGIDWALL_GEOMETRIC_CYLINDER_MOTION_INTERIOR_ID\n2\n3\n0,0,0,0,0,1\n2.0,5.0\n"
              "0,1,1,0,0\n");
  model.Convert();
  EXPECT_THAT(model.All("/RWALL/CYL"), IsEmpty());
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(1, 1));
  std::vector<std::string> read;
  for (const Source& wall : model.conversion().Sources("*RIGIDWALL_GEOMETRIC")) {
    read.push_back(Printf("%u %d %g %d %d", wall.id(), wall.Int("NARC"), wall.Real(At("HEIGHT", 0)),
                          wall.Int("PID"), wall.Int("OPT")));
  }
  EXPECT_THAT(read, ElementsAre("1 8 2 7 0", "2 0 0 0 1"));
}

/// The /SKEW/FIX holds the y and z axes; x is y × z.
struct Axes {
  Triple x, y, z;
};
Axes AxesOf(const Target& skew) {
  const Triple y = skew.Vector("X1", "Y1", "Z1");
  const Triple z = skew.Vector("X2", "Y2", "Z2");
  return {CrossProduct(y, z), y, z};
}

TEST(MovingWalls, MoveAlongTheXOfARightHandedSkewWhateverTheirDirection) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> component(-3, 3);
  std::vector<Triple> directions = {{1, 0, 0}, {0, 0, 5}, {0, 0, -2}, {2, 0, 0}};
  for (int i = 0; i < 6; ++i)
    directions.push_back({component(random), component(random), component(random)});
  for (const Triple& v : directions) {
    SCOPED_TRACE(Printf("%g %g %g", v.x, v.y, v.z));
    Model model(Nodes(1) + "*DEFINE_CURVE\n9\n0.0,0.0\n1.0,1.0\n" +
                Printf("*RIGIDWALL_GEOMETRIC_CYLINDER_MOTION_ID\n3,piston\n0\n"
                       "1,2,3,1,2,4\n0.5\n9,0,%.17g,%.17g,%.17g\n",
                       v.x, v.y, v.z));
    model.Convert();
    const Target wall = model.Find("/RWALL/CYL", 3);
    ASSERT_THAT(model.All("/IMPVEL"), SizeIs(1));
    const Target imposed = model.All("/IMPVEL")[0];
    EXPECT_EQ(imposed.Text("Dir"), "X");
    EXPECT_EQ(imposed.Text("displayname"), "piston");
    EXPECT_THAT(imposed, HasValues({{"funct_IDT", 9}, {"qrn_system_input_type", 1}}));
    EXPECT_THAT(Members(imposed.Ref("grnod_ID")), ElementsAre(wall.Id("node_ID")));
    const Axes axes = AxesOf(imposed.Ref("inputsystem"));
    const double length = VectorLength(v);
    EXPECT_NEAR(DotProduct(axes.y, v), 0, 1e-12 * length * VectorLength(axes.y));
    EXPECT_NEAR(DotProduct(axes.z, v), 0, 1e-12 * length * VectorLength(axes.z));
    EXPECT_NEAR(DotProduct(NormalizeVector(axes.x), v / length), 1, 1e-12);
  }
}

TEST(MovingWalls, TakeADisplacementForAnyOtherOptionAndNoSkewWithoutADirection) {
  Model model(Nodes(1) + "*DEFINE_CURVE\n9\n0.0,0.0\n1.0,1.0\n" +
              "*RIGIDWALL_GEOMETRIC_SPHERE_MOTION_ID\n3\n0\n0,0,0,0,0,0\n0.5\n9,2,0,0,0\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_MOTION_ID\n4\n0\n0,0,0,0,0,0\n0.5\n0,0,1,0,0\n");
  model.Convert();
  ASSERT_THAT(model.All("/IMPDISP"), SizeIs(1));
  const Target imposed = model.All("/IMPDISP")[0];
  EXPECT_EQ(imposed.Text("DIR"), "X");
  EXPECT_THAT(imposed, HasValues({{"Ifunct", 9}}));
  EXPECT_THAT(Members(imposed.Ref("Gnod_id")),
              ElementsAre(model.Find("/RWALL/SPHER", 3).Id("node_ID")));
  EXPECT_FALSE(HasValue(imposed, "inputsystem"));
  EXPECT_FALSE(HasValue(imposed, "qrn_system_input_type"));
  EXPECT_THAT(model.All("/SKEW/FIX"), IsEmpty());
  // Without a curve the wall has its node, but nothing moves it.
  EXPECT_TRUE(model.Find("/RWALL/SPHER", 4).Ref("node_ID"));
  EXPECT_THAT(model.All("/IMPVEL"), IsEmpty());
}

/// Whether the normal of each face of a prism, first edge × second edge, points away from the
/// centre of the prism.
void ExpectOutward(const std::vector<Target>& faces, const Triple& centre) {
  for (const Target& face : faces) {
    const Triple corner = face.Vector("XM", "YM", "ZM");
    const Triple first = face.Vector("XM1", "YM1", "ZM1") - corner;
    const Triple second = face.Vector("XM2", "YM2", "ZM2") - corner;
    const Triple middle = corner + 0.5 * first + 0.5 * second;
    EXPECT_GT(DotProduct(CrossProduct(first, second), middle - centre), 0) << face.title();
  }
}

TEST(PrismWalls, AreSixFacesThatFaceOutwardWhateverTheirOrientation) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> component(-1, 1);
  for (int trial = 0; trial < 8; ++trial) {
    const Triple tail{component(random), component(random), component(random)};
    const Triple n =
        NormalizeVector(Triple{component(random), component(random), component(random)});
    const Triple l = NormalizeVector(
        CrossProduct(n, Triple{component(random), component(random), component(random)}));
    const Triple head = tail + n;
    const Triple edge = tail + l;
    const double length = 2, width = 3, depth = 0.5;
    Model model(Nodes(1) + kNodeSet +
                Printf("*RIGIDWALL_GEOMETRIC_PRISM_ID\n20,block\n3\n"
                       "%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,0.2\n"
                       "%.17g,%.17g,%.17g,%g,%g,%g\n",
                       tail.x, tail.y, tail.z, head.x, head.y, head.z, edge.x, edge.y, edge.z,
                       length, width, depth));
    model.Convert();
    const std::vector<Target> faces = model.All("/RWALL/PARAL");
    ASSERT_THAT(faces, SizeIs(6));
    EXPECT_EQ(faces[0].id(), 20u);
    for (int k = 2; k <= 6; ++k) {
      const Target& face = faces[k - 1];
      EXPECT_EQ(face.title(), "block_FLAT_" + std::to_string(k));
      EXPECT_THAT(face, HasValues({{"Slide", 2}, {"fric", 0.2}}));
      EXPECT_EQ(face.Id("grnd_ID1"), faces[0].Id("grnd_ID1"));
    }
    const Triple centre =
        tail + 0.5 * length * l + 0.5 * width * CrossProduct(n, l) - 0.5 * depth * n;
    ExpectOutward(faces, centre);
  }
}

TEST(PrismWalls, ThatMoveMoveAllSixMainNodesTogether) {
  Model model(Nodes(1) + "*DEFINE_CURVE\n9\n0.0,0.0\n1.0,1.0\n" +
              "*RIGIDWALL_GEOMETRIC_PRISM_MOTION_ID\n20,block\n0\n0,0,0,0,0,1\n1,0,0,1,1,1\n"
              "9,0,0,0,1\n"
              "*RIGIDWALL_GEOMETRIC_PRISM_MOTION_ID\n30,idle\n0\n0,0,0,0,0,1\n1,0,0,1,1,1\n"
              "0,0,0,0,1\n");
  model.Convert();
  ASSERT_THAT(model.All("/RWALL/PARAL"), SizeIs(12));
  std::map<std::string, uint32_t> main_node;
  for (const Target& face : model.All("/RWALL/PARAL")) {
    EXPECT_FALSE(HasValue(face, "XM")) << face.title();
    main_node[face.title()] = face.Id("node_ID");
  }
  // The main face, then faces 2 to 6.
  const auto nodes_of = [&](const std::string& title) {
    IdList nodes = {main_node[title]};
    for (int k = 2; k <= 6; ++k) nodes.push_back(main_node[title + "_FLAT_" + std::to_string(k)]);
    return nodes;
  };
  ASSERT_THAT(model.All("/IMPVEL"), SizeIs(1));
  EXPECT_EQ(Members(model.All("/IMPVEL")[0].Ref("grnod_ID")), nodes_of("block"));
  // The six faces stop every node but their six main nodes.
  const Target secondary = model.Find("/RWALL/PARAL", 20).Ref("grnd_ID1");
  EXPECT_EQ(secondary.Int(At("opt_D", 1)), 1);
  EXPECT_EQ(Members(secondary, 1), nodes_of("block"));
  EXPECT_EQ(model.Find("/NODE", nodes_of("block")[5]).position().z, -1.0);
  // Without a curve nothing moves the prism, but its group still holds all six nodes.
  IdList idle;
  for (const Target& set : model.All("/SET/GENERAL")) {
    if (set.title() == "idle" && set.Text(At("KEY_type", 0)) == "NODE") idle = Members(set);
  }
  EXPECT_EQ(idle, nodes_of("idle"));
}

TEST(WallForces, AreOneTimeHistoryOverEveryWallWhenAsked) {
  const std::string walls =
      "*RIGIDWALL_GEOMETRIC_PRISM_ID\n20,block\n0\n0,0,0,0,0,1\n1,0,0,1,1,1\n"
      "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n40\n0\n0,0,0,0,0,0\n1.0\n";
  Model asked(Nodes(1) + walls + "*DATABASE_RWFORC\n0.001\n*DATABASE_RWFORC\n0.002\n");
  asked.Convert();
  ASSERT_THAT(asked.All("/TH/RWALL"), SizeIs(1));
  const Target history = asked.All("/TH/RWALL")[0];
  EXPECT_EQ(history.title(), "TH-RWALL");
  EXPECT_EQ(history.Ids("Obj").size(), 7u);
  EXPECT_EQ(history.Count("idsmax"), 7u);
  EXPECT_EQ(history.Texts("var"), std::vector<std::string>{"DEF"});
  EXPECT_THAT(asked.Report(), testing::HasSubstr("TH-RWALL"));

  Model unasked(Nodes(1) + walls);
  unasked.Convert();
  EXPECT_THAT(unasked.All("/TH/RWALL"), IsEmpty());
  Model without_walls(Nodes(1) + "*DATABASE_RWFORC\n0.001\n");
  without_walls.Convert();
  EXPECT_THAT(without_walls.All("/TH/RWALL"), IsEmpty());
}

TEST(Walls, WithTheSameIdOrNoneKeepDistinctIds) {
  Model model(Nodes(1) +
              "*RIGIDWALL_PLANAR_ID\n5\n0\n0,0,0,0,0,1\n"
              "*RIGIDWALL_GEOMETRIC_SPHERE_ID\n5\n0\n0,0,0,0,0,0\n1.0\n"
              "*RIGIDWALL_PLANAR\n0\n0,0,0,0,0,1\n");
  model.Convert();
  EXPECT_TRUE(model.Find("/RWALL/PLANE", 5));
  EXPECT_THAT(model.All("/RWALL/SPHER"), SizeIs(1));
  EXPECT_NE(model.All("/RWALL/SPHER")[0].id(), 5u);
  EXPECT_THAT(model.All("/RWALL/PLANE"), SizeIs(2));
}

// The sets that a wall names may be the block deck's, beside which the LS-DYNA deck is read.
TEST(Walls, TakeTheNodeSetsOfTheBlockDeck) {
  const std::string block = Printf(
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
      "/NODE\n        50                 0.0                 0.0                 9.0\n"
      "/SET/GENERAL/50\nblock set\n/SET/GENERAL/51\nblock set\n/END\n",
      "kg", "m", "s", "kg", "m", "s");
  Model model(Nodes(2) +
                  "*RIGIDWALL_PLANAR_ID\n4,floor\n50,51\n0,0,0,0,0,1\n"
                  "*RIGIDWALL_GEOMETRIC_FLAT_ID\n5,flat\n50,51\n0,0,0,0,0,1\n1,0,0,1,1\n",
              {}, block);
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  for (const char* keyword : {"/RWALL/PLANE", "/RWALL/PARAL"}) {
    SCOPED_TRACE(keyword);
    const std::vector<Target> walls = model.All(keyword);
    ASSERT_THAT(walls, SizeIs(1));
    EXPECT_EQ(walls[0].Id("grnd_ID1"), 50u);
    EXPECT_EQ(walls[0].Id("grnd_ID2"), 51u);
  }
}

// A lost value names the block keyword and the attribute that take its place.
TEST(Walls, AWeldingFrictionNamesTheSlideThatTheWallTakes) {
  Model model(Nodes(1) + "*RIGIDWALL_PLANAR_ID\n5\n0\n0,0,0,0,0,1,2\n");
  model.Convert();
  EXPECT_THAT(model.Find("/RWALL/PLANE", 5), HasValues({{"Slide", 0}}));
  ASSERT_THAT(model.ErrorNumbers(), ElementsAre(50));
  EXPECT_EQ(model.Messages()[0].second,
            "*RIGIDWALL_PLANAR_ID 5: the field FRIC is not converted, and the model behaves "
            "otherwise without it: the nodes slide on the wall and may leave it, where FRIC 2 "
            "welds them to it once they strike it: /RWALL/PLANE takes Slide 0, sliding without "
            "friction, as none of its Slide codes welds a node.");
}

// A moving wall whose curve is a function of a block deck in kg, m, s, from (0, 0) to (1, 1), moves
// its node by a copy of it in the deck's units: a velocity (OPT 0) or a displacement (OPT 1) by
// time, as neither imposed motion scales its abscissa. The ratios of each system of units are
// written from the units themselves.
TEST(GeometricWalls, MoveByAFunctionOfABlockDeckOfOtherUnitsInTheDecksUnits) {
  for (const test::UnitRatios& units : test::kOtherUnits) {
    for (const int opt : {0, 1}) {
      SCOPED_TRACE(Printf("%s OPT %d", units.card, opt));
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + Nodes(2) +
                      "*RIGIDWALL_GEOMETRIC_SPHERE_MOTION_ID\n2,rolling\n0\n5,0,0,0,0,0\n1.0\n" +
                      Printf("50,%d,1,0,0\n", opt),
                  {}, test::BlockDeckOfEachKind());
      model.Convert();
      const std::vector<Target> motions = model.All(opt == 0 ? "/IMPVEL" : "/IMPDISP");
      ASSERT_THAT(motions, SizeIs(1));
      const Target function = motions[0].Ref(opt == 0 ? "funct_IDT" : "Ifunct");
      ASSERT_TRUE(function);
      EXPECT_NE(function.id(), 50u);
      const double value = units.length / (opt == 0 ? units.time : 1);
      EXPECT_THAT(function.Reals("points"),
                  testing::Pointwise(testing::DoubleNear(1e-12),
                                     std::vector<double>{0, 0, units.time, value}));
    }
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
