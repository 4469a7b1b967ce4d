/*
 * Checks how sheet metal materials of an LS-DYNA deck become /MAT/LAW57 and /MAT/LAW43. Each test
 * joins shells, material cards and curves into one deck text, converts it, and then looks up the
 * laws made by material id. Convert has to run before the lookups, since they read its results.
 * The curves stand after the materials that name them, so the references must resolve whatever the
 * order in the deck.
 */
#include <algorithm>

#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using test::Shells;
using testing::ElementsAre;

// Makes one two-point curve per id, with the id as the ordinate at 1: id 12 gives (0, 100) and (1,
// 12).
std::string Curves(std::initializer_list<int> ids) {
  std::string cards;
  for (int id : ids) cards += Printf("*DEFINE_CURVE\n%d\n0.0,100.0\n1.0,%d.0\n", id, id);
  return cards;
}

// Four blank lines, one for each card left empty, so that the next keyword starts only after the
// material's full set of cards.
constexpr char kBarlatCards3To6[] = "\n\n\n\n";

TEST(ThreeParameterBarlat, TakesTheYieldCurvesOfATableFromRateZero) {
  Model model(Shells({36, 37, 38}) + "*MAT_3-PARAMETER_BARLAT_TITLE\nalu\n" +
              "36,2.7e-9,70000.0,0.33,2.0\n8.0,0.7,0.6,0.8,9\n" + kBarlatCards3To6 +
              "*MAT_036\n37,2.8e-9,71000.0,0.34,3.0\n6.0,0.9,1.1,1.2,8\n" + kBarlatCards3To6 +
              "*MAT_036\n38,1.0,1.0,0.3,3.0\n6.0,0.9,1.1,1.2,11\n" + kBarlatCards3To6 +
              "*DEFINE_TABLE_2D_TITLE\nrates\n9\n0.001,11\n0.1,12\n1.0,13\n"
              "*DEFINE_TABLE_2D\n8\n0.0,21\n1.0,22\n" +
              Curves({11, 12, 13, 21, 22}));
  model.Convert();
  const Target law = model.Find("/MAT", 36);
  EXPECT_EQ(law.keyword(), "/MAT/LAW57");
  EXPECT_THAT(law, HasValues({{"RHO_I", 2.7e-9},
                              {"E", 70000},
                              {"NU", 0.33},
                              {"m", 8},
                              {"r00", 0.7},
                              {"r45", 0.6},
                              {"r90", 0.8},
                              {"Fsmooth", 1},
                              {"NUM_CURVES", 5}}));
  // Table 9 starts at rate 0.001, so its first curve is repeated at rate 0. Its last curve, 13 at
  // rate 1, is repeated at rate 2, which turns three curves into five.
  EXPECT_THAT(law.Ids("FunctionIds"), ElementsAre(11, 11, 12, 13, 13));
  EXPECT_THAT(law.Reals("EPS_i"), ElementsAre(0, 0.001, 0.1, 1, 2));
  EXPECT_THAT(law.Reals("Fscale_i"), ElementsAre(0, 0, 0, 0, 0));

  const Target from_zero = model.Find("/MAT", 37);
  // Table 8 already starts at rate 0, so only its last curve is repeated.
  EXPECT_THAT(from_zero.Ids("FunctionIds"), ElementsAre(21, 22, 22));
  EXPECT_THAT(from_zero.Reals("EPS_i"), ElementsAre(0, 1, 2));
  // Material 38 names curve 11 directly instead of a table, and gets that single curve with no
  // repeats.
  EXPECT_THAT(model.Find("/MAT", 38), HasValues({{"NUM_CURVES", 1}, {"m", 6}}));
  EXPECT_THAT(model.Find("/MAT", 38).Ids("FunctionIds"), ElementsAre(11));
  // Only the exponent 2 is reported. Until shells of such materials have a property, their
  // section is reported too.
  EXPECT_EQ(std::ranges::count(model.MessageNumbers(), 44u), 1);
}

TEST(TransverselyAnisotropicElasticPlastic, HardensAlongTheCurveOrLinearly) {
  Model model(Shells({4, 5}) +
              "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC_TITLE\nsheet\n"
              "4,7.8e-9,210000.0,0.3,200.0,-500.0,-1.2\n"
              "*MAT_037\n5,7.9e-9,200000.0,0.29,0.0,0.0,1.6,11\n" +
              Curves({11}));
  model.Convert();
  const Target linear = model.Find("/MAT", 4);
  EXPECT_EQ(linear.keyword(), "/MAT/LAW43");
  // The -1.2 on the card arrives as 1.2 in all three directions.
  EXPECT_THAT(linear, HasValues({{"RHO_I", 7.8e-9},
                                 {"E", 210000},
                                 {"NU", 0.3},
                                 {"r00", 1.2},
                                 {"r90", 1.2},
                                 {"r45", 1.2},
                                 {"NUM_CURVES", 1}}));
  const Target made = model.Find("/FUNCT", linear.Ids("func_IDi").at(0));
  EXPECT_EQ(made.title(), "sheetHeading");
  // The line starts at the yield stress 200 and climbs by the size of the modulus, its sign
  // dropped: 200 + 500 * 1 = 700.
  EXPECT_THAT(made.Reals("points"), ElementsAre(0, 200, 1, 700));

  const Target curved = model.Find("/MAT", 5);
  EXPECT_THAT(curved.Ids("func_IDi"), ElementsAre(11));
  EXPECT_THAT(curved, HasValues({{"r00", 1.6}, {"r45", 1.6}}));
  // The deck's curve 11 and the one made for material 4; material 5 uses curve 11 itself and adds
  // none.
  EXPECT_EQ(model.All("/FUNCT").size(), 2u);
}

TEST(TransverselyAnisotropicElasticPlastic, OptionFormChangesTheModulusAndFailsAtTheFormingLimit) {
  Model model(Shells({6, 7}) +
              "*MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC_ECHANGE_NLP_FAILURE\n"
              "6,7.8e-9,210000.0,0.3,200.0,500.0,1.4,11\n12,180000.0,40.0,13,,0.6\n"
              "*MAT_037_ECHANGE_NLP_FAILURE\n7,7.9e-9,200000.0,0.29,0.0,0.0,1.6,11\n" +
              Curves({11, 12, 13}));
  model.Convert();
  const Target law = model.Find("/MAT/LAW43", 6);
  EXPECT_THAT(law, HasValues({{"RHO_I", 7.8e-9},
                              {"E", 210000},
                              {"Einf", 180000},
                              {"CE", 40},
                              {"FUNCT_IDE", 12},
                              {"r00", 1.4}}));
  // Curve 11 wins over the yield stress 200 and modulus 500 given on the same card.
  EXPECT_THAT(law.Ids("func_IDi"), ElementsAre(11));
  const std::vector<Target> limits = model.All("/FAIL/FLD");
  // Material 7 names no forming limit curve, so only material 6 gets a failure.
  ASSERT_EQ(limits.size(), 1u);
  EXPECT_THAT(
      limits[0],
      HasValues({{"mat_id", 6}, {"fct_ID", 13}, {"Ifail_sh", 4}, {"Istrain", 2}, {"ALPHA", 0.6}}));
  // Without its second card the option form is the plain law.
  EXPECT_THAT(model.Find("/MAT/LAW43", 7), HasValues({{"r00", 1.6}, {"NUM_CURVES", 1}}));
  EXPECT_EQ(model.Find("/MAT/LAW43", 7).Id("FUNCT_IDE"), 0u);
  EXPECT_EQ(std::ranges::count(model.MessageNumbers(), 1u), 0);
}

}  // namespace
}  // namespace quarion::sdiD2Q
