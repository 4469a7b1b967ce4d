#include "convert/core/set_members.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::kOtherUnits;
using test::Model;
using test::MovedPoints;
using test::UnitRatios;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointwise;

// A brick 1, a quadrilateral 2 and a triangle 3 that share the id 2 with nothing else, a beam 4,
// and a shell 6 and a triangle 6 under one id in different parts.
const std::string kMesh =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
    "*PART\nbricks\n1,1,1\n*SECTION_SOLID\n1,1\n*MAT_ELASTIC\n1,1,210,.3\n"
    "*PART\nshells\n2,2,1\n*SECTION_SHELL\n2\n1.0\n"
    "*PART\nbeams\n3,3,1\n*SECTION_BEAM\n3,1\n1.0,1.0\n"
    "*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n"
    "*ELEMENT_SHELL\n2,2,1,2,3,4\n3,2,5,6,7,7\n6,2,1,2,6,5\n7,2,2,3,7,7\n"
    "*ELEMENT_BEAM\n4,3,1,2,3\n";

TEST(InitialAxialForce, KeepsTheCurveUpToItsFirstFallWithItsFactors) {
  // The curve falls after its third point; its abscissae are offset by 1, then doubled.
  Model model(kMesh +
              "*SET_BEAM\n9\n4\n"
              "*DEFINE_CURVE\n7,,2.0,3.0,1.0,0.5\n0,0\n1,10\n2,10\n3,5\n4,20\n"
              "*DEFINE_CURVE\n8\n0,5\n1,3\n2,8\n"
              "*INITIAL_AXIAL_FORCE_BEAM\n9,7,250.0\n*INITIAL_AXIAL_FORCE_BEAM\n9,7\n"
              "*INITIAL_AXIAL_FORCE_BEAM\n9,8,1.0\n*INITIAL_AXIAL_FORCE_BEAM\n9,42,1.0\n"
              "*INITIAL_AXIAL_FORCE_BEAM\n9,7,0.0\n");
  model.Convert();
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(185));
  EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr("names curve 42"));
  const std::vector<Target> preloads = model.All("/PRELOAD/AXIAL");
  ASSERT_EQ(preloads.size(), 5u);
  // An empty scale, and one of 0 as LS-DYNA reads it, is the format's default of 1.
  EXPECT_THAT(preloads[0], HasValues({{"Preload", 250}}));
  EXPECT_THAT(preloads[1], HasValues({{"Preload", 1}}));
  EXPECT_THAT(preloads[4], HasValues({{"Preload", 1}}));
  for (const Target& preload : preloads) {
    EXPECT_THAT(GetSetMembers(model.conversion(), preload.Ref("set_id"), "BEAM"), ElementsAre(4u));
  }
  const Target first = preloads[0].Ref("curveid"), second = preloads[1].Ref("curveid");
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // Each preload has a function of its own, named after the curve and the preload.
  EXPECT_NE(first.id(), second.id());
  EXPECT_EQ(first.title(),
            "Recalculated_7_INITIAL_AXIAL_FORCE_BEAM_" + std::to_string(preloads[0].id()));
  EXPECT_NE(first.title(), second.title());
  EXPECT_THAT(first.Reals("points"), ElementsAre(0, 0, 1, 10, 2, 10));
  EXPECT_THAT(first.Ref(Maybe("SUBGRP_MOVE_FUNCT")),
              HasValues({{"Ascalex", 2}, {"Fscaley", 3}, {"Ashiftx", 2}, {"Fshifty", 1.5}}));
  EXPECT_THAT(preloads[2].Ref("curveid").Reals("points"), ElementsAre(0, 5));
  // A curve that is not there leaves the preload without one, and is told.
  EXPECT_FALSE(preloads[3].Ref("curveid"));
}

// A function of the block deck is cut at its first fall as a curve of the deck is, and keeps the
// factors of its /MOVE_FUNCT: function 51 rises to (1, 1) and then falls.
TEST(InitialAxialForce, KeepsAFunctionOfTheBlockDeckUpToItsFirstFall) {
  Model model(kMesh + "*SET_BEAM\n9\n4\n*INITIAL_AXIAL_FORCE_BEAM\n9,51,2.0\n", {},
              test::BlockDeckOfMovedFunctions());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> preloads = model.All("/PRELOAD/AXIAL");
  ASSERT_EQ(preloads.size(), 1u);
  const Target function = preloads[0].Ref("curveid");
  ASSERT_TRUE(function);
  EXPECT_EQ(function.title(),
            "Recalculated_51_INITIAL_AXIAL_FORCE_BEAM_" + std::to_string(preloads[0].id()));
  EXPECT_THAT(function.Reals("points"), ElementsAre(0, 0, 1, 1));
  EXPECT_THAT(function.Ref(Maybe("SUBGRP_MOVE_FUNCT")),
              HasValues({{"Ascalex", 2}, {"Fscaley", 3}, {"Ashiftx", 0.5}, {"Fshifty", 0.25}}));
}

TEST(InitialAxialForce, NamesTheBeamSetAndNotAnotherOfItsId) {
  Model model(kMesh +
              "*SET_NODE_LIST\n9\n1,2\n*SET_BEAM\n9\n4\n"
              "*DEFINE_CURVE\n7\n0,0\n1,1\n*INITIAL_AXIAL_FORCE_BEAM\n9,7,1.0\n");
  model.Convert();
  const std::vector<Target> preloads = model.All("/PRELOAD/AXIAL");
  ASSERT_EQ(preloads.size(), 1u);
  const Target set = preloads[0].Ref("set_id");
  ASSERT_TRUE(set);
  EXPECT_THAT(GetSetMembers(model.conversion(), set, "BEAM"), ElementsAre(4u));
}

/// Cross-section 3, over every part.
const std::string kCut = "*DATABASE_CROSS_SECTION_PLANE_ID\n3\n0,0,0,0,0,0,1\n0,0,0,0,0\n";

// A set, part, box, curve or cross-section that an initial condition names and the deck lacks is
// told at its card by the field: a velocity without what it is given to, and a section preload
// without its curve, are not made; the others are made without it.
TEST(InitialConditions, TellTheFieldThatNamesWhatTheDeckLacks) {
  const test::ToldAtItsCard cases[] = {
      {"*INITIAL_VELOCITY\n91\n1,0,0\n", 188,
       "node set 91, which does not exist, in its field NSID,", "/INIVEL/TRA", 0},
      {"*INITIAL_VELOCITY\n5,92\n1,0,0\n\n", 188,
       "node set 92, which does not exist, in its field NSIDEX,", "/INIVEL/TRA", 0},
      {"*INITIAL_VELOCITY\n5,0,93\n1,0,0\n", 188,
       "box 93, which does not exist, in its field BOXID,", "/INIVEL/TRA", 0},
      {"*INITIAL_VELOCITY_GENERATION\n91,1,0,1,0,0\n0,0,0,0,0,0\n", 188,
       "part set 91, which does not exist, in its field ID,", "/INIVEL/TRA", 0},
      {"*INITIAL_VELOCITY_GENERATION\n99,2,0,1,0,0\n0,0,0,0,0,0\n", 188,
       "part 99, which does not exist, in its field ID,", "/INIVEL/TRA", 0},
      // The axis through two nodes, given as numbers.
      {"*INITIAL_VELOCITY_GENERATION\n7,1,10.0,0,0,0\n0,0,0,-999,77,1\n", 185,
       "node 77, which does not exist, in its field NY;", "/INIVEL/AXIS", 1, 2},
      {"*INITIAL_VELOCITY_GENERATION\n7,1,10.0,0,0,0\n0,0,0,-999,1,77\n", 185,
       "node 77, which does not exist, in its field NZ;", "/INIVEL/AXIS", 1, 2},
      {"*INITIAL_AXIAL_FORCE_BEAM\n91,12\n", 185,
       "beam set 91, which does not exist, in its field BSID;", "/PRELOAD/AXIAL", 1},
      {"*INITIAL_AXIAL_FORCE_BEAM\n9,77\n", 185,
       "curve 77, which does not exist, in its field LCID;", "/PRELOAD/AXIAL", 1},
      {"*INITIAL_STRESS_SECTION\n1,3,77,7\n", 188,
       "curve 77, which does not exist, in its field LCID,", "/PRELOAD", 0},
      // A table is no course over time.
      {"*INITIAL_STRESS_SECTION\n1,3,70,7\n", 4,
       "LCID names table 70, a *DEFINE_TABLE_2D, where the preload follows one curve over time",
       "/PRELOAD", 0},
      {"*INITIAL_STRESS_SECTION\n1,3,12,91\n", 185,
       "part set 91, which does not exist, in its field PSID;", "/PRELOAD", 1},
      {"*INITIAL_STRESS_SECTION\n1,9,12,7\n", 185,
       "cross-section 9, which does not exist, in its field CSID;", "/PRELOAD", 1},
  };
  const std::string deck = kMesh +
                           "*SET_NODE_LIST\n5\n1,2\n*SET_PART_LIST\n7\n1\n*SET_BEAM\n9\n4\n"
                           "*DEFINE_CURVE\n12\n0,0\n1,1\n*DEFINE_TABLE_2D\n70\n0.0,12\n" +
                           kCut;
  test::ExpectEachToldAtItsCard(deck, cases);
}

TEST(SectionPreloads, StopWhereTheCurveEndsItsRise) {
  struct Case {
    const char* points;
    double stop;
  };
  const Case cases[] = {
      {"0,0\n0.001,1\n0.002,1\n0.003,0\n1,0\n", 0.003},
      {"0,0\n0.01,1\n1,1\n", 1.0},
      {"0,1\n0.5,0\n1,0\n", 0.0},
      {"0,0\n0.5,2\n1,-1\n", 0.5},
      // Zero before the rise, and below zero before the return to zero, change nothing.
      {"0,0\n0.5,0\n1,1\n1.5,-1\n2,0\n3,1\n", 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    Model model(std::string("*DEFINE_CURVE\n5\n") + c.points + kCut +
                "*INITIAL_STRESS_SECTION\n12,3,5,0\n");
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const Target preload = model.Find("/PRELOAD", 12);
    ASSERT_TRUE(preload);
    EXPECT_THAT(preload, HasValues({{"Tstop", c.stop},
                                    {"sect_ID", 3},
                                    {"Fct_ID", 5},
                                    {"Itype", 2},
                                    {"Preload", 0},
                                    {"Tstart", 0}}));
    EXPECT_EQ(preload.Text("preload_title"), "DEFAULT_TITLE_12");
  }
}

// The block deck's function 50 rises from (0, 0) to (1, 1): the preload lasts to its end.
TEST(SectionPreloads, TakeAFunctionOfTheBlockDeck) {
  Model model(kCut + "*INITIAL_STRESS_SECTION\n12,3,50,0\n", {}, test::BlockDeckOfEachKind());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  EXPECT_THAT(model.Find("/PRELOAD", 12), HasValues({{"Tstop", 1}, {"Fct_ID", 50}}));
}

TEST(SectionPreloads, KeepTheirTitleAndTakeTheStopTimeAsTheCurveIsScaled) {
  // The abscissae are offset by 1, then doubled: the curve returns to zero at 2 * (3 + 1).
  Model model("*DEFINE_CURVE\n5,,2.0,1.0,1.0\n0,0\n1,1\n3,0\n" + kCut +
              "*INITIAL_STRESS_SECTION_TITLE\nbolt row A\n12,3,5,0\n"
              "*INITIAL_STRESS_SECTION\n13,3,99,0\n");
  model.Convert();
  const Target preload = model.Find("/PRELOAD", 12);
  EXPECT_EQ(preload.title(), "bolt row A");
  EXPECT_EQ(preload.Text("preload_title"), "bolt row A");
  EXPECT_THAT(preload, HasValues({{"Tstop", 8}}));
  // A preload without its curve is told, and not made.
  EXPECT_FALSE(model.Find("/PRELOAD", 13));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(188));
}

// Parts 3, 9 and 11, a set 20 of parts 3, 5 and 9 (5 is no part), a set 21 of parts 9 and 11, and
// cross-sections 1 over set 21, 2 over every part and 3 over set 20.
const std::string kCutParts =
    "*PART\nthree\n3,1,1\n*PART\nnine\n9,1,1\n*PART\neleven\n11,1,1\n"
    "*SECTION_SOLID\n1,1\n*MAT_ELASTIC\n1,1,210,.3\n"
    "*SET_PART_LIST\n20\n3,9\n*SET_PART_LIST\n21\n9,11\n"
    "*DATABASE_CROSS_SECTION_PLANE_ID\n1\n21,0,0,0,0,0,1\n0,0,0,0,0\n"
    "*DATABASE_CROSS_SECTION_PLANE_ID\n2\n0,0,0,0,0,0,1\n0,0,0,0,0\n"
    "*DATABASE_CROSS_SECTION_PLANE_ID\n3\n20,0,0,0,0,0,1\n0,0,0,0,0\n"
    "*DEFINE_CURVE\n5\n0,0\n1,1\n";

TEST(SectionPreloads, NarrowTheCutToThePreloadedPartsItHolds) {
  struct Case {
    uint32_t section;
    std::vector<uint32_t> parts;
  };
  const Case cases[] = {{1, {9}}, {2, {3, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    Model model(kCutParts + "*INITIAL_STRESS_SECTION\n12," + std::to_string(c.section) + ",5,20\n");
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const Target section = model.Find("/SECT", c.section);
    ASSERT_TRUE(section);
    const Target set = section.Ref("grbric_ID");
    ASSERT_TRUE(set);
    EXPECT_EQ(set.title(), "INITIAL_STRESS_SECTION ID 12");
    EXPECT_EQ(set.Count("clausesmax"), 1u);
    EXPECT_EQ(set.Text(At("KEY_type", 0)), "PART");
    EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAreArray(c.parts));
    EXPECT_EQ(section.Ref("grshel_ID").id(), set.id());
    EXPECT_EQ(section.Ref("grtria_ID").id(), set.id());
  }
}

TEST(SectionPreloads, OfAPartSetThatIsNotThereLeaveTheCutAsItIs) {
  Model model(kCutParts + "*INITIAL_STRESS_SECTION\n12,1,5,40\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185));
  ASSERT_TRUE(model.Find("/PRELOAD", 12));
  EXPECT_EQ(model.Find("/SECT", 1).Id("grbric_ID"), model.ConvertedFrom("*SET_PART", 21).id());
}

TEST(SectionPreloads, TakeThePartsOfEveryFormOfPartSet) {
  // Part set 30 shares its id with a node set; the cross-section cuts every part.
  struct Case {
    std::string sets;
    std::vector<uint32_t> parts;
  };
  const Case cases[] = {
      {"*SET_PART_LIST_GENERATE\n30\n3,9\n", {3, 9}},
      {"*SET_PART_ADD\n30\n20,21\n", {3, 9, 11}},
      {"*SET_PART_GENERAL\n30\nPART,11\n", {11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sets);
    Model model(kCutParts + "*NODE\n1,0,0,0\n*SET_NODE_LIST\n30\n1\n" + c.sets +
                "*INITIAL_STRESS_SECTION\n12,2,5,30\n");
    model.Convert();
    const Target set = model.Find("/SECT", 2).Ref("grbric_ID");
    ASSERT_TRUE(set);
    EXPECT_EQ(set.title(), "INITIAL_STRESS_SECTION ID 12");
    EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAreArray(c.parts));
  }
}

TEST(SectionPreloads, LeaveACutOfThePreloadedSetAsItIs) {
  // Cross-section 3 cuts set 20, the preloaded one; the second preload names no cross-section.
  Model model(kCutParts +
              "*INITIAL_STRESS_SECTION\n12,3,5,20\n*INITIAL_STRESS_SECTION\n13,7,5,20\n");
  model.Convert();
  // The second preload's cross-section is not there: it loads nothing, and is told.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(185));
  EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr("names cross-section 7"));
  const Target section = model.Find("/SECT", 3);
  ASSERT_TRUE(section);
  const Target set = section.Ref("grbric_ID");
  ASSERT_TRUE(set);
  EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAre(3u, 9u));
  EXPECT_TRUE(model.Find("/PRELOAD", 13));
  for (const Target& any : model.All("/SET"))
    EXPECT_NE(any.title().find("INITIAL_STRESS_SECTION"), 0u) << any.title();
}

TEST(SectionPreloads, OnOneCutEachMakeASetAndTheLaterOneHoldsIt) {
  Model model(kCutParts +
              "*INITIAL_STRESS_SECTION\n12,2,5,20\n*INITIAL_STRESS_SECTION\n13,2,5,21\n");
  model.Convert();
  const Target set = model.Find("/SECT", 2).Ref("grbric_ID");
  ASSERT_TRUE(set);
  EXPECT_EQ(set.title(), "INITIAL_STRESS_SECTION ID 13");
  // The later preload narrows what the earlier one left: parts 3 and 9, of which set 21 has 9.
  EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAre(9u));
  int made = 0;
  for (const Target& any : model.All("/SET"))
    made += any.title().starts_with("INITIAL_STRESS_SECTION ID ");
  EXPECT_EQ(made, 2);
}

TEST(SectionPreloads, NameAndNarrowTheCrossSectionThatTookAnotherIdAndNotTheBlockModelsOwn) {
  const std::string block_deck =
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n" +
      Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "m", "s", "kg", "m", "s") + "/SECT/2\nown\n" +
      Printf("%10d%10d%10d%10d%10d%10d\n", 0, 0, 0, 0, 0, 0) +
      Printf("%10d%10d%10d%10d%10d%10d\n", 0, 0, 0, 0, 0, 0) + "/END\n";
  Model model(kCutParts + "*INITIAL_STRESS_SECTION\n12,2,5,20\n", {}, block_deck);
  model.Convert();
  EXPECT_FALSE(model.Find("/SECT", 2).Ref("grbric_ID"));
  const Target cut = model.ConvertedFrom("*DATABASE_CROSS_SECTION_PLANE", 2);
  ASSERT_TRUE(cut);
  ASSERT_NE(cut.id(), 2u);
  EXPECT_EQ(model.Find("/PRELOAD", 12).Int("sect_ID"), static_cast<int>(cut.id()));
  const Target set = cut.Ref("grbric_ID");
  ASSERT_TRUE(set);
  EXPECT_EQ(set.title(), "INITIAL_STRESS_SECTION ID 12");
  EXPECT_THAT(set.Ids(At("ids", 0)), ElementsAre(3u, 9u));
}

// A preload's curve that is a function of a block deck in kg, m, s, from (0, 0) to (1, 1), is
// copied with its times and its values put into the deck's units: an axial force of a beam, a
// stress of a section, whose stop time is the copy's end. The ratios of each system of units are
// written from the units themselves.
TEST(Preloads, PutAFunctionOfABlockDeckOfOtherUnitsIntoTheDecksUnitsByWhatItGives) {
  for (const UnitRatios& units : kOtherUnits) {
    SCOPED_TRACE(units.card);
    Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + kMesh + kCut +
                    "*SET_BEAM\n9\n4\n*INITIAL_AXIAL_FORCE_BEAM\n9,50,2.0\n"
                    "*INITIAL_STRESS_SECTION\n12,3,50,0\n",
                {}, test::BlockDeckOfEachKind());
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    const double force = units.mass * units.length / (units.time * units.time);
    const double stress = units.mass / (units.length * units.time * units.time);
    const std::vector<Target> axial = model.All("/PRELOAD/AXIAL");
    ASSERT_EQ(axial.size(), 1u);
    EXPECT_THAT(axial[0], HasValues({{"Preload", 2.0}}));
    ASSERT_TRUE(axial[0].Ref("curveid"));
    EXPECT_THAT(MovedPoints(axial[0].Ref("curveid")),
                Pointwise(DoubleNear(1e-15), {0.0, 0.0, units.time, force}));
    const Target section = model.Find("/PRELOAD", 12);
    ASSERT_TRUE(section);
    EXPECT_THAT(section, HasValues({{"Tstop", units.time}}));
    ASSERT_TRUE(section.Ref("Fct_ID"));
    EXPECT_THAT(MovedPoints(section.Ref("Fct_ID")),
                Pointwise(DoubleNear(1e-15), {0.0, 0.0, units.time, stress}));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
