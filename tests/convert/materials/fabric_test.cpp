#include <cmath>

#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::AdditionOf;
using test::FactorsOf;
using test::HasValues;
using test::Model;
using testing::DoubleEq;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::Pointwise;
using testing::UnorderedElementsAre;

constexpr char kCurves[] =
    "*DEFINE_CURVE\n5\n-0.1,-5.0\n0.0,0.0\n0.1,10.0\n0.2,15.0\n0.3,12.0\n0.4,20.0\n"
    "*DEFINE_CURVE\n7,0,2.0\n-0.1,-1.0\n0.0,0.0\n0.1,2.0\n0.2,3.0\n";

TEST(Fabric, AlongCurvesTakesTrueStressesAndMirroredShear) {
  Model model(std::string("*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,34\n") +
              "*MAT_FABRIC_TITLE\nnylon\n34,9e-10,10.0,20.0,,0.3,0.35\n0.0,,,0.0\n"
              ",0.2,,,,14.0\n\n\n5,,,5,,7\n" +
              kCurves);
  model.Convert();
  const Target law = model.Find("/MAT", 34);
  EXPECT_EQ(law.keyword(), "/MAT/LAW58");
  EXPECT_THAT(law, HasValues({{"RHO_I", 9e-10},
                              {"E1", 10},
                              {"E2", 20},
                              {"G0", 5},
                              {"GT", 10},
                              {"AlphaT", 18},
                              {"Flex", 1},
                              {"ZERO_STRESS", 1},
                              {"S1", 0.0001},
                              {"S2", 0.0001},
                              {"FLEX1", 0.01},
                              {"FLEX2", 0},
                              {"FUN_A5", 0}}));
  const Target loading = law.Ref("FUN_A1");
  EXPECT_EQ(loading.title(), "Recalculated_5_MatL34_34");
  EXPECT_THAT(
      loading.Reals("points"),
      Pointwise(DoubleEq(), std::vector<double>{0, 0, std::log(1.1), 11, std::log(1.2), 18}));
  EXPECT_THAT(law.Ref("FUN_A2").Reals("points"), ElementsAre(-1, -20, 0, 0, 1, 20));
  EXPECT_EQ(law.Ref("FUN_A2").title(), "nylon");
  EXPECT_THAT(law.Ref("FUN_A3").Reals("points"), ElementsAre(-57, -15, 0, 0, 57, 15));
  const std::vector<double> unloading = law.Ref("FUN_A4").Reals("points");
  ASSERT_EQ(unloading.size(), 12u);
  EXPECT_DOUBLE_EQ(unloading[0], std::log(0.9));
  EXPECT_DOUBLE_EQ(unloading[1], -4.5);
  const Target shear = law.Ref("FUN_A6");
  // Scaled before it is mirrored: the function keeps only the angle's scale.
  EXPECT_THAT(shear.Reals("points"), ElementsAre(-0.4, -3, -0.2, -2, 0, 0, 0.2, 2, 0.4, 3));
  EXPECT_THAT(FactorsOf(model, shear), ElementsAre(57, 1, 0, 0));

  EXPECT_THAT(AdditionOf(model, "/LEAK/MAT", 34),
              HasValues({{"Ileakage", 1}, {"LC", 0.2}, {"AC", 1}}));
  // Curve 5 falls after its third point of tension: the loading curve takes its rising part, less
  // the compression that a fabric has none of, and the rest is told; the unloading curve takes it
  // all.
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == 379) told.push_back(text);
  }
  EXPECT_THAT(told,
              ElementsAre("*MAT_FABRIC_TITLE 34 (nylon) gives 6 points of its curve LCA; the "
                          "block model takes 3 of them, and the model behaves otherwise without "
                          "the others: the law's curve ends where the deck's first falls."));

  // A shear loading curve of the deck is mirrored as the unloading one is.
  Model sheared(std::string("*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,34\n") +
                "*MAT_FABRIC\n34,9e-10,10.0,20.0,,0.3,0.35\n0.0,,,0.0\n,0.2,,,,14.0\n\n\n,,7\n" +
                kCurves);
  sheared.Convert();
  const Target loaded = sheared.Find("/MAT", 34).Ref("FUN_A3");
  EXPECT_EQ(loaded.title(), "Recalculated_7_MatL34_34");
  EXPECT_THAT(loaded.Reals("points"), ElementsAre(-0.4, -3, -0.2, -2, 0, 0, 0.2, 2, 0.4, 3));
  EXPECT_THAT(FactorsOf(sheared, loaded), ElementsAre(57, 1, 0, 0));
}

TEST(Fabric, MakesNoShearCurveOfASinglePoint) {
  // A point is no curve to mirror: the shear and the shear unloading are left without one, and
  // each is told.
  Model model(std::string("*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,34\n") +
              "*MAT_FABRIC\n34,9e-10,10.0,20.0,,0.3,0.35\n0.0,,,0.0\n"
              ",0.2,,,,14.0\n\n\n5,,8,5,,8\n" + kCurves +
              "*DEFINE_CURVE\n8\n0.1,2.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 34);
  EXPECT_EQ(law.Id("FUN_A3"), 0u);
  EXPECT_EQ(law.Id("FUN_A6"), 0u);
  EXPECT_NE(law.Id("FUN_A1"), 0u);
  for (const char* curve : {"LCAB", "LCUAB"}) {
    EXPECT_THAT(model.Messages(),
                testing::Contains(std::pair<uint32_t, std::string>(
                    379, std::string("*MAT_FABRIC 34 gives 1 points of its curve ") + curve +
                             "; the block model takes 0 of them, and the model behaves "
                             "otherwise without the others: the law has no curve of it.")));
  }
}

TEST(Fabric, TakesTrueStressesOfTheCurveAsScaled) {
  // Strains in percent: the scale goes into the strain before it becomes a true one.
  Model model(std::string("*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,34\n") +
              "*MAT_FABRIC\n34,9e-10,10.0,20.0,,0.3,0.35\n0.0,,,0.0\n,,,,,14.0\n\n\n9\n"
              "*DEFINE_CURVE\n9,0,0.01,2.0,0.0,0.5\n0.0,0.0\n10.0,5.0\n20.0,8.0\n");
  model.Convert();
  const Target loading = model.Find("/MAT", 34).Ref("FUN_A1");
  EXPECT_THAT(loading.Reals("points"),
              Pointwise(DoubleEq(), std::vector<double>{0, 1, std::log(1.1), 11 * 1.1,
                                                        std::log(1.2), 17 * 1.2}));
  EXPECT_THAT(FactorsOf(model, loading), ElementsAre(1, 1, 0, 0));
}

TEST(Fabric, LoadsAlongTheFirstCurveOfATable) {
  // The curves that the law has no place for are told; a table of one curve loses none.
  const std::pair<const char*, bool> tables[] = {{"*DEFINE_TABLE\n20\n0.0\n1.0\n", true},
                                                 {"*DEFINE_TABLE_2D\n20\n0.0,21\n1.0,22\n", true},
                                                 {"*DEFINE_TABLE_2D\n20\n0.0,21\n", false}};
  for (const auto& [table, told] : tables) {
    SCOPED_TRACE(table);
    Model model(std::string("*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,34\n") +
                "*MAT_FABRIC\n34,9e-10,10.0,20.0,,0.3,0.35\n0.0,,,0.0\n,,,,,-14.0\n\n\n20\n\n" +
                table +
                "*DEFINE_CURVE_TITLE\nfirst\n21\n0.0,0.0\n0.1,10.0\n"
                "*DEFINE_CURVE\n22\n0.0,0.0\n0.1,20.0\n");
    model.Convert();
    const Target law = model.Find("/MAT", 34);
    EXPECT_THAT(law, HasValues({{"FLEX1", 0.01}}));
    const Target loading = law.Ref("FUN_A1");
    EXPECT_EQ(loading.title(), "Recalculated_21_MatL34_34");
    EXPECT_THAT(loading.Reals("points"),
                Pointwise(DoubleEq(), std::vector<double>{0, 0, std::log(1.1), 11}));
    if (told) {
      EXPECT_THAT(model.Messages(), testing::Contains(std::pair<uint32_t, std::string>(
                                        379,
                                        "*MAT_FABRIC 34 gives 2 curves of its table LCA; the block "
                                        "model takes 1 of them, and the model behaves otherwise "
                                        "without the others: the law takes the table's first "
                                        "curve for every row of the table.")));
    } else {
      EXPECT_THAT(model.MessageNumbers(), testing::Not(testing::Contains(379u)));
    }
  }
}

TEST(Fabric, TellsOnceWhatItsLawsHaveNoPlaceFor) {
  Model model(std::string("*SECTION_SHELL\n1\n0.3\n*PART\na\n1,1,34\n*PART\nb\n2,1,35\n") +
              "*PART\nc\n3,1,36\n"
              // Along curves: no Poisson's ratios or damping; the area coefficient goes to the
              // leakage card. A loading curve that the deck lacks leaves the line of the modulus.
              "*MAT_FABRIC\n34,9e-10,10.0,20.0,,0.3,0.35\n0.0,,,,,,,0.1\n,0.2,0.6,,,14.0,7\n\n\n"
              "5,8\n"
              // A curve of the area coefficient is the airbags' to read.
              "*MAT_FABRIC\n35,9e-10,10.0,20.0,,0.3\n0.0\n,-5,-7,,,14.0\n\n\n5\n"
              // Linear: the other Poisson's ratio alone, and leakage, which this law lacks.
              "*MAT_FABRIC\n36,9e-10,10.0,20.0,,,0.35\n0.0\n,0.2\n\n\n" +
              kCurves);
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 34).Ref("FUN_A2").Reals("points"),
              ElementsAre(-1, -20, 0, 0, 1, 20));
  EXPECT_THAT(AdditionOf(model, "/LEAK/MAT", 34),
              HasValues({{"Ileakage", 1}, {"LC", 0.2}, {"AC", 0.6}}));
  EXPECT_THAT(AdditionOf(model, "/LEAK/MAT", 35),
              HasValues({{"Ileakage", 2}, {"Fct_ID_LC", 5}, {"AC", 1}}));
  EXPECT_EQ(model.Find("/MAT", 36).keyword(), "/MAT/FABRI");
  EXPECT_FALSE(AdditionOf(model, "/LEAK/MAT", 36));
  const auto told = [](const char* field) {
    return Pair(22, HasSubstr("the field " + std::string(field) + " "));
  };
  EXPECT_THAT(model.Messages(),
              UnorderedElementsAre(Pair(185, HasSubstr("names curve 8")), told("PRBA"),
                                   told("PRAB"), told("DAMP"), told("FLC"),
                                   Pair(379, HasSubstr("*MAT_FABRIC 34 gives 6 points")),
                                   Pair(379, HasSubstr("*MAT_FABRIC 35 gives 6 points"))));
}

// A leakage coefficient's curve that the deck lacks, or a table there, makes no leakage card and
// is told by its field.
TEST(Fabric, TellsALeakageCurveThatIsATableOrThatTheDeckLacks) {
  const struct {
    const char* flc;
    uint32_t number;
    const char* told;
  } cases[] = {
      {"-77", 185, "names curve 77, which does not exist, in its field FLC"},
      {"-70", 50, "it names table 70, a *DEFINE_TABLE_2D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flc);
    Model model(std::string("*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,35\n") +
                "*MAT_FABRIC\n35,9e-10,10.0,20.0\n0.0\n," + c.flc + ",-7,,,14.0\n\n\n5\n" +
                "*DEFINE_TABLE_2D\n70\n0.0,5\n1.0,7\n" + kCurves);
    model.Convert();
    EXPECT_EQ(model.Find("/MAT", 35).keyword(), "/MAT/LAW58");
    EXPECT_THAT(model.All("/LEAK/MAT"), IsEmpty());
    EXPECT_THAT(model.Messages(), testing::Contains(Pair(c.number, HasSubstr(c.told))));
  }
}

TEST(Fabric, AlongCurvesLeaksOnlyByACoefficientOrItsCurve) {
  // Neither a leakage coefficient nor the flag of its curve: the fabric is tight.
  Model model(std::string("*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,34\n") +
              "*MAT_FABRIC\n34,9e-10,10.0,20.0\n0.0\n,,,,,14.0\n\n\n5\n" + kCurves);
  model.Convert();
  EXPECT_EQ(model.Find("/MAT", 34).keyword(), "/MAT/LAW58");
  EXPECT_THAT(model.All("/LEAK/MAT"), IsEmpty());
}

TEST(Fabric, OtherwiseIsLinear) {
  Model model(std::string("*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,35\n*PART\nc\n2,1,36\n") +
              "*MAT_034\n35,9e-10,10.0,0.0,,0.25\n0.0,3.0,0.0,1.0\n,-5,,,,12.0\n\n\n"
              "*MAT_034\n36,9e-10,10.0,20.0,,0.25\n0.0\n,,,,,14.0\n\n\n\n"
              "*DEFINE_CURVE\n5\n0.0,0.0\n1.0,1.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 35);
  EXPECT_EQ(law.keyword(), "/MAT/FABRI");
  EXPECT_THAT(law, HasValues({{"RHO_I", 9e-10},
                              {"E11", 10},
                              {"E22", 10},
                              {"NU12", 0.25},
                              {"R_E", 0.01},
                              {"G12", 4},
                              {"G23", 3},
                              {"G31", 4},
                              {"ZEROSTRESS", 1},
                              {"FSCALE_POR", 0}}));
  // The curve formulation without curves is linear too; neither has leakage.
  EXPECT_EQ(model.Find("/MAT", 36).keyword(), "/MAT/FABRI");
  // A CSE of 0 keeps compressive stresses: R_E is 0, where CSE 1 gives 0.01.
  EXPECT_THAT(model.Find("/MAT", 36), HasValues({{"R_E", 0}, {"E22", 20}}));
  EXPECT_THAT(model.All("/LEAK/MAT"), IsEmpty());
}

TEST(Fabric, EliminatesCompressionOfItsYarnsForEitherSettingThatAsksIt) {
  // CSE 1 eliminates the compressive stresses, 2 those along the yarns: both laws reduce the
  // yarns' stiffness in compression alone, to a hundredth, which serves both settings; 0 keeps it.
  const struct {
    std::string cse;
    double flex;
    double reduction;
  } cases[] = {{"", 1.0, 0.0}, {"0.0", 1.0, 0.0}, {"1.0", 0.01, 0.01}, {"2.0", 0.01, 0.01}};
  for (const auto& c : cases) {
    Model model("*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,34\n*PART\nliner\n2,1,35\n"
                "*MAT_FABRIC\n34,9e-10,10.0,20.0,,0.3\n0.0,,," +
                c.cse + "\n,,,,,14.0\n\n\n5\n*MAT_FABRIC\n35,9e-10,10.0,20.0,,0.3\n0.0,,," +
                c.cse + "\n,,,,,0.0\n\n\n" + kCurves);
    model.Convert();
    EXPECT_THAT(model.Find("/MAT/LAW58", 34), HasValues({{"Flex", c.flex}})) << c.cse;
    EXPECT_THAT(model.Find("/MAT/FABRI", 35), HasValues({{"R_E", c.reduction}})) << c.cse;
    EXPECT_THAT(model.ToldFields(), testing::Not(testing::Contains("CSE"))) << c.cse;
  }
}

TEST(Fabric, TellsACompressionFlagOfNoMeaning) {
  // CSE 1 eliminates compressive stresses; 0.5 is no setting of the card. The curves of the
  // curve formulation change nothing in another.
  Model model(
      "*SECTION_SHELL\n1\n0.3\n*PART\nbag\n1,1,35\n"
      "*MAT_FABRIC\n35,9e-10,10.0,20.0,,0.25\n0.0,,,0.5\n,,,,,12.0\n\n\n5\n"
      "*DEFINE_CURVE\n5\n0.0,0.0\n1.0,1.0\n");
  model.Convert();
  EXPECT_EQ(model.Find("/MAT", 35).keyword(), "/MAT/FABRI");
  EXPECT_EQ(model.ToldFields(), std::vector<std::string>{"CSE"});
}

}  // namespace
}  // namespace quarion::sdiD2Q
