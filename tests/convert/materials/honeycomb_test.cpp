#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using test::Solids;
using testing::ElementsAre;

TEST(Honeycomb, KeepsItsUncompressedModuliOfZeroAndRewritesRelativeVolumes) {
  Model model(Solids({26}) +
              "*MAT_HONEYCOMB_TITLE\ncore\n26,1e-10,1000.0,0.25,50.0,0.2\n5,,,6\n\n\n"
              ",,,0.7,0.8\n"
              "*DEFINE_CURVE\n5\n1.0,1.0\n0.2,3.0\n*DEFINE_CURVE\n6\n0.0,1.0\n1.0,2.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 26);
  EXPECT_EQ(law.keyword(), "/MAT/LAW50");
  // LS-DYNA grows each uncompressed modulus from its value to the compacted one: a 0 is a
  // direction without stiffness until it compacts, not the compacted modulus.
  EXPECT_THAT(law, HasValues({{"RHO_I", 1e-10},
                              {"E11", 0},
                              {"E22", 0},
                              {"E33", 0},
                              {"G12", 0},
                              {"G23", 0},
                              {"G31", 0},
                              {"Iflag1", -1},
                              {"Iflag2", -1},
                              {"Eps_max11", 0.7},
                              {"Eps_max22", 0.7},
                              {"Eps_max33", 0.7},
                              {"Eps_max12", 0.8},
                              {"Eps_max23", 0.8},
                              {"Eps_max31", 0.8},
                              {"funID12_1", 6},
                              {"funID31_1", 6}}));
  // The compacted material, which the law needs as much as the modified card's.
  EXPECT_THAT(law, HasValues({{"ECOMP", 1000}, {"NU", 0.25}, {"SIGY", 50}, {"VCOMP", 0.2}}));
  const Target strain = law.Ref("funID11_1");
  EXPECT_EQ(strain.title(), "Duplicate_5_MatL50_26_funID11");
  EXPECT_THAT(strain.Reals("points"), ElementsAre(0, 1, 0.8, 3));
  EXPECT_EQ(law.Ref("funID22_1").id(), strain.id());
  EXPECT_EQ(law.Ref("funID33_1").id(), strain.id());
}

TEST(Honeycomb, TakesEachUncompressedModulusAsItStands) {
  // Some moduli given, some 0, under a Poisson's ratio of -1 that no shear modulus is computed of.
  for (const int number : {26, 126}) {
    SCOPED_TRACE(number);
    const std::string keyword = number == 26 ? "*MAT_HONEYCOMB" : "*MAT_MODIFIED_HONEYCOMB";
    Model model(Solids({number}) + keyword + "\n" + std::to_string(number) +
                ",1e-10,1000.0,-1.0,50.0,0.2\n\n3.0,,5.0,,7.0\n\n\n\n");
    model.Convert();
    EXPECT_THAT(model.Find("/MAT", number),
                HasValues({{"E11", 3}, {"E22", 0}, {"E33", 5}, {"G12", 0}, {"G23", 7}, {"G31", 0},
                           {"ECOMP", 1000}, {"NU", -1}}));
  }
}

TEST(Honeycomb, TakesTheFactorsOfItsCurvesOnTheRightAxes) {
  // Curve 5 over a relative volume of 0.5 x (V + 0.2), stress of 2 x (s + 1); rates ten times
  // the abscissae of curve 7, twice its ordinates, the last of its six points standing fifth.
  Model model(Solids({26}) +
              "*MAT_HONEYCOMB\n26,1e-10,1000.0,0.25,50.0,0.2\n5,,,,,,,7\n\n\n\n"
              "*DEFINE_CURVE\n5,,0.5,2.0,0.2,1.0\n1.0,1.0\n0.2,3.0\n"
              "*DEFINE_CURVE\n7,,10.0,2.0\n0.0,1.0\n1.0,1.1\n2.0,1.2\n3.0,1.3\n4.0,1.4\n5.0,1.5\n");
  model.Convert();
  // The law has five rates: the fifth point of the six is told as left out.
  EXPECT_THAT(model.Messages(),
              testing::ElementsAre(std::pair<uint32_t, std::string>(
                  379,
                  "*MAT_HONEYCOMB 26 gives 6 points of its strain-rate curve LCSR; "
                  "the block model takes 5 of them, and the model behaves otherwise without the "
                  "others: its stresses scale with the strain rate along the curve's first four "
                  "points and its last alone.")));
  const Target law = model.Find("/MAT", 26);
  const Target strain = law.Ref("funID11_1");
  EXPECT_THAT(strain.Reals("points"), ElementsAre(0.4, 1, 0.8, 3));
  EXPECT_THAT(test::FactorsOf(model, strain), ElementsAre(1, 2, 0, 2));
  const std::vector<std::pair<double, double>> rates = {
      {0, 2}, {10, 2.2}, {20, 2.4}, {30, 2.6}, {50, 3}};
  for (size_t k = 1; k <= rates.size(); ++k) {
    const std::string suffix = "11_" + std::to_string(k);
    EXPECT_THAT(law, HasValues({{"funID" + suffix, static_cast<double>(strain.id())},
                                {"Eps_rate_" + suffix, rates[k - 1].first},
                                {"Fscale_" + suffix, rates[k - 1].second}}))
        << k;
  }
}

TEST(Honeycomb, TakesEachPointOfARateCurveOfFourPoints) {
  for (const char* keyword : {"*MAT_HONEYCOMB\n26", "*MAT_MODIFIED_HONEYCOMB\n26"}) {
    SCOPED_TRACE(keyword);
    Model model(Solids({26}) + keyword + ",1e-10,1000.0,0.25,50.0,0.2\n5,,,,,,,7\n\n\n\n" +
                "*DEFINE_CURVE\n5\n0.0,1.0\n1.0,3.0\n"
                "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,1.1\n2.0,1.2\n3.0,1.3\n");
    model.Convert();
    const Target law = model.Find("/MAT", 26);
    for (int k = 1; k <= 4; ++k) {
      const std::string suffix = "11_" + std::to_string(k);
      EXPECT_THAT(law, HasValues({{"funID" + suffix, 5},
                                  {"Eps_rate_" + suffix, k - 1},
                                  {"Fscale_" + suffix, 1 + 0.1 * (k - 1)}}))
          << k;
    }
    EXPECT_FALSE(test::HasValue(law, "funID11_5"));
    EXPECT_FALSE(test::HasValue(law, "Eps_rate_11_5"));
    EXPECT_THAT(model.MessageNumbers(), testing::Not(testing::Contains(379u)));
  }
}

// A negative LCA sets the option, and each direction then takes the curve of the next: b's the
// first, c's the second and third, and the shear curve every shear direction.
TEST(Honeycomb, UnderTheOptionTakesEachDirectionFromTheNextCurve) {
  Model model(Solids({26}) +
              "*MAT_HONEYCOMB\n26,1e-10,1000.0,0.25,50.0,0.2\n-5,6,7,8\n\n\n\n" +
              "*DEFINE_CURVE\n5\n0.0,1.0\n1.0,2.0\n*DEFINE_CURVE\n6\n0.0,1.0\n1.0,3.0\n"
              "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,4.0\n*DEFINE_CURVE\n8\n0.0,1.0\n1.0,5.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/MAT", 26), HasValues({{"Iflag1", 0},
                                                 {"Iflag2", 1},
                                                 {"funID11_1", 6},
                                                 {"funID22_1", 7},
                                                 {"funID33_1", 7},
                                                 {"funID12_1", 8},
                                                 {"funID23_1", 8},
                                                 {"funID31_1", 8}}));
}

// Under the option a relative volume is rewritten on the curves of the second and third
// directions and of shear, and not on the first's: LCB's curve serves the first direction as it
// stands, while LCC's over a relative volume becomes a copy over the volumetric strain.
TEST(Honeycomb, UnderTheOptionRewritesNoRelativeVolumeOfTheFirstDirection) {
  Model model(Solids({26}) +
              "*MAT_HONEYCOMB\n26,1e-10,1000.0,0.25,50.0,0.2\n-5,6,7,8\n\n\n\n" +
              "*DEFINE_CURVE\n5\n0.0,1.0\n1.0,2.0\n*DEFINE_CURVE\n6\n1.0,1.0\n0.2,3.0\n"
              "*DEFINE_CURVE\n7\n1.0,1.0\n0.2,4.0\n*DEFINE_CURVE\n8\n0.0,1.0\n1.0,5.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 26);
  EXPECT_THAT(law, HasValues({{"funID11_1", 6}, {"funID12_1", 8}, {"funID31_1", 8}}));
  EXPECT_THAT(law.Ref("funID11_1").Reals("points"), ElementsAre(1, 1, 0.2, 3));
  const Target strain = law.Ref("funID22_1");
  EXPECT_EQ(strain.title(), "Duplicate_7_MatL50_26_funID22");
  EXPECT_THAT(strain.Reals("points"), ElementsAre(0, 1, 0.8, 4));
  EXPECT_EQ(law.Ref("funID33_1").id(), strain.id());
}

// Under the option the curves shift by one: LCB serves the first direction.
TEST(ModifiedHoneycomb, TakesTheOtherModuliAndFiveStrainRates) {
  Model model(Solids({126}) +
              "*MAT_MODIFIED_HONEYCOMB\n126,1e-10,1000.0,0.25,50.0,0.2\n-6,6,,,,,,7\n"
              "1.0,2.0,3.0,4.0,5.0,6.0\n\n,,,0.7,0.8\n\n"
              "*DEFINE_CURVE\n6\n0.0,1.0\n1.0,2.0\n"
              "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,1.1\n2.0,1.2\n3.0,1.3\n4.0,1.4\n5.0,1.5\n");
  model.Convert();
  // The rates past the fifth are told, and so is the option that the law has no place for.
  EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(379, 22));
  const Target law = model.Find("/MAT", 126);
  EXPECT_THAT(law, HasValues({{"E11", 1},
                              {"E22", 2},
                              {"E33", 2},
                              {"G12", 5},
                              {"G23", 4},
                              {"G31", 4},
                              {"Iflag1", 0},
                              {"Iflag2", 1},
                              {"ECOMP", 1000},
                              {"NU", 0.25},
                              {"SIGY", 50},
                              {"VCOMP", 0.2},
                              {"funID22_1", 6},
                              {"funID22_5", 6},
                              {"Eps_rate_22_5", 4},
                              {"Fscale_22_5", 1.4},
                              {"Fscale_33_1", 1},
                              {"funID11_1", 6}}));
  // With the yield stress against the angle of the load, c takes the moduli of b; that curve
  // has no place in the law.
  EXPECT_THAT(test::FieldsNotConverted(model), ElementsAre("LCA"));
}

}  // namespace
}  // namespace quarion::sdiD2Q
