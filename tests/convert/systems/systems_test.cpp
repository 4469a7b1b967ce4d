#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using ::testing::IsEmpty;

// System 1 stands at (1, 2, 3), its x axis along the global y axis and its y axis along -x.
const std::string kTurnedSystem = "*DEFINE_COORDINATE_SYSTEM\n1,1,2,3,1,3,3\n0,2,3\n";

TEST(Systems, GivenInAnotherSystemStandWhereThatOnePutsThem) {
  Model model(kTurnedSystem + "*DEFINE_COORDINATE_SYSTEM\n2,0,0,0,1,0,0,1\n0,1,0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/SKEW", 2), HasValues({{"Ox", 1},
                                                 {"Oy", 2},
                                                 {"Oz", 3},
                                                 {"X1", -1},
                                                 {"Y1", 0},
                                                 {"Z1", 0},
                                                 {"X2", 0},
                                                 {"Y2", 0},
                                                 {"Z2", 1}}));
}

TEST(Vectors, GivenInALocalSystemPointAlongItsAxes) {
  // Local x from the local origin: globally along y, from the system's origin.
  Model model(kTurnedSystem + "*DEFINE_VECTOR\n5,0,0,0,1,0,0,1\n");
  model.Convert();
  const Target skew = model.ConvertedFrom("*DEFINE_VECTOR", 5);
  ASSERT_TRUE(skew);
  EXPECT_THAT(skew, HasValues({{"Ox", 1}, {"Oy", 2}, {"Oz", 3}}));
  test::ExpectRightHandedAlong(skew, {0, 1, 0});
  // Local z is global z in this system, so the local auxiliary axis keeps the skew's z on it.
  EXPECT_THAT(skew, HasValues({{"X2", 0}, {"Y2", 0}, {"Z2", 1}}));
}

// Within 1e-8 of the z axis a vector takes x as its auxiliary axis: here it leans by exactly
// that much toward -y, so the skew's z axis is global x, where z would have given global y.
TEST(Vectors, WithinTheToleranceOfZTurnAboutTheXAxis) {
  Model model("*DEFINE_VECTOR\n6,0,0,1,0,1e-8,0\n");
  model.Convert();
  const Target skew = model.ConvertedFrom("*DEFINE_VECTOR", 6);
  ASSERT_TRUE(skew);
  EXPECT_THAT(skew, HasValues({{"Ox", 0}, {"Oy", 0}, {"Oz", 1}, {"X1", 0}, {"Y1", 1}, {"X2", 1},
                               {"Y2", 0}, {"Z2", 0}}));
}

// A fixed skew cannot follow a node: the system is kept fixed, and the user is told.
TEST(Systems, OfVectorsThatTurnWithANodeAreFixedAndTold) {
  const std::string node = "*NODE\n9,0,0,0\n";
  Model turning(node + "*DEFINE_COORDINATE_VECTOR\n3,1,0,0,0,1,0,9\n");
  turning.Convert();
  EXPECT_TRUE(turning.Find("/SKEW", 3));
  EXPECT_THAT(turning.MessageNumbers(), testing::ElementsAre(22));

  Model fixed(node + "*DEFINE_COORDINATE_VECTOR\n3,1,0,0,0,1,0\n");
  fixed.Convert();
  EXPECT_THAT(fixed.MessageNumbers(), testing::IsEmpty());
}

TEST(Boxes, KeepTheirIdsWithLocalFramesInSkews) {
  Model model(
      "*DEFINE_BOX_TITLE\nplain\n7,0,10,-1,1,2,3\n"
      "*DEFINE_BOX_LOCAL\n8,0,1,0,1,0,1\n0,2,0,-3,0,0\n100,0,0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), testing::IsEmpty());
  const Target plain = model.Find("/BOX/RECTA", 7);
  EXPECT_EQ(plain.title(), "plain");
  EXPECT_EQ(plain.Vector("box_corner1_x", "box_corner1_y", "box_corner1_z"), Triple(0, -1, 2));
  EXPECT_EQ(plain.Vector("box_corner2_x", "box_corner2_y", "box_corner2_z"), Triple(10, 1, 3));
  EXPECT_EQ(plain.Id(Maybe("box_system")), 0u);

  // x along global y, the plane's vector along minus global x: y is minus global x.
  const Target local = model.Find("/BOX/RECTA", 8);
  EXPECT_EQ(local.Vector("box_corner1_x", "box_corner1_y", "box_corner1_z"), Triple(100, 0, 0));
  EXPECT_EQ(local.Vector("box_corner2_x", "box_corner2_y", "box_corner2_z"), Triple(99, 1, 1));
  const Target skew = local.Ref("box_system");
  EXPECT_EQ(skew.title(), "SKEW_FIX_DEFINE_BOX_8");
  EXPECT_EQ(skew.Vector("X1", "Y1", "Z1"), Triple(-1, 0, 0));
  EXPECT_EQ(skew.Vector("X2", "Y2", "Z2"), Triple(0, 0, 1));
  EXPECT_EQ(skew.Vector("Ox", "Oy", "Oz"), Triple(100, 0, 0));
}

// A system, orientation or vector of nodes that names a node the deck lacks is told at its card by
// the field, and is not converted; a blank node field names no node, and is told as blank.
TEST(Systems, OfNodesTellANodeThatTheDeckLacksByItsFieldAndABlankOneAsBlank) {
  // The cards begin at line 7, under *KEYWORD, the nodes and their keyword line.
  const std::string nodes = "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n";
  const test::ToldAtItsCard cases[] = {
      {"*DEFINE_COORDINATE_NODES\n7,77,2,3\n", 188,
       "names node 77, which does not exist, in its field N1, and was not converted.", "/SKEW/FIX",
       0},
      {"*DEFINE_COORDINATE_NODES\n7,1,2,77,1\n", 188,
       "names node 77, which does not exist, in its field N3, and was not converted.", "/SKEW/FIX",
       0},
      {"*DEFINE_COORDINATE_NODES\n7,1,2\n", 4,
       "7 was not converted: N3 is blank, and a system of nodes takes three.", "/SKEW/FIX", 0},
      {"*DEFINE_SD_ORIENTATION\n7,2,,,,77,2\n", 188,
       "names node 77, which does not exist, in its field NID1, and was not converted.",
       "/SKEW/MOV", 0},
      {"*DEFINE_SD_ORIENTATION\n7,3,,,,1,77\n", 188,
       "names node 77, which does not exist, in its field NID2, and was not converted.",
       "/SKEW/MOV", 0},
      // LS-DYNA's two nodes have no default: a blank one leaves the vector without an end.
      {"*DEFINE_SD_ORIENTATION\n7,2,,,,1\n", 4,
       "7 was not converted: IOP 2 takes the vector from node NID1 to node NID2, and NID2 is "
       "blank; the springs that name it are made without it.",
       "/SKEW/MOV", 0},
      {"*DEFINE_VECTOR_NODES\n7,0,2\n", 4,
       "7 was not converted: NODET is blank, and a vector of nodes runs between two.", "/SKEW/MOV",
       0},
  };
  test::ExpectEachToldAtItsCard(nodes, cases);
}

// Points that coincide or lie in a line give a system no axes: each form of *DEFINE_COORDINATE_
// made a skew whose directions were 0, and what named it was converted in it without a word.
TEST(Systems, WhosePointsCoincideOrLieInALineAreToldAndNotConverted) {
  const std::string nodes = "*NODE\n1,0,0,0\n2,1,0,0\n3,2,0,0\n4,1,0,0\n";
  const test::ToldAtItsCard cases[] = {
      {"*DEFINE_COORDINATE_NODES\n7,1,2,3\n", 4,
       "7 was not converted: N1, N2 and N3 lie in a line, and give the system no plane.",
       "/SKEW/FIX", 0},
      {"*DEFINE_COORDINATE_NODES\n7,2,4,3,1\n", 4,
       "7 was not converted: N1 and N2 stand at the same place, and give the system no x axis.",
       "/SKEW/MOV", 0},
      {"*DEFINE_COORDINATE_SYSTEM\n7,0,0,0,1,0,0\n-2,0,0\n", 4,
       "7 was not converted: the origin XO, YO, ZO, the point XL, YL, ZL and the point XP, YP, ZP "
       "lie in a line, and give the system no plane.",
       "/SKEW/FIX", 0},
      {"*DEFINE_COORDINATE_SYSTEM\n7,1,1,1,1,1,1\n0,1,0\n", 4,
       "7 was not converted: the origin XO, YO, ZO and the point XL, YL, ZL stand at the same "
       "place, and give the system no x axis.",
       "/SKEW/FIX", 0},
      {"*DEFINE_COORDINATE_VECTOR\n7,1,0,0,-2,0,0\n", 4,
       "7 was not converted: the vectors XX, YX, ZX and XV, YV, ZV lie in a line, and give the "
       "system no plane.",
       "/SKEW/FIX", 0},
      {"*DEFINE_COORDINATE_VECTOR\n7,0,0,0,0,1,0\n", 4,
       "7 was not converted: the vector XX, YX, ZX is 0, and gives the system no x axis.",
       "/SKEW/FIX", 0},
      // A vector whose tail is its head points nowhere.
      {"*DEFINE_VECTOR\n7,1,1,1,1,1,1\n", 4,
       "7 was not converted: the tail XT, YT, ZT and the head XH, YH, ZH stand at the same place, "
       "and give the vector no direction.",
       "/SKEW/FIX", 0},
      {"*DEFINE_VECTOR_NODES\n7,2,4\n", 4,
       "7 was not converted: NODET and NODEH stand at the same place, and give the vector no "
       "direction.",
       "/SKEW/MOV", 0},
  };
  test::ExpectEachToldAtItsCard(nodes, cases);
  // A support in such a system is not converted either, and says why.
  Model model(nodes + "*DEFINE_COORDINATE_NODES\n7,1,2,3\n*BOUNDARY_SPC_NODE\n1,7,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(4, 46));
  EXPECT_THAT(model.All("/BCS"), testing::IsEmpty());
}

// A motion along a vector of no direction moved along nothing, without a word: it is told at
// the motion, and made of neither.
TEST(Vectors, OfNoDirectionAreToldAtTheMotionsThatMoveAlongThem) {
  const std::string deck =
      "*NODE\n1,0,0,0\n2,0,0,0\n*DEFINE_CURVE\n3\n0,0\n1,1\n";
  for (const std::string vector : {"*DEFINE_VECTOR\n11,1,1,1,1,1,1\n",
                                   "*DEFINE_VECTOR_NODES\n11,1,2\n"}) {
    SCOPED_TRACE(vector);
    Model model(deck + vector + "*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,4,0,3,1.0,11\n");
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(4, 4));
    EXPECT_THAT(model.Messages(),
                testing::Contains(testing::Pair(
                    4, testing::HasSubstr(
                           "was not converted: DOF 4 of its NID 1 acts along the vector VID 11, "
                           "which was not converted"))));
    EXPECT_THAT(model.All("/IMPVEL"), testing::IsEmpty());
    EXPECT_THAT(model.All("/SKEW"), testing::IsEmpty());
  }
  // A vector that points somewhere still carries the motion.
  Model along(deck + "*DEFINE_VECTOR\n11,0,0,0,1,0,0\n"
              "*BOUNDARY_PRESCRIBED_MOTION_NODE\n1,4,0,3,1.0,11\n");
  along.Convert();
  EXPECT_EQ(along.All("/IMPVEL").size(), 1u);
}

// A block deck of node 50 at (0, 0, 9), the fixed skew 50 at (10, 0, 0), its y axis along the
// global y axis and its z axis along -x, so its x axis along z, and the moving skew 60 of nodes 50
// to 52.
std::string BlockDeckOfSkewAndNode() {
  return Printf(
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
      "/NODE\n        50                 0.0                 0.0                 9.0\n"
      "        51                 1.0                 0.0                 9.0\n"
      "        52                 0.0                 1.0                 9.0\n"
      "/SKEW/FIX/50\nblock system\n                10.0                 0.0                 0.0\n"
      "                 0.0                 1.0                 0.0\n"
      "                -1.0                 0.0                 0.0\n"
      "/SKEW/MOV/60\nblock moving\n        50        51        52X\n/END\n",
      "kg", "m", "s", "kg", "m", "s");
}

/// Converts `deck` beside the block deck of a skew and a node, without a word, and gives the
/// skew 7 that it makes.
Target SkewOfADeckBesideTheBlockDeck(Model& model) {
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  return model.Find("/SKEW", 7);
}

TEST(Systems, GivenInASkewOfTheBlockDeckStandWhereThatOnePutsThem) {
  Model model("*DEFINE_COORDINATE_SYSTEM\n7,1.0,0,0,2.0,0,0,50\n0,1,0\n", {},
              BlockDeckOfSkewAndNode());
  EXPECT_THAT(SkewOfADeckBesideTheBlockDeck(model),
              HasValues({{"Ox", 10}, {"Oy", 0}, {"Oz", 1}, {"X1", 0}, {"Y1", 1}, {"Z1", 0},
                         {"X2", -1}, {"Y2", 0}, {"Z2", 0}}));
}

TEST(Vectors, GivenInASkewOfTheBlockDeckPointAlongItsAxes) {
  Model model("*DEFINE_VECTOR\n5,0,0,0,1,0,0,50\n", {}, BlockDeckOfSkewAndNode());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target skew = model.ConvertedFrom("*DEFINE_VECTOR", 5);
  ASSERT_TRUE(skew);
  EXPECT_THAT(skew, HasValues({{"Ox", 10}, {"Oy", 0}, {"Oz", 0}}));
  test::ExpectRightHandedAlong(skew, {0, 0, 1});
}

// A moving skew has no axes before the run to put the points in: the card is told, not converted
// as if they were global.
TEST(Systems, GivenInAMovingSkewOfTheBlockDeckAreToldAndNotConverted) {
  for (const std::string card : {"*DEFINE_COORDINATE_SYSTEM\n7,1.0,0,0,2.0,0,0,60\n0,1,0\n",
                                 "*DEFINE_VECTOR\n7,0,0,0,1,0,0,60\n"}) {
    SCOPED_TRACE(card);
    Model model(card, {}, BlockDeckOfSkewAndNode());
    model.Convert();
    EXPECT_THAT(model.Messages(),
                testing::ElementsAre(testing::Pair(
                    4, testing::HasSubstr("names the skew 60 of the block deck, a /SKEW/MOV"))));
    EXPECT_FALSE(model.Find("/SKEW/FIX", 7));
  }
}

// Systems given in systems compose to the end: the points of 8 stand in 9, whose own stand in
// the block deck's skew 50.
TEST(Systems, GivenInASystemGivenInASkewOfTheBlockDeckComposeToTheEnd) {
  Model model(
      "*DEFINE_COORDINATE_SYSTEM\n7,1.0,0,0,2.0,0,0,9\n1.0,1.0,0\n"
      "*DEFINE_COORDINATE_SYSTEM\n9,1.0,0,0,2.0,0,0,50\n1.0,1.0,0\n",
      {}, BlockDeckOfSkewAndNode());
  // 9 stands at (10, 0, 1) with the skew's axes; 7 one further along their x axis, global z.
  EXPECT_THAT(SkewOfADeckBesideTheBlockDeck(model), HasValues({{"Ox", 10},
                                                               {"Oy", 0},
                                                               {"Oz", 2},
                                                               {"X1", 0},
                                                               {"Y1", 1},
                                                               {"Z1", 0},
                                                               {"X2", -1},
                                                               {"Y2", 0},
                                                               {"Z2", 0}}));
}

// A system given in one that is not converted has no frame for its points: it is told and not
// converted, however deep the one that fails lies, and wherever the deck gives it; a vector too.
TEST(Systems, GivenInASystemThatIsNotConvertedAreToldAndNotConverted) {
  const std::string kNotConverted =
      "CIDL names *DEFINE_COORDINATE_SYSTEM 9, which is not converted, and gives the points no "
      "frame";
  struct Case {
    std::string cards;
    std::vector<std::string> told;
  };
  const std::string in_9 = "*DEFINE_COORDINATE_SYSTEM\n8,0,0,0,1,0,0,9\n0,1,0\n";
  const Case cases[] = {
      // 9 in the block deck's moving skew, before or after 8.
      {in_9 + "*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,1,0,0,60\n0,1,0\n",
       {kNotConverted, "CIDL names the skew 60 of the block deck, a /SKEW/MOV"}},
      {"*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,1,0,0,60\n0,1,0\n" + in_9,
       {"CIDL names the skew 60 of the block deck, a /SKEW/MOV", kNotConverted}},
      // 9 of points in a line.
      {in_9 + "*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,1,0,0\n2,0,0\n",
       {kNotConverted, "lie in a line"}},
      // 9 in 10, which the block deck's moving skew holds.
      {in_9 + "*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,1,0,0,10\n0,1,0\n"
              "*DEFINE_COORDINATE_SYSTEM\n10,0,0,0,1,0,0,60\n0,1,0\n",
       {kNotConverted,
        "CIDL names *DEFINE_COORDINATE_SYSTEM 10, which is not converted, and gives the points no "
        "frame",
        "CIDL names the skew 60 of the block deck, a /SKEW/MOV"}},
      // 9 of nodes that lie in a line.
      {in_9 + "*NODE\n1,0,0,0\n2,1,0,0\n3,2,0,0\n*DEFINE_COORDINATE_NODES\n9,1,2,3\n",
       {"CIDL names *DEFINE_COORDINATE_NODES 9, which is not converted", "lie in a line"}},
      // A vector whose points stand in 9.
      {"*DEFINE_VECTOR\n8,0,0,0,1,0,0,9\n*DEFINE_COORDINATE_SYSTEM\n9,0,0,0,1,0,0,60\n0,1,0\n",
       {"CID names *DEFINE_COORDINATE_SYSTEM 9, which is not converted, and gives the points no "
        "frame",
        "CIDL names the skew 60 of the block deck, a /SKEW/MOV"}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.cards);
    Model model(one.cards, {}, BlockDeckOfSkewAndNode());
    model.Convert();
    std::vector<testing::Matcher<std::pair<uint32_t, std::string>>> told;
    for (const std::string& text : one.told)
      told.push_back(testing::Pair(4, testing::HasSubstr(text)));
    EXPECT_THAT(model.Messages(), testing::UnorderedElementsAreArray(told));
    EXPECT_FALSE(model.Find("/SKEW", 8));
  }
}

TEST(Systems, OfNodesTakeANodeOfTheBlockDeck) {
  Model model("*NODE\n2,1.0,0,9.0\n3,0,1.0,9.0\n*DEFINE_COORDINATE_NODES\n7,50,2,3\n", {},
              BlockDeckOfSkewAndNode());
  EXPECT_THAT(SkewOfADeckBesideTheBlockDeck(model),
              HasValues({{"Ox", 0}, {"Oy", 0}, {"Oz", 9}, {"X1", 0}, {"Y1", 1}, {"Z1", 0},
                         {"X2", 0}, {"Y2", 0}, {"Z2", 1}}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
