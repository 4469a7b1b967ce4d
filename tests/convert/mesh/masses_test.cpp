#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::SizeIs;

// The set pass of this branch does not make them yet; the block deck holds the groups instead.
const std::string kGroups = Printf(
    "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
    "/SET/GENERAL/5\nnodes\n/SET/GENERAL/6\nparts\n/END\n",
    "kg", "m", "s", "kg", "m", "s");

TEST(Masses, OnNodesTheMeshLacksAreToldAndLeftOut) {
  Model model(
      "*NODE\n1,0,0,0\n"
      "*ELEMENT_MASS\n       1       1             2.5\n       2       7             1.5\n"
      "*ELEMENT_MASS\n       3       8             4.0\n       4       9             4.0\n");
  model.Convert();
  // The first card keeps its mass on node 1; the second has none left. Each keyword is told once,
  // naming its first mass on a missing node by its EID, with how many there are.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188, 189));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("*ELEMENT_MASS 2 names node 7, which does not exist, in its field "
                                 "NID, and was not converted."));
  EXPECT_THAT(model.Messages()[1].second, testing::HasSubstr("*ELEMENT_MASS 3 names node 8,"));
  EXPECT_THAT(model.Messages()[1].second,
              testing::HasSubstr(", 2 in all, in their field NID, are not converted. They are 3 "
                                 "at line 8 (node 8) and 4 at line 9 (node 9)."));
  const std::vector<Target> masses = model.All("/ADMAS");
  ASSERT_THAT(masses, SizeIs(1));
  EXPECT_THAT(masses[0].Ids("node_ID"), ElementsAre(1));
  EXPECT_THAT(masses[0].Reals("masses"), ElementsAre(2.5));
}

TEST(Masses, OnNodesAfterOneTheMeshLacksKeepTheirOwnMasses) {
  // The mass on a lacking node goes with its node: each later card keeps its own.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,2,0,0\n"
      "*ELEMENT_MASS\n       1       7             1.5\n       2       1             2.5\n"
      "       3       8             4.5\n       4       2             3.5\n"
      "       5       3             5.5\n");
  model.Convert();
  const std::vector<Target> masses = model.All("/ADMAS");
  ASSERT_THAT(masses, SizeIs(1));
  EXPECT_THAT(masses[0], HasValues({{"type", 5}, {"entityidsmax", 3}}));
  EXPECT_THAT(masses[0].Ids("node_ID"), ElementsAre(1, 2, 3));
  EXPECT_THAT(masses[0].Reals("masses"), ElementsAre(2.5, 3.5, 5.5));
}

TEST(Masses, OnNodesAndPartsBecomeAddedMassesOfTheirType) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n*PART\np\n3\n"
      "*ELEMENT_MASS\n       1       1             2.5\n       2       2             1.5\n"
      "*ELEMENT_MASS_PART\n3,2.0,0.0\n3,2.0,5.0\n");
  model.Convert();
  const std::vector<Target> masses = model.All("/ADMAS");
  ASSERT_THAT(masses, SizeIs(3));
  EXPECT_THAT(masses[0], HasValues({{"type", 5}, {"entityidsmax", 2}}));
  EXPECT_THAT(masses[0].Ids("node_ID"), ElementsAre(1, 2));
  EXPECT_THAT(masses[0].Reals("masses"), ElementsAre(2.5, 1.5));
  EXPECT_EQ(masses[0].Text("entityids_type"), "NODE");
  EXPECT_THAT(masses[1], HasValues({{"type", 6}, {"entityidsmax", 1}}));
  EXPECT_THAT(masses[1].Reals("masses"), ElementsAre(2.0));
  EXPECT_THAT(masses[1].Ints("iflags"), ElementsAre(1));
  EXPECT_THAT(masses[1].Ids("part_ID"), ElementsAre(3));
  EXPECT_EQ(masses[1].Text("entityids_type"), "COMPONENT");
  EXPECT_THAT(masses[2], HasValues({{"type", 7}}));
  EXPECT_THAT(masses[2].Reals("masses"), ElementsAre(5.0));
}

TEST(Masses, OnSetsReferToTheConvertedGroups) {
  Model model(
      "*NODE\n1,0,0,0\n*ELEMENT_MASS_NODE_SET\n1,5,4.0\n"
      "*ELEMENT_MASS_PART_SET\n6,2.0,0,,0\n6,2.0,5.0,,1\n6,2.0,0,,2\n",
      {}, kGroups);
  model.Convert();
  const std::vector<Target> masses = model.All("/ADMAS");
  ASSERT_THAT(masses, SizeIs(4));
  EXPECT_THAT(masses[0], HasValues({{"type", 1}, {"grnd_ID", 5}, {"MASS", 4}}));
  EXPECT_EQ(masses[0].Text("setid_type"), "/SETS/GRNOD");
  EXPECT_THAT(masses[1], HasValues({{"type", 3}, {"grpart_ID", 6}, {"MASS", 2}, {"IFLAG", 1}}));
  EXPECT_EQ(masses[1].Text("setid_type"), "/SETS/GRPART");
  EXPECT_THAT(masses[2], HasValues({{"type", 4}, {"MASS", 5}, {"IFLAG", 0}}));
  // MWD 2 leaves the spreading to the solver.
  EXPECT_FALSE(masses[3].GetValue(Key("IFLAG"), *std::make_unique<sdiValue>()));
}

// A part whose springs stand partly in a copy, for the factor of their force, takes an added or a
// final mass as a set of parts would: over a group of the part and its copy, by the mass of each.
TEST(Masses, OnAPartOfCopiesBecomeAddedMassesOfTheGroupOfThemAll) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT_DISCRETE\n1,3,1,2\n2,3,1,2,,0.5\n*PART\nsprings\n3,3,3\n"
      "*SECTION_DISCRETE\n3\n*MAT_SPRING_ELASTIC\n3,50.0\n"
      "*ELEMENT_MASS_PART\n3,2.0\n3,2.0,5.0\n");
  model.Convert();
  const std::vector<Target> masses = model.All("/ADMAS");
  ASSERT_THAT(masses, SizeIs(2));
  EXPECT_THAT(masses[0], HasValues({{"type", 3}, {"MASS", 2}, {"IFLAG", 1}}));
  EXPECT_THAT(masses[1], HasValues({{"type", 4}, {"MASS", 5}, {"IFLAG", 1}}));
  for (const Target& mass : masses) {
    EXPECT_EQ(mass.Text("setid_type"), "/SETS/GRPART");
    const Target group = mass.Ref("grpart_ID");
    ASSERT_TRUE(group);
    EXPECT_THAT(group.Ids("ids"), ElementsAre(3, model.All("/PART").back().id()));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
