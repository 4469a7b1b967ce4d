#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::FactorsOf;
using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kCurves[] =
    "*DEFINE_CURVE\n5\n0.0,0.0\n1.0,10.0\n*DEFINE_CURVE\n6\n0.0,0.0\n1.0,5.0\n"
    "*DEFINE_CURVE\n7\n0.0,0.0\n1.0,1.0\n*DEFINE_CURVE\n8\n0.0,0.0\n1.0,2.0\n";

std::string OnePart(const std::string& material) {
  return std::string("*PART\np\n1,1,5\n*SECTION_BEAM\n1,6\n") + kCurves + material;
}

TEST(GeneralNonlinear6DofBeam, GivesEachSlotItsCurvesLimitsAndUnloading) {
  // Slot 1 unloads along its own curve; slot 2 along its loading curve, yet keeps its damping;
  // slot 4 has no curve at all.
  Model model(
      OnePart("*MAT_GENERAL_NONLINEAR_6DOF_DISCRETE_BEAM\n"
              "5,1e-6,100.0,200.0,1,0.0,0.0,0\n"
              "5,5,8,0,6,7\n"
              "6,5,0,0,0,0\n"
              "7,7,0,0,0,0\n"
              "0,0,0,0,0,0\n"
              "0.5,0.6,0.7,0.8,0.9,1.0\n"
              "0.4,0.3,0.25,0.15,0.2,0.1\n"));
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW108");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1e-6},
                              {"Mat_Name_OR_LawNo", 2},
                              {"Ifail", 1},
                              {"Iequil", 0},
                              {"Hscale1", 1},
                              {"H1", 6},
                              {"H2", 0},
                              {"H3", 0},
                              {"H4", 0},
                              {"K1", 100},
                              {"K3", 100},
                              {"K4", 200},
                              {"K6", 200},
                              {"A1", 1},
                              {"A6", 1},
                              {"DeltaMax1", 0.5},
                              {"DeltaMax3", 0.7},
                              {"DeltaMin1", -0.4},
                              {"DeltaMin3", -0.25},
                              {"ThetaMax4", 0.8},
                              {"ThetaMax6", 1.0},
                              {"ThetaMin4", -0.15},
                              {"ThetaMin5", -0.2},
                              {"ThetaMin6", -0.1},
                              {"fct_ID11", 5},
                              {"fct_ID31", 6},
                              {"fct_ID41", 7},
                              {"fct_ID12", 5},
                              {"fct_ID32", 0},
                              {"fct_ID42", 7},
                              {"fct_ID13", 8},
                              {"fct_ID14", 0},
                              {"fct_ID44", 0},
                              {"fct_ID15", 6},
                              {"fct_ID16", 7}}));
}

TEST(GeneralNonlinear6DofBeam, GivesTheUnloadingFlagToWhicheverSlotUnloadsApart) {
  // Every slot loads along curve 5; one at a time unloads along curve 6, under UNLDOPT 2. Each
  // slot keeps a hardening scale of 1, and only the one that unloads apart takes the flag.
  for (int apart = 1; apart <= 6; ++apart) {
    SCOPED_TRACE(apart);
    std::string unloading;
    for (int slot = 1; slot <= 6; ++slot)
      unloading += std::string(slot == apart ? "6" : "0") + (slot < 6 ? "," : "\n");
    Model model(OnePart("*MAT_119\n5,1e-6,100.0,200.0,2\n5,5,5,5,5,5\n" + unloading +
                        "0,0,0,0,0,0\n0.0\n0.0\n"));
    model.Convert();
    const Target law = model.Find("/MAT/LAW108", 5);
    for (int slot = 1; slot <= 6; ++slot) {
      const std::string n = std::to_string(slot);
      EXPECT_THAT(law, HasValues({{"Hscale" + n, 1},
                                  {"H" + n, slot == apart ? 7 : 0},
                                  {"fct_ID1" + n, 5},
                                  {"fct_ID3" + n, slot == apart ? 6 : 0}}))
          << "slot " << slot;
    }
    EXPECT_THAT(test::FieldsNotConverted(model), IsEmpty());
  }
}

TEST(GeneralNonlinear6DofBeam, LeavesTheFlagOfAnUnknownUnloadingOptionAndTellsIt) {
  // Option 3 has no counterpart in six directions; the flag of a slot that unloads apart stays
  // unset, and without IFLAG the equilibrium flag is the law's.
  Model model(OnePart("*MAT_119\n5,1e-6,100.0,200.0,3\n5\n6\n0\n0\n0.0\n0.0\n0.0\n"));
  model.Convert();
  EXPECT_THAT(model.Find("/MAT/LAW108", 5),
              HasValues({{"H1", 0}, {"H2", 0}, {"Iequil", 0}, {"fct_ID11", 5}, {"fct_ID31", 6}}));
  EXPECT_THAT(test::FieldsNotConverted(model), testing::Contains("IUNLD"));
}

TEST(GeneralSpringDiscreteBeam, FillsTheSlotOfEachRowInTurn) {
  // Row 1 is elastic along curve 12; row 2 inelastic along curve 13, with its factors, and damped
  // linearly; rows 3 and 4 have no curve, and slots 5 and 6 no row.
  for (const char* keyword : {"*MAT_GENERAL_SPRING_DISCRETE_BEAM", "*MAT_196"}) {
    SCOPED_TRACE(keyword);
    Model model(std::string("*PART\np\n1,1,30\n*SECTION_BEAM\n1,6\n1.0,1.0\n") +
                "*DEFINE_CURVE\n12\n0.0,0.0\n1.0,10.0\n"
                "*DEFINE_CURVE\n13,0,2.0,3.0,0.1,10.0\n0.0,0.0\n1.0,100.0\n2.0,150.0\n" +
                keyword +
                "\n30,1e-6,,,,,0,0\n"
                "1,0,100.0,5.0,0.3,-0.5,12,0\n0.0,7.0,0.001,0\n"
                "2,1,100.0,6.0,-0.35,0.55,13,12\n2.5,8.0,0.002,0\n"
                "3,0,3.0,0.3,0.1,0.2,0,0\n0.0,0.0,0.003,0\n"
                "4,0,4.0,0.4,-0.6,-0.7,0,0\n0.0,0.0,0.004,0\n");
    model.Convert();
    const Target law = model.Find("/MAT", 30);
    ASSERT_EQ(law.keyword(), "/MAT/LAW108");
    EXPECT_THAT(law, HasValues({{"RHO_I", 1e-6},     {"Mat_Name_OR_LawNo", 2},
                                {"K1", 100},         {"C1", 5},
                                {"B1", 7},           {"Dcoeft1", 0.001},
                                {"DeltaMin1", -0.3}, {"DeltaMax1", 0.5},
                                {"E1", 0},           {"A1", 1},
                                {"fct_ID11", 12},    {"fct_ID21", 0},
                                {"FUN_D1", 0},       {"K2", 100},
                                {"C2", 6},           {"B2", 8},
                                {"Dcoeft2", 0.002},  {"DeltaMin2", -0.35},
                                {"DeltaMax2", 0.55}, {"E2", 2.5},
                                {"fct_ID42", 12},    {"K3", 3},
                                {"D3", 0.003},       {"DeltaMin3", -0.1},
                                {"K4", 4},           {"C4", 0.4},
                                {"D4", 0.004},       {"ThetaMin4", -0.6},
                                {"ThetaMax4", 0.7},  {"fct_ID14", 0},
                                {"K5", 0},           {"A5", 0}}));
    const Target constant = law.Ref("fct_ID22");
    EXPECT_EQ(constant.title(), "NewCurve_MatL108_30");
    EXPECT_THAT(constant.Reals("points"), ElementsAre(0, 1, 1, 1));
    // The factors go first: points (0.2, 30), (2.2, 330), (4.2, 480), each offset in the scale
    // of its own axis. Then over total displacement, from the origin, and mirrored.
    const Target force = law.Ref("fct_ID12");
    EXPECT_EQ(force.title(), "Recaluclated_13_MatL108_30");
    EXPECT_THAT(force.Reals("points"),
                ElementsAre(-9, -480, -5.5, -330, -0.5, -30, 0, 0, 0.5, 30, 5.5, 330, 9, 480));
    EXPECT_THAT(FactorsOf(model, force), ElementsAre(1, 1, 0, 0));
    EXPECT_EQ(model.All("/FUNCT").size(), 4u);
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  }
}

TEST(GeneralSpringDiscreteBeam, ReportsARowOfNoDegreeOfFreedom) {
  // Six slots, and a seventh row that names a degree of freedom beyond them.
  std::string rows;
  for (int row = 1; row <= 7; ++row) rows += Printf("%d,0,%d.0\n0.0,0.0,0.0,0\n", row, row);
  Model model("*PART\np\n1,1,30\n*SECTION_BEAM\n1,6\n1.0,1.0\n*MAT_196\n30,1e-6\n" + rows);
  model.Convert();
  EXPECT_THAT(model.Find("/MAT/LAW108", 30), HasValues({{"K1", 1}, {"K6", 6}, {"ThetaMin6", 0}}));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
}

TEST(GeneralSpringDiscreteBeam, FillsTheSlotThatEachRowNames) {
  // A lone torsional row fills slot 4, whatever its place; a second row for it is reported. An
  // inelastic row without a stiffness has a force curve that cannot be computed: it is reported
  // and the slot has none.
  Model model(
      "*PART\np\n1,1,30\n*SECTION_BEAM\n1,6\n1.0,1.0\n"
      "*DEFINE_CURVE\n13\n0.0,0.0\n1.0,100.0\n*MAT_196\n30,1e-6\n"
      "4,0,50.0,5.0,0.3,0.5,0,0\n0.0,0.0,0.0,0\n"
      "4,0,60.0\n0.0,0.0,0.0,0\n"
      "2,1,0.0,0.0,0.0,0.0,13\n0.0,0.0,0.0,0\n");
  model.Convert();
  const Target law = model.Find("/MAT/LAW108", 30);
  EXPECT_THAT(law, HasValues({{"K4", 50},
                              {"C4", 5},
                              {"ThetaMin4", -0.3},
                              {"ThetaMax4", 0.5},
                              {"A4", 1},
                              {"K2", 0},
                              {"A2", 1}}));
  for (const char* untouched : {"K1", "DeltaMin1", "A1", "fct_ID12"})
    EXPECT_FALSE(test::HasValue(law, untouched)) << untouched;
  EXPECT_THAT(model.All("/FUNCT"), testing::SizeIs(1));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(55, 22));
}

TEST(GeneralSpringDiscreteBeam, RebuildsNoForceCurveOfOnePoint) {
  // An inelastic row's force curve is mirrored over total displacement: a curve of one point
  // gives no curve to mirror, and the slot has none.
  Model model(
      "*PART\np\n1,1,30\n*SECTION_BEAM\n1,6\n1.0,1.0\n"
      "*DEFINE_CURVE\n14\n1.0,50.0\n*MAT_196\n30,1e-6\n"
      "1,1,100.0,,,,14\n0.0,0.0,0.0,0\n");
  model.Convert();
  const Target law = model.Find("/MAT/LAW108", 30);
  EXPECT_THAT(law, HasValues({{"K1", 100}, {"A1", 1}}));
  EXPECT_FALSE(test::HasValue(law, "fct_ID11"));
  EXPECT_THAT(model.All("/FUNCT"), testing::SizeIs(1));
}

TEST(GeneralNonlinear1DofBeam, IsTheFirstSlotOfTheSameLaw) {
  struct Case {
    std::string option;
    std::string unloading;
    int flag;
  };
  const Case cases[] = {{"3", "6", 5}, {"1", "6", 6}, {"2", "6", 7},
                        {"0", "6", 0}, {"2", "0", 0}, {"", "6", 0}};
  for (const Case& c : cases) {
    Model model(OnePart("*MAT_GENERAL_NONLINEAR_1DOF_DISCRETE_BEAM\n5,1e-6,100.0," + c.option +
                        "\n5," + c.unloading + ",7\n0.5,0.4\n"));
    model.Convert();
    const Target law = model.Find("/MAT", 5);
    EXPECT_EQ(law.keyword(), "/MAT/LAW108");
    EXPECT_THAT(law, HasValues({{"RHO_I", 1e-6},
                                {"K1", 100},
                                {"Mat_Name_OR_LawNo", 2},
                                {"H1", c.flag},
                                {"A1", 1},
                                {"DeltaMax1", 0.5},
                                {"DeltaMin1", -0.4},
                                {"fct_ID11", 5},
                                {"fct_ID31", std::stod(c.unloading)},
                                {"fct_ID41", 7}}))
        << c.option << " " << c.unloading;
  }
  // An option that the law has no flag for is told.
  Model unknown(OnePart("*MAT_GENERAL_NONLINEAR_1DOF_DISCRETE_BEAM\n5,1e-6,100.0,4\n5,6,7\n"));
  unknown.Convert();
  EXPECT_THAT(unknown.Find("/MAT", 5), HasValues({{"H1", 0}, {"fct_ID31", 6}}));
  EXPECT_THAT(test::FieldsNotConverted(unknown), testing::Contains("IUNLD"));
}

}  // namespace
}  // namespace quarion::sdiD2Q
