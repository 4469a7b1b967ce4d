/*
 * Converts small decks with rate dependent, foam and rubber materials, and checks the law, the
 * functions and the viscosity made of each, or the message told where a value has no place. The
 * decks are joined from shared text for the part, section and curves plus the material's own card,
 * so the numbers in a card must match the ids in that text. Functions are reached through the
 * law's references or ids, since their points and their scales are checked apart from the law
 * itself.
 */
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;

// Part 1 ties section 1 to material 5, the number under which the tests look for the law.
constexpr char kSolid[] = "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n";
constexpr char kCurves[] =
    "*DEFINE_CURVE\n3\n0.0,200.0\n1.0,300.0\n*DEFINE_CURVE\n4\n0.0,2e5\n1.0,1e5\n"
    "*DEFINE_CURVE\n6\n0.0,900.0\n1.0,800.0\n";

TEST(StrainRateDependentPlasticity, TellsARateCurveThatTheDeckLacksAndReferToNone) {
  // Curve 9 is missing: its id is the first free one, which a function made later may take.
  Model model(std::string(kSolid) + kCurves +
              "*MAT_STRAIN_RATE_DEPENDENT_PLASTICITY\n5,7.8e-9,210000.0,0.3,1.0\n"
              "3,1500.0,9,0,6,1e-7,2.0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185));
  const Target law = model.Find("/MAT", 5);
  // One missing curve does not cost the law its other ones: curve 3 is still referred to.
  EXPECT_THAT(law, HasValues({{"Fct_SIG0", 3}}));
  EXPECT_EQ(law.Id(Maybe("Fct_YOUN")), 0u);
}

TEST(StrainRateDependentPlasticity, IsLaw121WithTheCardsRateCurves) {
  Model model(std::string(kSolid) + kCurves +
              "*MAT_STRAIN_RATE_DEPENDENT_PLASTICITY\n5,7.8e-9,210000.0,0.3,1.0\n"
              "3,1500.0,4,0,6,1e-7,2.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW121");
  // The tangent modulus stays the constant 1500, as the card gives 0 for its curve; the yield,
  // Young's modulus and failure curves 3, 4 and 6 keep their numbers.
  EXPECT_THAT(law, HasValues({{"RHO_I", 7.8e-9},
                              {"E", 210000},
                              {"Nu", 0.3},
                              {"Ivisc", 1},
                              {"Fct_SIG0", 3},
                              {"Fct_YOUN", 4},
                              {"Fct_TANG", 0},
                              {"TANG", 1500},
                              {"Fct_FAIL", 6},
                              {"DTMIN", 1e-7},
                              {"Ifail", 2}}));
}

TEST(StrainRateDependentPlasticity, TellsAFormulationThatTheCardHasNot) {
  // The first element names the pair type, from which the plain braces after it take theirs. A
  // formulation of 0.5 must be told, not cut to 0 without a word.
  for (const auto& [formulation, told] : {std::pair{"0.0", false}, {"0.5", true}, {"2.0", true}}) {
    Model model(std::string(kSolid) + kCurves + "*MAT_STRAIN_RATE_DEPENDENT_PLASTICITY\n" +
                "5,7.8e-9,210000.0,0.3," + formulation + "\n3\n");
    model.Convert();
    EXPECT_EQ(model.ToldFields(),
              told ? std::vector<std::string>{"VP"} : std::vector<std::string>{})
        << formulation;
  }
}

TEST(HillFoam, PairsItsNonZeroConstantsAndExponentsInOrder) {
  Model model(std::string(kSolid) +
              "*MAT_HILL_FOAM\n5,5e-11,0.1,0.25\n0.0,2.0,3.0\n4.0,-1.0,0.0,6.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW62");
  // Nu follows from the card's exponent n = 0.25 as n / (1 + 2n) = 0.25 / 1.5, about 0.167. N
  // counts the terms that were paired, not the fields filled on the cards.
  EXPECT_THAT(law, HasValues({{"RHO_I", 5e-11},
                              {"Nu", 0.25 / 1.5},
                              {"N", 2},
                              {"Flag_Visc", 0},
                              {"mu_max", 0},
                              {"M", 0}}));
  // Zeros are dropped from each row before pairing, so constants 2, 3 meet exponents 4, -1, and
  // the 6 left over makes no term. Each mu is constant times exponent over 2: 2 * 4 / 2 = 4 and 3
  // * -1 / 2 = -1.5.
  EXPECT_THAT(law.Reals("mu_i"), ElementsAre(4.0, -1.5));
  EXPECT_THAT(law.Reals("alpha_i"), ElementsAre(4.0, -1.0));

  // The eighth constant and exponent make a term as the first ones do.
  Model last(std::string(kSolid) +
             "*MAT_HILL_FOAM\n5,5e-11,0.1,0.25\n2.0,,,,,,,5.0\n4.0,,,,,,,3.0\n");
  last.Convert();
  EXPECT_THAT(last.Find("/MAT", 5), HasValues({{"N", 2}}));
  // The blanks between are dropped too, so the eighth fields become the second term: 5 * 3 / 2 =
  // 7.5.
  EXPECT_THAT(last.Find("/MAT", 5).Reals("mu_i"), ElementsAre(4.0, 7.5));
  EXPECT_THAT(last.Find("/MAT", 5).Reals("alpha_i"), ElementsAre(4.0, 3.0));
}

TEST(HillFoam, ReadsAFitTypeOf0AsItsDefault) {
  // LS-DYNA reads a 0 of FITTYPE as a blank, its default fit: nothing to tell.
  Model model(std::string(kSolid) +
              "*MAT_HILL_FOAM\n5,5e-11,0.1,0.25,,,0\n0.0,2.0,3.0\n4.0,-1.0,0.0,6.0\n");
  model.Convert();
  EXPECT_EQ(model.Find("/MAT", 5).keyword(), "/MAT/LAW62");
  EXPECT_THAT(model.Messages(),
              testing::Not(testing::Contains(testing::Pair(testing::_, testing::HasSubstr("FITTYPE")))));
}

TEST(HillFoam, FittedToACurveIsNotConverted) {
  // The card names curve 3 and also gives a constant and an exponent; the curve alone is enough to
  // stop the conversion, so no law is made of the other two.
  Model model(std::string(kSolid) + kCurves + "*MAT_177\n5,5e-11,0.1,0.25,0.0,3\n2.0\n4.0\n");
  model.Convert();
  EXPECT_THAT(model.All("/MAT"), IsEmpty());
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(4));
  EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr("LCID gives a fitted curve"));
}

TEST(SimplifiedRubber, GetsItsPronyTermsAsTheViscosityOfLaw88) {
  Model model(std::string(kSolid) + kCurves +
              "*MAT_SIMPLIFIED_RUBBER_TITLE\nFoam\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,3\n"
              "0.0,0.0,0.0,0.0,0.0,0.0\n0.3,10.0,0\n0.1,100.0,0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW88");
  // The viscosity shares the law's id, which the block model keeps apart from the laws' ids.
  const std::vector<Target> viscosities = model.All("/VISC/PRONY");
  ASSERT_EQ(viscosities.size(), 1u);
  const Target& prony = viscosities[0];
  EXPECT_EQ(prony.id(), 5u);
  EXPECT_EQ(prony.title(), "Foam");
  EXPECT_THAT(prony, HasValues({{"M", 2}, {"K_v", 0}}));
  // Each of the last two cards is one term, a shear modulus and its decay constant, and the order
  // of the cards is kept in both lists.
  EXPECT_THAT(prony.Reals("G_i"), ElementsAre(0.3, 0.1));
  EXPECT_THAT(prony.Reals("Beta_i"), ElementsAre(10, 100));
  EXPECT_THAT(prony.Reals("Ki"), ElementsAre(0, 0));
  EXPECT_THAT(prony.Reals("Beta_ki"), ElementsAre(0, 0));

  // The same material without Prony cards gets its law and no viscosity, not an empty one.
  Model plain(std::string(kSolid) + kCurves + "*MAT_181\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,3\n");
  plain.Convert();
  EXPECT_EQ(plain.Find("/MAT", 5).keyword(), "/MAT/LAW88");
  EXPECT_THAT(plain.All("/VISC/PRONY"), IsEmpty());
}

TEST(SimplifiedRubber, TellsTheDampingThatItsLawOrPropertyHasNoPlaceFor) {
  // G goes with SIGF to a frequency-independent damping that law 88 lacks, and damps nothing
  // without it; the damping MU goes to a solid's property, and a shell's has no place for it.
  const std::string rubber = "*MAT_SIMPLIFIED_RUBBER\n5,1e-9,10.0,0.2,%s\n,,,3\n";
  const struct {
    std::string section;
    std::string values;
    std::vector<std::string> told;
  } cases[] = {
      {"*SECTION_SOLID\n1\n", "", {}},
      {"*SECTION_SOLID\n1\n", "0.5", {}},
      {"*SECTION_SOLID\n1\n", "0.5,0.1", {"G", "SIGF"}},
      {"*SECTION_SHELL\n1\n1.0\n", "", {"MU"}},
  };
  for (const auto& c : cases) {
    Model model("*PART\np\n1,1,5\n" + c.section + kCurves +
                Printf(rubber.c_str(), c.values.c_str()));
    model.Convert();
    EXPECT_EQ(model.ToldFields(), c.told) << c.section << c.values;
  }
}

// Curve 7 is the only one with offsets, 0.5 along its abscissa and 3.0 along its ordinate. Table
// 40 gives curve 10 for the rate 0.01 and curve 20 for 0.1; curve 30 serves for unloading.
constexpr char kRubberCurves[] =
    "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
    "*DEFINE_CURVE_TITLE\nLoad\n7,,,,0.5,3.0\n0,0\n1,10\n"
    "*DEFINE_CURVE_TITLE\nUnload\n30\n0,0\n1,5\n"
    "*DEFINE_CURVE_TITLE\nslow\n10\n0,0\n1,20\n*DEFINE_CURVE_TITLE\nfast\n20\n0,0\n1,30\n"
    "*DEFINE_TABLE_2D\n40\n0.01,10\n0.1,20\n";

TEST(SimplifiedRubberWithDamage, MakesStressStrainFunctionsOfItsCurves) {
  Model model(std::string(kRubberCurves) +
              "*MAT_SIMPLIFIED_RUBBER_WITH_DAMAGE\n5,1e-9,2.0\n50.0,10.0,2.0,7,1.0\n30\n");
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW88");
  EXPECT_THAT(law,
              HasValues({{"RHO_I", 1e-9}, {"K", 2}, {"TENSION", 1}, {"F_SMOOTH", 1}, {"NL", 1}}));
  EXPECT_THAT(law.Reals("FSCALE_LI"), ElementsAre(1.0));
  // The specimen is 50 long with a section of 10 * 2 = 20, so elongation is divided by 50 and
  // force by 20. The offsets are divided likewise: 0.5 / 50 = 0.01 and 3 / 20 = 0.15.
  const Target loading = law.Ref(At("FCT_ID_LI", 0));
  EXPECT_EQ(loading.title(), "Duplicate_curveID_7_Load");
  // Each offset in the scale of its own axis.
  EXPECT_THAT(loading.Ref(Maybe("SUBGRP_MOVE_FUNCT")), HasValues({{"Ascalex", 1.0 / 50},
                                                                  {"Fscaley", 1.0 / 20},
                                                                  {"Ashiftx", 0.5 / 50},
                                                                  {"Fshifty", 3.0 / 20}}));
  const Target unloading = law.Ref("FCT_ID_UN");
  EXPECT_EQ(unloading.title(), "Duplicate_curveID_30_Unload");
  // The points stay those of the curve, not yet divided by the specimen's sizes.
  EXPECT_THAT(unloading.Reals("points"), ElementsAre(0, 0, 1, 5));
}

TEST(SimplifiedRubberWithDamage, TakesAFunctionForEachRateOfItsTable) {
  Model model(std::string(kRubberCurves) + "*MAT_183\n5,1e-9,2.0\n50.0,10.0,2.0,40\n0\n");
  model.Convert();
  const Target law = model.Find("/MAT/LAW88", 5);
  // The table has two rates but the law gets three: the last is repeated ten times further out, at
  // 1.0. An unloading curve of 0 leaves the law without one.
  EXPECT_THAT(law, HasValues({{"NL", 3}, {"FCT_ID_UN", 0}}));
  EXPECT_THAT(law.Reals("EPSI_LI"), ElementsAre(0.01, 0.1, 1.0));
  const IdList functions = law.Ids("FCT_ID_LI");
  ASSERT_EQ(functions.size(), 3u);
  EXPECT_EQ(model.Find("/FUNCT", functions[0]).title(), "slow10");
  EXPECT_EQ(model.Find("/FUNCT", functions[1]).title(), "fast20");
  // The added rate refers to the same function as 0.1, so the stress stays level between the two
  // and no further copy is made.
  EXPECT_EQ(functions[2], functions[1]);
}


TEST(SimplifiedRubbers, WithoutAWholeSpecimenTakeTheirCurvesAsStressAgainstStrain) {
  // A length, width or thickness of 0 leaves the specimen of unit size: the loading and the
  // unloading keep the curves' own points, scales and offsets, and the law still loads.
  const struct {
    std::string material;
    // The number of loading functions expected: one for curve 7, three for table 40 with its
    // repeated last rate. It also tells the two kinds of case apart in the checks below.
    int rates;
  } cases[] = {
      {"*MAT_SIMPLIFIED_RUBBER\n5,1e-9,2.0\n0.0,10.0,2.0,7\n30\n", 1},
      {"*MAT_SIMPLIFIED_RUBBER/FOAM\n5,1e-9,2.0\n50.0,0.0,2.0,7\n30\n", 1},
      {"*MAT_181\n5,1e-9,2.0\n50.0,10.0,,40\n30\n", 3},
      {"*MAT_SIMPLIFIED_RUBBER_WITH_DAMAGE\n5,1e-9,2.0\n0.0,10.0,2.0,7\n30\n", 1},
  };
  for (const auto& c : cases) {
    Model model(kRubberCurves + c.material);
    model.Convert();
    const Target law = model.Find("/MAT/LAW88", 5);
    const IdList functions = law.Ids("FCT_ID_LI");
    ASSERT_EQ(functions.size(), static_cast<size_t>(c.rates)) << c.material;
    const Target loading = model.Find("/FUNCT", functions[0]);
    // The first function is curve 7, which ends at 10, or the table's slowest curve, which ends at
    // 20.
    EXPECT_THAT(loading.Reals("points"), ElementsAre(0, 0, 1, c.rates == 1 ? 10 : 20))
        << c.material;
    // With unit scales the offsets of curve 7 come through undivided, as 0.5 and 3; the curves of
    // the table have none.
    EXPECT_THAT(loading.Ref(Maybe("SUBGRP_MOVE_FUNCT")),
                HasValues({{"Ascalex", 1},
                           {"Fscaley", 1},
                           {"Ashiftx", c.rates == 1 ? 0.5 : 0},
                           {"Fshifty", c.rates == 1 ? 3 : 0}}))
        << c.material;
    const Target unloading = law.Ref("FCT_ID_UN");
    EXPECT_THAT(unloading.Reals("points"), ElementsAre(0, 0, 1, 5)) << c.material;
    EXPECT_THAT(unloading.Ref(Maybe("SUBGRP_MOVE_FUNCT")), HasValues({{"Ascalex", 1}, {"Fscaley", 1}}))
        << c.material;
    // Falling back to a unit specimen is no loss of data, so nothing is told.
    EXPECT_THAT(model.MessageNumbers(), IsEmpty()) << c.material;
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
