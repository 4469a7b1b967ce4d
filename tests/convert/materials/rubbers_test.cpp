#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::AdditionOf;
using test::FactorsOf;
using test::HasValues;
using test::Model;
using test::Solids;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

TEST(MooneyRivlinRubber, TakesTwoOgdenTermsAndABulkCurve) {
  Model model(Solids({27}) + "*MAT_MOONEY-RIVLIN_RUBBER_TITLE\ntyre\n27,1.2e-9,0.45,1.0,0.5\n");
  model.Convert();
  const Target law = model.Find("/MAT", 27);
  EXPECT_EQ(law.keyword(), "/MAT/LAW42");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1.2e-9},
                              {"Nu", 0.45},
                              {"Mu_1", 2},
                              {"Mu_2", -1},
                              {"alpha_1", 2},
                              {"alpha_2", -2}}));
  const Target bulk = law.Ref("funIDbulk");
  EXPECT_EQ(bulk.title(), "tyre");
  const std::vector<double> points = bulk.Reals("points");
  ASSERT_EQ(points.size(), 1000u);
  EXPECT_DOUBLE_EQ(points[0], 0.01);
  EXPECT_THAT(points[1], DoubleNear(1.3932e9, 0.0001e9));
  EXPECT_DOUBLE_EQ(points[198], 1.0000000000000007);
  EXPECT_DOUBLE_EQ(points[199], 1.0000000000000002);
  EXPECT_DOUBLE_EQ(points[998], 4.999999999999938);
  EXPECT_THAT(points[999], DoubleNear(4.689644137930932, 1e-12));
}

TEST(MooneyRivlinRubber, WithATestAndNoConstantsIsFittedToIt) {
  Model model(
      Solids({27, 28, 29, 30, 31, 32}) + "*MAT_027\n27,1.2e-9,0.45\n10.0,2.0,4.0,4\n" +
      "*MAT_027\n28,1.2e-9,0.5,1.0,0.5\n*MAT_027\n30,1.2e-9,0.45\n,,,4\n" +
      "*MAT_027\n32,1.2e-9,0.45\n" +
      "*MAT_027\n29,1.2e-9,0.45,1.0,0.5\n,,,9\n*MAT_027\n31,1.2e-9,0.45,1.0,0.5\n10.0,2.0,4.0,4\n" +
      "*DEFINE_CURVE\n4,0,1.0,3.0\n0.0,0.0\n1.0,1.0\n");
  model.Convert();
  // Constants of the card stand, and the test is not read; curve 9, which the deck lacks, is told
  // as any reference to nothing is.
  EXPECT_THAT(model.Find("/MAT/LAW42", 31), HasValues({{"Mu_1", 2}, {"Mu_2", -1}}));
  // The test's force against change in length becomes a stress against strain: the gauge length
  // scales the abscissa, the section the ordinate, over the curve's own factors.
  const Target law = model.Find("/MAT", 27);
  EXPECT_EQ(law.keyword(), "/MAT/LAW69");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1.2e-9}, {"NU", 0.45}, {"LAW_ID", 2}}));
  EXPECT_THAT(FactorsOf(model, law.Ref("FCT_ID1")), ElementsAre(0.1, 3.0 / 8, 0, 0));
  // A specimen of unit size takes the curve as it is.
  EXPECT_THAT(model.Find("/MAT", 30), HasValues({{"FCT_ID1", 4}}));
  // An incompressible card has no finite bulk curve.
  EXPECT_THAT(model.Find("/MAT", 28), HasValues({{"funIDbulk", 0}}));
  EXPECT_THAT(model.Find("/MAT/LAW42", 29), HasValues({{"Mu_1", 2}, {"Mu_2", -1}}));
  // Without constants or a test, the rubber would have no stiffness: it is not made.
  EXPECT_FALSE(model.Find("/MAT", 32));
  EXPECT_THAT(
      model.Messages(),
      ElementsAre(Pair(4, testing::HasSubstr("*MAT_027 32 was not converted: A and B are 0")),
                  Pair(185, testing::HasSubstr("names curve 9,"))));
}

TEST(SoftTissue, KeepsTheViscousTermsThatHaveAModulus) {
  Model model(Solids({91, 92}) +
              "*MAT_SOFT_TISSUE_VISCO_TITLE\nmuscle\n91,1.1e-9,3.0,4.0\n5000.0\n\n\n"
              "0.0,5.0,0.0,7.0,,9.0\n0.1,0.2,0.3,0.4,0.5,0.6\n"
              "*MAT_091\n92,1.2e-9,5.0,6.0\n\n\n\n");
  model.Convert();
  const Target visco = model.Find("/MAT", 91);
  EXPECT_EQ(visco.keyword(), "/MAT/LAW42");
  EXPECT_THAT(visco, HasValues({{"RHO_I", 1.1e-9},
                                {"Nu", 0.495},
                                {"Mu_1", 6},
                                {"Mu_2", -8},
                                {"alpha_1", 2},
                                {"alpha_2", -2},
                                {"M", 3}}));
  EXPECT_THAT(visco.Reals("Gamma_arr"), ElementsAre(5, 7, 9));
  EXPECT_THAT(visco.Reals("Tau_arr"), ElementsAre(0.2, 0.4, 0.6));
  const Target plain = model.Find("/MAT", 92);
  EXPECT_THAT(plain, HasValues({{"Mu_1", 10}, {"Mu_2", -12}, {"M", 0}}));
  EXPECT_THAT(plain.Reals("Gamma_arr"), IsEmpty());
  // The law is nearly incompressible whatever bulk modulus the card gives.
  EXPECT_THAT(model.Messages(), ElementsAre(Pair(22, testing::HasSubstr("the field XK"))));
}

TEST(SoftTissue, TellsTheAxesOfItsFibres) {
  // The fibres have no place in the law, and nor has the way their axes are given.
  Model model(Solids({91}) + "*MAT_SOFT_TISSUE\n91,1.1e-9,3.0,4.0\n\n1.0\n");
  model.Convert();
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == 22) told.push_back(text.substr(text.find("the field")));
  }
  EXPECT_THAT(told, ElementsAre(HasSubstr("the field AOPT")));
}

TEST(SoftTissue, TellsTheVectorsOfItsAxesOnlyWhereTheyGiveThem) {
  // AX is the point of AOPT 1 and vector a of AOPT 2, BX vector d of AOPT 2; by the element's
  // nodes (AOPT 0) neither means anything.
  struct Case {
    const char* axes;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"0,1.0,0,0,0,1.0\n", {}},
      {"1.0,1.0,0,0,0,1.0\n", {"AOPT", "AX"}},
      {"2.0,1.0,0,0,0,1.0\n", {"AOPT", "AX", "BY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axes);
    Model model(Solids({91}) + "*MAT_SOFT_TISSUE\n91,1.1e-9,3.0,4.0\n\n" + c.axes);
    model.Convert();
    EXPECT_EQ(test::FieldsNotConverted(model), c.told);
  }
}

// Frequency-independent damping is a spring of modulus G behind a slider that slips at SIGF:
// either alone damps nothing, and is no loss where the law has no place for the damping.
TEST(FrequencyIndependentDamping, OfAModulusOrALimitStressAloneIsNoLoss) {
  struct Case {
    std::string material;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"*MAT_OGDEN_RUBBER\n5,1.3e-9,0.49,0,,0,0.5\n0.1\n1.1\n", {}},
      {"*MAT_OGDEN_RUBBER\n5,1.3e-9,0.49,0,,1.0\n0.1\n1.1\n", {}},
      {"*MAT_HYPERELASTIC_RUBBER\n5,1.1e-9,0.25,0,,0,0.5\n0.5,0.25\n", {}},
      {"*MAT_HYPERELASTIC_RUBBER\n5,1.1e-9,0.25,0,,100\n0.5,0.25\n", {}},
      {"*MAT_ORTHOTROPIC_ELASTIC\n5,7.8e-9,100,200,300,0.1,0.1,0.1\n50,50,50,0,0,0.5\n\n\n", {}},
      {"*MAT_ORTHOTROPIC_ELASTIC\n5,7.8e-9,100,200,300,0.1,0.1,0.1\n50,50,50,0,10,0.5\n\n\n",
       {"G", "SIGF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.material);
    Model model(Solids({5}) + c.material);
    model.Convert();
    EXPECT_TRUE(model.Find("/MAT", 5));
    EXPECT_EQ(test::FieldsNotConverted(model), c.told);
  }
}

TEST(HyperelasticRubber, IsPolynomialOrFittedToItsTest) {
  Model model(Solids({77, 78}) +
              "*MAT_HYPERELASTIC_RUBBER_TITLE\nseal\n77,1.1e-9,0.25,0\n"
              "0.5,0.25,0.1,0.2,0.3,0.4\n0.6,0.01\n0.7,0.02\n"
              "*MAT_077_H\n78,1.2e-9,-0.3,2\n\n2.0,4.0,0.5,9,2.9\n"
              "*DEFINE_CURVE_TITLE\npull\n9\n0.0,0.0\n1.0,3.0\n");
  model.Convert();
  const Target polynomial = model.Find("/MAT", 77);
  EXPECT_EQ(polynomial.keyword(), "/MAT/LAW95");
  EXPECT_THAT(polynomial, HasValues({{"RHO_I", 1.1e-9},
                                     {"C10", 0.5},
                                     {"C01", 0.25},
                                     {"C11", 0.1},
                                     {"C20", 0.2},
                                     {"C02", 0.3},
                                     {"C30", 0.4},
                                     {"D1", 0.8},
                                     {"Tau_ref", 0}}));
  const Target series = AdditionOf(model, "/VISC/PRONY", 77);
  EXPECT_EQ(series.title(), "seal");
  // A series of the card's terms, not of curves to fit.
  EXPECT_THAT(series, HasValues({{"M", 2}, {"K_v", 0}, {"Itab", 0}}));
  EXPECT_THAT(series.Reals("G_i"), ElementsAre(0.6, 0.7));
  EXPECT_THAT(series.Reals("Beta_i"), ElementsAre(0.01, 0.02));
  EXPECT_THAT(series.Reals("Ki"), ElementsAre(0, 0));

  const Target fitted = model.Find("/MAT", 78);
  EXPECT_EQ(fitted.keyword(), "/MAT/LAW69");
  EXPECT_THAT(fitted, HasValues({{"NU", 0.3}, {"LAW_ID", 2}, {"N_PAIR", 2}, {"ICHECK", 0}}));
  // The law puts no stress scale of its own on the test curve.
  EXPECT_THAT(fitted, HasValues({{"FSCALE", 0}}));
  const Target test = fitted.Ref("FCT_ID1");
  EXPECT_EQ(test.title(), "pull_Duplicate");
  EXPECT_THAT(FactorsOf(model, test), ElementsAre(0.5, 0.5, 0, 0));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(28));
  EXPECT_FALSE(AdditionOf(model, "/VISC/PRONY", 78));
}

TEST(HyperelasticRubber, DampsByACardOfItsOwnUnlessItsRelaxationTermsHoldTheViscosity) {
  // The polynomial law and the law fitted to a test take the damping as the Ogden rubber's; with
  // relaxation terms, the series is the law's one viscosity card and the damping is told.
  Model model(Solids({77, 78, 79}) +
              "*MAT_HYPERELASTIC_RUBBER\n77,1.1e-9,0.25,0,,100,0.5\n0.5,0.25\n"
              "*MAT_HYPERELASTIC_RUBBER\n78,1.2e-9,0.3,2,,10,0.25\n1.0,1.0,1.0,9,2\n"
              "*MAT_HYPERELASTIC_RUBBER\n79,1.1e-9,0.25,0,,100,0.5\n0.5,0.25\n0.6,0.01\n"
              "*DEFINE_CURVE\n9\n0.0,0.0\n1.0,3.0\n");
  model.Convert();
  EXPECT_EQ(model.Find("/MAT", 77).keyword(), "/MAT/LAW95");
  EXPECT_THAT(AdditionOf(model, "/VISC/PLAS", 77),
              HasValues({{"LSD_G", 100}, {"LSDYNA_SIGF", 0.5}}));
  EXPECT_EQ(model.Find("/MAT", 78).keyword(), "/MAT/LAW69");
  EXPECT_THAT(AdditionOf(model, "/VISC/PLAS", 78),
              HasValues({{"LSD_G", 10}, {"LSDYNA_SIGF", 0.25}}));
  EXPECT_TRUE(AdditionOf(model, "/VISC/PRONY", 79));
  EXPECT_FALSE(AdditionOf(model, "/VISC/PLAS", 79));
  EXPECT_EQ(test::FieldsNotConverted(model), (std::vector<std::string>{"G", "SIGF"}));
}

TEST(OgdenRubber, KeepsTheRelaxationTermsThatDecay) {
  Model model(Solids({70, 71}) +
              "*MAT_OGDEN_RUBBER_TITLE\nboot\n70,1.3e-9,0.49,0,,1.0,2.0\n"
              "0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8\n1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8\n"
              "1.0,0.0\n2.0,10.0\n3.0,-1.0\n4.0,4.0\n"
              "*MAT_077_O\n71,1.3e-9,0.49,1\n1.0,1.0,1.0,9\n"
              "*DEFINE_CURVE\n9\n0.0,0.0\n1.0,3.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 70);
  EXPECT_EQ(law.keyword(), "/MAT/LAW42");
  EXPECT_THAT(law, HasValues({{"RHO_I", 1.3e-9},
                              {"Nu", 0.49},
                              {"Mu_1", 0.1},
                              {"Mu_8", 0.8},
                              {"alpha_1", 1.1},
                              {"alpha_8", 1.8},
                              {"M", 2},
                              {"sigma_cut", 0},
                              {"Fscale_bulk", 0},
                              {"I_form", 2}}));
  EXPECT_THAT(law.Reals("Tau_arr"), ElementsAre(0.1, 0.25));
  EXPECT_THAT(law.Reals("Gamma_arr"), ElementsAre(2, 4));
  // The terms of a modulus that do not decay have no place: they are told.
  EXPECT_THAT(model.Messages(),
              ElementsAre(Pair(379, HasSubstr("gives 4 relaxation terms of a modulus GI; the "
                                              "block model takes 2 of them"))));
  EXPECT_THAT(AdditionOf(model, "/VISC/PLAS", 70), HasValues({{"LSD_G", 1}, {"LSDYNA_SIGF", 2}}));
  // A specimen of unit size takes the test curve as it is.
  EXPECT_THAT(model.Find("/MAT", 71), HasValues({{"FCT_ID1", 9}}));
  EXPECT_FALSE(AdditionOf(model, "/VISC/PLAS", 71));
}

TEST(OgdenRubber, DampsOnlyWithALimitStress) {
  // A modulus without the stress at which the damping slips makes no frictional damping.
  Model model(Solids({72}) + "*MAT_OGDEN_RUBBER\n72,1.3e-9,0.49,0,,1.0\n0.1\n1.1\n");
  model.Convert();
  EXPECT_EQ(model.Find("/MAT", 72).keyword(), "/MAT/LAW42");
  EXPECT_FALSE(AdditionOf(model, "/VISC/PLAS", 72));
}

// The damping is a spring of modulus G behind a slider that slips at SIGF: a stress without a
// modulus, of 0 or blank, damps nothing either, and neither alone is a loss to tell.
TEST(OgdenRubber, DampsOnlyWithAModulusAndALimitStressBoth) {
  for (const std::string_view fields : {",0.0,0.5", ",,0.5", ",1.0,0.0"}) {
    SCOPED_TRACE(fields);
    Model model(Solids({72}) + "*MAT_OGDEN_RUBBER\n72,1.3e-9,0.49,0," + std::string(fields) +
                "\n0.1\n1.1\n");
    model.Convert();
    EXPECT_FALSE(AdditionOf(model, "/VISC/PLAS", 72));
    EXPECT_THAT(test::FieldsNotConverted(model), testing::IsEmpty());
  }
  Model model(Solids({72}) + "*MAT_OGDEN_RUBBER\n72,1.3e-9,0.49,0,,1.0,0.5\n0.1\n1.1\n");
  model.Convert();
  const Target damping = AdditionOf(model, "/VISC/PLAS", 72);
  ASSERT_TRUE(damping);
  EXPECT_THAT(damping, HasValues({{"LSD_G", 1.0}, {"LSDYNA_SIGF", 0.5}}));
}

// The polynomial law's D1 is |2 / K|, K = 4 (C10 + C01) (PR + 1) / 3 / (1 - 2 PR), for every PR
// that is not negative: a PR of 0 gives K = 4 (C10 + C01) / 3, here 2 and D1 1; a negative PR
// is told (its card of hysteresis follows, blank) and leaves D1 unwritten.
TEST(HyperelasticRubber, TakesItsBulkTermFromAPoissonRatioOfZeroAndNoneFromANegativeOne) {
  Model model(Solids({77, 78}) + "*MAT_HYPERELASTIC_RUBBER\n77,1.1e-9,0.0,0\n1.0,0.5\n" +
              "*MAT_HYPERELASTIC_RUBBER\n78,1.1e-9,-0.3,0\n\n1.0,0.5\n");
  model.Convert();
  const Target of_zero = model.Find("/MAT", 77);
  EXPECT_EQ(of_zero.keyword(), "/MAT/LAW95");
  EXPECT_THAT(of_zero, HasValues({{"C10", 1.0}, {"C01", 0.5}, {"D1", 1.0}}));
  const Target of_negative = model.Find("/MAT", 78);
  EXPECT_EQ(of_negative.keyword(), "/MAT/LAW95");
  EXPECT_THAT(of_negative, HasValues({{"C10", 1.0}, {"C01", 0.5}}));
  EXPECT_FALSE(test::HasValue(of_negative, "D1"));
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(28));
}

}  // namespace
}  // namespace quarion::sdiD2Q
