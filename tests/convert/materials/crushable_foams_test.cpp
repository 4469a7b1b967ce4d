#include <cmath>

#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::FactorsOf;
using test::HasValues;
using test::Model;
using test::Solids;
using testing::DoubleEq;
using testing::ElementsAre;

TEST(CrushableFoam, MirrorsItsCompressionCurveWithItsFactors) {
  Model model(Solids({63, 64}) +
              "*MAT_CRUSHABLE_FOAM_TITLE\ncrash\n63,3e-11,0.6,0.0,8,0.02\n*MAT_063\n64,3e-11,0.7\n"
              "*DEFINE_CURVE\n8,0,1.0,2.0\n-0.5,3.0\n-0.1,1.0\n0.0,0.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 63);
  EXPECT_EQ(law.keyword(), "/MAT/LAW33");
  EXPECT_THAT(law,
              HasValues({{"RHO_I", 3e-11}, {"MAT_E", 0.6}, {"MAT_SIGT_CUTOFF", 0.02}, {"Ka", 2}}));
  const Target curve = law.Ref("FUN_A1");
  EXPECT_EQ(curve.title(), "crash");
  EXPECT_THAT(curve.Reals("points"), ElementsAre(0, 0, 0.1, 2, 0.5, 6));
  EXPECT_THAT(model.Find("/MAT", 64), HasValues({{"Ka", 2}, {"FUN_A1", 0}}));
  EXPECT_EQ(model.All("/FUNCT").size(), 2u);
}

TEST(CrushableFoam, KeepsACurveGivenPositiveInCompression) {
  // 1 minus the relative volume, as decks mostly give it, or a curve that reaches into tension;
  // one of no strain at all has no compression side either.
  Model model(Solids({63, 64, 65}) +
              "*MAT_CRUSHABLE_FOAM\n63,3e-11,0.6,0.0,8\n*MAT_063\n64,3e-11,0.6,0.0,9\n"
              "*MAT_063\n65,3e-11,0.6,0.0,10\n"
              "*DEFINE_CURVE\n8\n0.0,0.0\n0.1,100.0\n0.5,200.0\n"
              "*DEFINE_CURVE\n9\n-0.1,5.0\n0.0,10.0\n0.4,50.0\n"
              "*DEFINE_CURVE\n10\n0.0,0.0\n0.0,5.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 63).Ref("FUN_A1").Reals("points"),
              ElementsAre(0, 0, 0.1, 100, 0.5, 200));
  EXPECT_THAT(model.Find("/MAT", 64).Ref("FUN_A1").Reals("points"),
              ElementsAre(-0.1, 5, 0, 10, 0.4, 50));
  EXPECT_THAT(model.Find("/MAT", 65).Ref("FUN_A1").Reals("points"), ElementsAre(0, 0, 0, 5));
}

TEST(SoilAndFoam, RebuildsThePressureCurveInEngineeringStrain) {
  Model model(Solids({5, 6, 7, 8, 9}) +
              "*MAT_SOIL_AND_FOAM_TITLE\nsoil\n5,2e-9,1.0,2.0,0.1,0.2,0.3,-0.4\n1.0\n"
              "-0.2,-0.1,0.0\n\n2.0,1.0,0.0\n\n"
              "*MAT_005\n6,2e-9,10.0,1.0\n0.0,,9\n\n\n\n\n"
              "*MAT_005\n7,2e-9,0.0,1.0\n\n0.1,0.2\n\n1.0,2.0\n\n"
              "*MAT_005\n8,2e-9,0.0,1.0\n\n-0.1,0.0,0.1\n\n1.0,0.0,2.0\n\n"
              "*MAT_005\n9,2e-9,0.0,1.0\n\n-0.1\n,0.3\n1.0\n,4.0\n"
              "*DEFINE_CURVE\n9,0,0.5,-2.0,0.1,0.25\n-0.3,3.0\n0.0,0.0\n0.3,4.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW21");
  EXPECT_THAT(law, HasValues({{"RHO_I", 2e-9},
                              {"E", 18.0 / 7},
                              {"Nu", 4.0 / 14},
                              {"A0", 0.1},
                              {"A1", 0.2},
                              {"A2", 0.3},
                              {"P_min", -0.4},
                              {"B", 0},
                              {"Mu_max", 0},
                              {"Kt", 0.02}}));
  const Target points = law.Ref("func_IDf");
  EXPECT_EQ(points.title(), "EPS-P_curve_MatL121_5");
  // The blank pairs add no more origins than the one that the card gives.
  EXPECT_THAT(points.Reals("points"),
              ElementsAre(0, 0, DoubleEq(std::exp(0.1) - 1), 1, DoubleEq(std::exp(0.2) - 1), 2));

  // A curve on both sides keeps its positive side; the law takes the curve's factors.
  const Target both = model.Find("/MAT", 6);
  EXPECT_THAT(both, HasValues({{"Nu", 0}, {"B", 1}}));
  const Target curve = both.Ref("func_IDf");
  EXPECT_EQ(curve.title(), "Recalculated_9_MatL121_6");
  // The strain is scaled and shifted before it becomes an engineering one; the pressure keeps
  // its scale, unsigned, and its offset in that scale.
  EXPECT_THAT(curve.Reals("points"),
              ElementsAre(DoubleEq(std::exp(0.05) - 1), 0, DoubleEq(std::exp(0.2) - 1), 4));
  EXPECT_THAT(FactorsOf(model, curve), ElementsAre(1, 2, 0, 0.5));
  // Pairs on both sides keep the positive ones, and the blank ones do not follow them back.
  EXPECT_THAT(model.Find("/MAT", 8).Ref("func_IDf").Reals("points"),
              ElementsAre(0, 0, DoubleEq(std::exp(0.1) - 1), 2));
  // The tenth pair is one of them.
  EXPECT_THAT(model.Find("/MAT", 9).Ref("func_IDf").Reals("points"),
              ElementsAre(0, 0, DoubleEq(std::exp(0.3) - 1), 4));
  // Nothing on the compression side: no curve, which is told.
  EXPECT_THAT(model.Find("/MAT", 7), HasValues({{"Nu", 0.495}, {"func_IDf", 0}}));
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(50, testing::HasSubstr("*MAT_005 7: the field EPS1"))));
}

TEST(SoilAndFoam, TakesPairsInTheOrderOfTheirStrainWhicheverWayTheCardRuns) {
  // Pairs from the origin into compression, and the same from the most compressed back to the
  // origin: one curve of engineering strain e^|EPS| - 1, its abscissa rising, for both. So too for
  // pairs of positive strain given from the largest down.
  Model model(Solids({5, 6, 7}) +
              "*MAT_SOIL_AND_FOAM\n5,2e-9,1.0,2.0\n\n0.0,-0.1,-0.2,-0.3\n\n0.0,100.0,200.0,300.0\n\n"
              "*MAT_005\n6,2e-9,1.0,2.0\n\n-0.3,-0.2,-0.1,0.0\n\n300.0,200.0,100.0,0.0\n\n"
              "*MAT_005\n7,2e-9,1.0,2.0\n\n0.3,-0.1,0.1,0.0\n\n300.0,50.0,100.0,0.0\n\n");
  model.Convert();
  const auto rising = ElementsAre(0, 0, DoubleEq(std::exp(0.1) - 1), 100,
                                  DoubleEq(std::exp(0.2) - 1), 200, DoubleEq(std::exp(0.3) - 1),
                                  300);
  EXPECT_THAT(model.Find("/MAT", 5).Ref("func_IDf").Reals("points"), rising);
  EXPECT_THAT(model.Find("/MAT", 6).Ref("func_IDf").Reals("points"), rising);
  EXPECT_THAT(model.Find("/MAT", 7).Ref("func_IDf").Reals("points"),
              ElementsAre(0, 0, DoubleEq(std::exp(0.1) - 1), 100, DoubleEq(std::exp(0.3) - 1),
                          300));
}

TEST(SoilAndFoam, TellsAPressureCurveWithoutCompressionAndACrushingOptionOfNoMeaning) {
  Model model(Solids({5}) + "*MAT_SOIL_AND_FOAM\n5,2e-9,1.0,2.0\n2.0,,9\n\n\n\n\n" +
              "*DEFINE_CURVE\n9\n0.0,0.0\n0.3,4.0\n");
  model.Convert();
  EXPECT_EQ(model.Find("/MAT", 5).Id("func_IDf"), 0u);
  EXPECT_THAT(
      model.Messages(),
      ElementsAre(testing::Pair(22, testing::HasSubstr("the field VCR is not converted")),
                  testing::Pair(50, testing::HasSubstr("the field LCID is not converted"))));
}

}  // namespace
}  // namespace quarion::sdiD2Q
