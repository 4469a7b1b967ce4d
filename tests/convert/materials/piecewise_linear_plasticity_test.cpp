#include <array>
#include <cmath>

#include "convert/kit/conversion_kit.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;

constexpr char kParts[] = "*PART\np\n1,1,5\n*SECTION_SHELL\n1\n1.0\n";
const std::string kCurves =
    "*DEFINE_CURVE\n7\n0.0,200.0\n1.0,400.0\n"
    "*DEFINE_CURVE\n8,,0.0,2.0\n0.0,1.0\n100.0,1.5\n";

/// Material 5, with the first card, the second from C on, and the strains and stresses.
std::string Plasticity(const std::string& first, const std::string& second,
                       const std::string& strains = "", const std::string& stresses = "",
                       const std::string& keyword = "*MAT_PIECEWISE_LINEAR_PLASTICITY") {
  return kParts + keyword + "\n5," + first + "\n" + second + "\n" + strains + "\n" + stresses +
         "\n";
}

std::vector<double> Points(const Target& function) { return function.Reals("points"); }

TEST(PiecewiseLinearPlasticity, TurnsItsPairsIntoAHardeningFunctionByRisingStrain) {
  Model model(Plasticity("7.8e-9,210000.0,0.3,190.0", "", "0.0,0.2,0.1", "200.0,350.0,300.0"));
  model.Convert();
  const Target law = model.Find("/MAT/LAW36", 5);
  EXPECT_THAT(law, HasValues({{"RHO_I", 7.8e-9},
                              {"E", 210000},
                              {"Nu", 0.3},
                              {"N_funct", 1},
                              {"VP", 0},
                              {"F_smooth", 1}}));
  EXPECT_THAT(law.Reals("Fscale"), ElementsAre(1.0));
  EXPECT_THAT(law.Reals("Eps_dot"), ElementsAre(0.0));
  const Target function = law.Ref(At("func_ID", 0));
  EXPECT_EQ(function.title(), law.title());
  EXPECT_THAT(Points(function), ElementsAre(0, 200, 0.1, 300, 0.2, 350));
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

TEST(PiecewiseLinearPlasticity, GivesBlankPairsNoPointOfZeroStress) {
  Model model(Plasticity("7.8e-9,210000.0,0.3", "", "0.01,0.1", "200.0,300.0"));
  model.Convert();
  EXPECT_THAT(Points(model.Find("/MAT/LAW36", 5).Ref(At("func_ID", 0))),
              ElementsAre(0.01, 200, 0.1, 300));
}

TEST(PiecewiseLinearPlasticity, PutsItsYieldStressFirstOnlyWithBothRateConstants) {
  // Either constant of 0 leaves the rate to no Cowper-Symonds law: the points keep their first
  // strain, and the yield stress is no point of its own. A P without C shapes nothing: it is told.
  const struct {
    const char* constants;
    std::vector<std::string> told;
  } cases[] = {{"0.0,5.0", {"P"}}, {",5.0", {"P"}}, {"40.0,0.0", {}}, {"40.0", {}}};
  for (const auto& [constants, told] : cases) {
    Model model(Plasticity("7.8e-9,210000.0,0.3,150.0", constants, "0.01,0.1", "200.0,300.0"));
    model.Convert();
    EXPECT_THAT(Points(model.Find("/MAT/LAW36", 5).Ref(At("func_ID", 0))),
                ElementsAre(0.01, 200, 0.1, 300))
        << constants;
    EXPECT_EQ(model.ToldFields(), told) << constants;
  }
}

TEST(PiecewiseLinearPlasticity, ScalesItsHardeningByTheRateCurveWithItsFactors) {
  // The rate curve doubles its ordinates, for the curve and for the points alike; beside it the
  // Cowper-Symonds constants act on neither.
  for (const std::string& hardening : {std::string("7"), std::string("0")}) {
    for (const std::string& constants : {std::string(","), std::string("40.0,5.0")}) {
      SCOPED_TRACE("LCSS " + hardening + ", C and P " + constants);
      Model model(kCurves + Plasticity("1.0,2.0,0.3,150.0,1.5", constants + "," + hardening + ",8",
                                       "0.01,0.1", "1.0,2.0"));
      model.Convert();
      EXPECT_THAT(model.All("/MAT/LAW44"), IsEmpty());
      const Target law = model.Find("/MAT/LAW36", 5);
      EXPECT_THAT(law, HasValues({{"N_funct", 3}}));
      EXPECT_THAT(law.Reals("Eps_dot"), ElementsAre(0, 100, 200));
      EXPECT_THAT(law.Reals("Fscale"), ElementsAre(2, 3, 3));
      const IdList functions = law.Ids("func_ID");
      ASSERT_EQ(functions.size(), 3u);
      EXPECT_THAT(functions, ElementsAre(functions[0], functions[0], functions[0]));
      EXPECT_EQ(functions[0] == 7, hardening == "7");
      // The pairs' function starts at their first point: SIGY adds none before it. Neither it nor
      // the tangent modulus is told: the curve stands for them.
      if (hardening == "0") {
        EXPECT_THAT(Points(model.Find("/FUNCT", functions[0])), ElementsAre(0.01, 1, 0.1, 2));
      }
      EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    }
  }
}

TEST(PiecewiseLinearPlasticity, WithAHardeningCurveTakesItsYieldStressFromTheCurve) {
  // SIGY is superseded by the curve, which starts at 200: it is neither kept nor told.
  Model model(kCurves + Plasticity("1.0,2.0,0.3,150.0", ",,7"));
  model.Convert();
  EXPECT_THAT(model.Find("/MAT/LAW36", 5).Ids("func_ID"), ElementsAre(7));
  EXPECT_THAT(model.UnreadFields(), IsEmpty());
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

TEST(PiecewiseLinearPlasticity, TakesOneFunctionForEachRateOfATable) {
  struct Case {
    std::array<const char*, 3> values;
    std::vector<double> rates;
    int smoothing;
  };
  const Case cases[] = {
      {{"0.0", "10.0", "100.0"}, {0, 10, 100, 200}, 1},
      {{"-2.0", "0.0", "2.0"}, {std::exp(-2.0), 1, std::exp(2.0), 2 * std::exp(2.0)}, 2},
  };
  const std::string curves =
      "*DEFINE_CURVE\n11\n0,1\n1,2\n*DEFINE_CURVE\n12\n0,1\n1,2\n*DEFINE_CURVE\n13\n0,1\n1,2\n";
  // The plain table names no curves: its curves follow it.
  const char* const forms[] = {"*DEFINE_TABLE_2D\n20\n%s,11\n%s,12\n%s,13\n",
                               "*DEFINE_TABLE\n20\n%s\n%s\n%s\n"};
  for (const char* form : forms)
    for (const Case& table : cases) {
      SCOPED_TRACE(form);
      const std::string rows = Printf(form, table.values[0], table.values[1], table.values[2]);
      Model model((form == forms[0] ? curves + rows : rows + curves) +
                  Plasticity("1.0,2.0,0.3", ",,20"));
      model.Convert();
      const Target law = model.Find("/MAT/LAW36", 5);
      EXPECT_THAT(law, HasValues({{"N_funct", 4}, {"F_smooth", table.smoothing}}));
      EXPECT_THAT(law.Ids("func_ID"), ElementsAre(11, 12, 13, 13));
      EXPECT_THAT(law.Reals("Eps_dot"), Pointwise(DoubleNear(1e-12), table.rates));
      EXPECT_THAT(law.Reals("Fscale"), ElementsAre(1, 1, 1, 1));
      std::vector<Target> tables = model.All("/TABLE/1");
      std::erase_if(tables, [](const Target& converted) { return converted.id() == 20; });
      ASSERT_EQ(tables.size(), table.smoothing == 2 ? 1u : 0u);
      if (tables.empty()) continue;
      EXPECT_EQ(tables[0].title(), "Duplicate_table_ID 20, Mat name_" + law.title() + "_ ID _ 5");
      // A table of a function for each rate, each of its own scale.
      EXPECT_THAT(tables[0], HasValues({{"dimension", 2}, {"curverows", 4}}));
      EXPECT_THAT(tables[0].Ids("fct_ID"), ElementsAre(11, 12, 13, 13));
      EXPECT_THAT(tables[0].Reals("A"), Pointwise(DoubleNear(1e-12), table.rates));
      EXPECT_THAT(tables[0].Reals("Scale_y"), ElementsAre(1, 1, 1, 1));
    }
}

TEST(PiecewiseLinearPlasticity, ReadsItsRateFormulationAndInterpolation) {
  struct Case {
    std::string keyword;
    std::string formulation;
    std::map<std::string, double> expected;
  };
  const Case cases[] = {
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY_LOG_INTERPOLATION", "0.0", {{"VP", 0}, {"F_smooth", 2}}},
      {"*MAT_024_LOG_INTERPOLATION", "1.0", {{"VP", 1}, {"F_smooth", 2}}},
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY", "-1.0", {{"VP", 0}, {"F_smooth", 1}}},
      {"*MAT_TAILORED_PROPERTIES", "1.5", {{"VP", 1}}},
  };
  for (const Case& form : cases) {
    const bool is_tailored = form.keyword == "*MAT_TAILORED_PROPERTIES";
    Model model(kCurves + Plasticity("1.0,2.0,0.3",
                                     (is_tailored ? ",,7,," : ",,7,,") + form.formulation, "", "",
                                     form.keyword));
    model.Convert();
    EXPECT_THAT(model.Find("/MAT/LAW36", 5), HasValues(form.expected)) << form.keyword;
  }
  // A formulation that the card has not is told, and the law keeps its own.
  Model other(kCurves + Plasticity("1.0,2.0,0.3", ",,7,,2.0", "", ""));
  other.Convert();
  EXPECT_EQ(other.ToldFields(), std::vector<std::string>{"VP"});
}

TEST(PiecewiseLinearPlasticity, FailsByPlasticStrainWithCardsNumberedInTurn) {
  Model model(kCurves +
              "*PART\na\n1,1,5\n*PART\nb\n2,1,6\n*SECTION_SHELL\n1\n1.0\n"
              "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,1.0,2.0,0.3,,,0.3\n,,7\n\n\n"
              "*MAT_PIECEWISE_LINEAR_PLASTICITY\n6,1.0,2.0,0.3,,,0.4\n,,7\n\n\n");
  model.Convert();
  EXPECT_THAT(model.Find("/FAIL/JOHNSON", 1),
              HasValues({{"D1", 0.3}, {"Ifail_sh", 2}, {"mat_id", 5}, {"ID_CARD_EXIST", 1}}));
  EXPECT_THAT(model.Find("/FAIL/JOHNSON", 2), HasValues({{"D1", 0.4}, {"mat_id", 6}}));
}

TEST(PiecewiseLinearPlasticity, TellsANegativeFailureFlagThatCallsTheUsersFailureRoutine) {
  // LS-DYNA fails these laws by a routine of the user's where FAIL is negative; the model has no
  // such routine, so the flag is told, and no failure card stands in for it. The pairs make the
  // Cowper-Symonds law of the first two; the tailored law always has its curve.
  const std::pair<const char*, const char*> cases[] = {
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY", ",,7"},
      {"*MAT_PIECEWISE_LINEAR_PLASTICITY", ""},
      {"*MAT_123", ",,7"},
      {"*MAT_123", ""},
      {"*MAT_TAILORED_PROPERTIES", ",,7"},         {"*MAT_DAMAGE_2", ",,7"},
  };
  for (const auto& [keyword, second] : cases) {
    SCOPED_TRACE(std::string(keyword) + " " + second);
    Model model(kCurves + Plasticity("1.0,2.0,0.3,,,-0.3", second, "", "", keyword));
    model.Convert();
    EXPECT_THAT(model.All("/FAIL/JOHNSON"), IsEmpty());
    EXPECT_THAT(model.All("/FAIL/GENE1"), IsEmpty());
    // Nor does the damage material make its damage card without the strain EPSD where it starts.
    EXPECT_THAT(model.All("/FAIL/LEMAITRE"), IsEmpty());
    EXPECT_THAT(
        model.Messages(),
        testing::Contains(testing::Pair(
            22, testing::HasSubstr(std::string(keyword) + " 5: the field FAIL is not converted"))));
  }
}

TEST(TailoredProperties, KeepsFailureStrainAndTimeStepOnOneCard) {
  Model model(kCurves +
              "*DEFINE_TABLE_2D\n20\n0.0,7\n*DEFINE_TABLE_2D\n21\n0.0,8\n"
              "*DEFINE_TABLE_3D\n30\n1.0,20\n2.0,21\n" +
              Plasticity("1.0,2.0,0.3,,,0.5,1e-6", ",,30", "", "", "*MAT_TAILORED_PROPERTIES"));
  model.Convert();
  const Target law = model.Find("/MAT/LAW36", 5);
  EXPECT_THAT(law.Ids("func_ID"), ElementsAre(7, 8, 8));
  EXPECT_THAT(law.Reals("Eps_dot"), ElementsAre(1, 2, 4));
  EXPECT_THAT(model.All("/FAIL/JOHNSON"), IsEmpty());
  ASSERT_EQ(model.All("/FAIL/GENE1").size(), 1u);
  EXPECT_THAT(model.Find("/FAIL/GENE1", 1),
              HasValues({{"Eps_eff", 0.5}, {"dtmin", 1e-6}, {"mat_id", 5}}));
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());

  // The law takes the first curve of each rate: the second curve of table 21 is told.
  Model more(kCurves +
             "*DEFINE_TABLE_2D\n20\n0.0,7\n*DEFINE_TABLE_2D\n21\n0.0,8\n0.5,7\n"
             "*DEFINE_TABLE_3D\n30\n1.0,20\n2.0,21\n" +
             Plasticity("1.0,2.0,0.3,,,0.5,1e-6", ",,30", "", "", "*MAT_TAILORED_PROPERTIES"));
  more.Convert();
  EXPECT_THAT(more.Find("/MAT/LAW36", 5).Ids("func_ID"), ElementsAre(7, 8, 8));
  ASSERT_THAT(more.MessageNumbers(), ElementsAre(379));
  EXPECT_THAT(more.Messages()[0].second,
              testing::HasSubstr("gives 3 curves of its table LCSS; the block model takes 2"));
}

TEST(TailoredProperties, MakesAFailureCardForAPositiveStrainOrTimeStepOnly) {
  // FAIL and TDEL of 0 or below leave the law without failure; each one that is positive is
  // given to the one card, and one that is not is left off it.
  struct Case {
    const char* fail_and_step;
    bool fails;
    bool has_strain;
    bool has_step;
  };
  const Case cases[] = {
      {"0.0,0.0", false, false, false}, {"-0.5,-1e-6", false, false, false},
      {"0.0,1e-6", true, false, true},  {"0.5,0.0", true, true, false},
      {"0.5,-1e-6", true, true, false},
  };
  for (const Case& each : cases) {
    Model model(kCurves + Plasticity(std::string("1.0,2.0,0.3,,,") + each.fail_and_step, ",,7", "",
                                     "", "*MAT_TAILORED_PROPERTIES"));
    model.Convert();
    const auto failures = model.All("/FAIL/GENE1");
    ASSERT_EQ(failures.size(), each.fails ? 1u : 0u) << each.fail_and_step;
    EXPECT_THAT(model.All("/FAIL/JOHNSON"), IsEmpty());
    if (!each.fails) continue;
    EXPECT_EQ(test::HasValue(failures[0], "Eps_eff"), each.has_strain) << each.fail_and_step;
    EXPECT_EQ(test::HasValue(failures[0], "dtmin"), each.has_step) << each.fail_and_step;
    if (each.has_strain) {
      EXPECT_THAT(failures[0], HasValues({{"Eps_eff", 0.5}, {"mat_id", 5}}));
    }
    if (each.has_step) {
      EXPECT_THAT(failures[0], HasValues({{"dtmin", 1e-6}, {"mat_id", 5}}));
    }
  }
}

TEST(PiecewiseLinearPlasticity, LeavesRateConstantsToTheCowperSymondsLaw) {
  // Too few points: the law hardens linearly, and fails through the failure card alone.
  Model few(Plasticity("1.0,2.0,0.3,,,0.3", "", "", ""));
  few.Convert();
  EXPECT_THAT(few.Find("/MAT/LAW44", 5),
              HasValues({{"E", 2}, {"nu", 0.3}, {"VP", 0}, {"ISMOOTH", 1}, {"EPS_MAX", 0}}));
  ASSERT_EQ(few.All("/FAIL/JOHNSON").size(), 1u);
  EXPECT_THAT(few.All("/FAIL/JOHNSON")[0], HasValues({{"D1", 0.3}, {"IFAIL_SH", 2}}));
  EXPECT_THAT(few.MessageNumbers(), IsEmpty());
  // That law has no rate curve, which LS-DYNA would scale its yield stress by: it is told.
  Model few_with_rates(kCurves + Plasticity("1.0,2.0,0.3,200.0", ",,0,8"));
  few_with_rates.Convert();
  EXPECT_EQ(few_with_rates.Find("/MAT", 5).keyword(), "/MAT/LAW44");
  EXPECT_THAT(few_with_rates.Messages(),
              ElementsAre(testing::Pair(22, testing::HasSubstr("LCSR"))));

  // Points with rate constants: the law follows the points' function, which starts at 0.
  Model points(Plasticity("1.0,2.0,0.3,200.0", "40.0,5.0", "0.01,0.1", "200.0,300.0"));
  points.Convert();
  const Target law = points.Find("/MAT/LAW44", 5);
  EXPECT_THAT(law, HasValues({{"B", 0}, {"C", 40}, {"P", 5}, {"Optional_card", 1}}));
  EXPECT_THAT(Points(law.Ref("fct_IDp")), ElementsAre(0, 200, 0.01, 200, 0.1, 300));
  EXPECT_THAT(points.All("/FAIL"), IsEmpty());
  // Only a yield stress above 0 goes first, and only before points that start past strain 0.
  for (const auto& [first, strains, stresses, expected] :
       {std::tuple{"1.0,2.0,0.3", "0.01,0.1", "200.0,300.0",
                   std::vector<double>{0.01, 200, 0.1, 300}},
        std::tuple{"1.0,2.0,0.3,200.0", "0.0,0.1", "250.0,300.0",
                   std::vector<double>{0, 250, 0.1, 300}}}) {
    Model model(Plasticity(first, "40.0,5.0", strains, stresses));
    model.Convert();
    EXPECT_THAT(Points(model.Find("/MAT/LAW44", 5).Ref("fct_IDp")), testing::ContainerEq(expected))
        << first << " " << strains;
  }

  // A curve with rate constants and no rate curve.
  Model curve(kCurves + Plasticity("1.0,2.0,0.3", "40.0,5.0,7"));
  curve.Convert();
  EXPECT_THAT(curve.Find("/MAT/LAW44", 5),
              HasValues({{"B", 0}, {"fct_IDp", 7}, {"Optional_card", 1}}));
  EXPECT_THAT(curve.MessageNumbers(), IsEmpty());
}

TEST(PiecewiseLinearPlasticity, ReportsAMissingHardeningCurveAndTakesItsPoints) {
  Model model(Plasticity("1.0,2.0,0.3", ",,99", "0.0,0.1", "200.0,300.0"));
  model.Convert();
  // The message names the curve that the deck lacks, and what takes its place.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(105));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("names curve 99, which does not exist; it takes the yield curve "
                                 "of its pairs EPS and ES for LCSS instead."));
  EXPECT_THAT(Points(model.Find("/MAT/LAW36", 5).Ref(At("func_ID", 0))),
              ElementsAre(0, 200, 0.1, 300));

  // Without points, the missing curve is told once.
  Model without(Plasticity("1.0,2.0,0.3", ",,99"));
  without.Convert();
  EXPECT_THAT(without.Messages(),
              ElementsAre(testing::Pair(185, testing::HasSubstr("names curve 99, which does not "
                                                                "exist, in its field LCSS"))));
}

TEST(Damage2, LeavesRateConstantsToTheCowperSymondsLawWithBothFailureCards) {
  Model model(
      "*PART\na\n1,1,5\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_DAMAGE_2\n5,1.0,2.0,0.3,,,0.25\n40.0,5.0\n0.1,2.0,0.4\n0.2,0.1\n350.0,300.0\n");
  model.Convert();
  const Target law = model.Find("/MAT/LAW44", 5);
  EXPECT_THAT(
      law, HasValues({{"B", 0}, {"Optional_card", 1}, {"VP", 0}, {"ISMOOTH", 1}, {"EPS_MAX", 0}}));
  // The points keep their order and gain no point in front.
  EXPECT_THAT(Points(law.Ref("fct_IDp")), ElementsAre(0.2, 350, 0.1, 300));
  EXPECT_THAT(model.Find("/FAIL/JOHNSON", 1), HasValues({{"mat_id", 5}, {"D1", 0.25}}));
  ASSERT_EQ(model.All("/FAIL/LEMAITRE").size(), 1u);
  EXPECT_THAT(model.All("/FAIL/LEMAITRE")[0], HasValues({{"mat_id", 5}, {"FAIL_EPSD", 0.1}}));
}

TEST(Damage2, WithoutAFailureStrainHasItsDamageCardAlone) {
  // Under either law: the rate constants make the Cowper-Symonds law.
  for (const char* rates : {"", "40.0,5.0"}) {
    SCOPED_TRACE(rates);
    Model model(
        std::string("*PART\na\n1,1,5\n*SECTION_SHELL\n1\n1.0\n*MAT_DAMAGE_2\n5,1.0,2.0,0.3\n") +
        rates + "\n0.1,2.0,0.4\n0.0,0.2,0.1\n200.0,350.0,300.0\n");
    model.Convert();
    EXPECT_THAT(model.All("/FAIL/JOHNSON"), IsEmpty());
    // A blank FAIL is no failure, and no loss.
    EXPECT_THAT(model.ToldFields(), IsEmpty());
    if (*rates != '\0') {
      EXPECT_FALSE(test::HasValue(model.Find("/MAT/LAW44", 5), "EPS_MAX"));
    }
    ASSERT_EQ(model.All("/FAIL/LEMAITRE").size(), 1u);
    EXPECT_THAT(model.All("/FAIL/LEMAITRE")[0], HasValues({{"mat_id", 5}, {"FAIL_EPSD", 0.1}}));
  }
}

TEST(Damage2, KeepsItsPairsInOrderAndNumbersFailureCardsPastItsDamageCard) {
  Model model(
      "*PART\na\n1,1,5\n*PART\nb\n2,1,6\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_DAMAGE_2\n5,1.0,2.0,0.3,,,0.25\n\n0.1,2.0,0.4\n0.0,0.2,0.1\n200.0,350.0,300.0\n"
      "*MAT_PIECEWISE_LINEAR_PLASTICITY\n6,1.0,2.0,0.3,,,0.3\n\n0.0,0.1\n200.0,300.0\n");
  model.Convert();
  const Target law = model.Find("/MAT/LAW36", 5);
  EXPECT_THAT(law, HasValues({{"RHO_I", 1}, {"E", 2}, {"Nu", 0.3}, {"VP", 0}, {"F_smooth", 1}}));
  EXPECT_THAT(Points(law.Ref(At("func_ID", 0))), ElementsAre(0, 200, 0.2, 350, 0.1, 300));
  EXPECT_THAT(model.Find("/FAIL/JOHNSON", 1),
              HasValues({{"mat_id", 5}, {"D1", 0.25}, {"Ifail_sh", 2}}));
  const std::vector<Target> damage = model.All("/FAIL/LEMAITRE");
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_THAT(damage[0],
              HasValues({{"mat_id", 5}, {"FAIL_EPSD", 0.1}, {"FAIL_S", 2}, {"FAIL_DC", 0.4}}));
  const Target other = model.All("/FAIL/JOHNSON").back();
  EXPECT_THAT(other, HasValues({{"mat_id", 6}, {"D1", 0.3}}));
  EXPECT_NE(other.id(), damage[0].id());
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

TEST(ModifiedPiecewiseLinearPlasticity, MovesItsFailureToFailureCards) {
  struct Case {
    std::string keyword;
    std::string fail;
    std::string second;
    std::string rtcl;
    std::vector<std::string> cards;
    std::map<std::string, double> criteria;
    int smoothing;
  };
  const Case cases[] = {
      {"*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY_RTCL",
       "0.4",
       ",,7",
       ",0.02",
       {"/FAIL/RTCL", "/FAIL/GENE1"},
       {{"Eps_eff", 0.4}},
       0},
      {"*MAT_123",
       "0.0,1e-6",
       ",,7,,,0.1,-0.3",
       "",
       {"/FAIL/GENE1"},
       {{"Thinning", 0.1}, {"Eps_max", 0.3}, {"dtmin", 1e-6}},
       0},
      {"*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY_LOG_INTERPOLATION",
       "",
       ",,7",
       ",0.02",
       {},
       {},
       2},
  };
  for (const Case& form : cases) {
    Model model(kCurves + kParts + form.keyword + "\n5,1.0,2.0,0.3,,," + form.fail + "\n" +
                form.second + "\n\n\n" + form.rtcl + "\n");
    model.Convert();
    EXPECT_THAT(model.Find("/MAT/LAW36", 5),
                HasValues({{"Eps_max", 0}, {"F_smooth", form.smoothing}, {"N_funct", 1}}));
    std::vector<std::string> cards;
    for (const Target& card : model.All("/FAIL")) cards.push_back(card.keyword());
    EXPECT_EQ(cards, form.cards) << form.keyword;
    // A FAIL of 0 or blank is no failure, and no loss.
    EXPECT_THAT(model.ToldFields(), IsEmpty()) << form.keyword;
    if (form.cards.size() == 2) {
      EXPECT_THAT(model.Find("/FAIL/RTCL", 1),
                  HasValues({{"mat_id", 5}, {"MAT_EPSCAL", 0.02}, {"Inst", 1}, {"MAT_N", 0}}));
    }
    if (!form.criteria.empty()) {
      EXPECT_THAT(model.Find("/FAIL/GENE1", form.cards.size()), HasValues(form.criteria));
    }
  }
}

TEST(ModifiedPiecewiseLinearPlasticity, LiftsTheLimitOfTheCowperSymondsLawToo) {
  // No pairs: the Cowper-Symonds law, whose limit the copy of FAIL would set; the failure card
  // takes the strain instead.
  Model model(Plasticity("1.0,2.0,0.3,0.1,0.5,0.4", "", "", "",
                         "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY"));
  model.Convert();
  EXPECT_THAT(model.Find("/MAT/LAW44", 5), HasValues({{"A", 0.1}, {"EPS_MAX", 0}}));
  EXPECT_THAT(model.Find("/FAIL/GENE1", 1), HasValues({{"mat_id", 5}, {"Eps_eff", 0.4}}));
}

// The RTCL form fails by its last card's strain only where that strain is above 0: a 0 or a blank
// makes no /FAIL/RTCL, and the failure strain FAIL still makes its own card.
TEST(ModifiedPiecewiseLinearPlasticity, MakesNoRtclFailureOfAStrainOfZero) {
  for (const char* strain : {",0.0", ""}) {
    Model model(kCurves + kParts + "*MAT_MODIFIED_PIECEWISE_LINEAR_PLASTICITY_RTCL\n" +
                "5,1.0,2.0,0.3,,,0.4\n,,7\n\n\n" + strain + "\n");
    model.Convert();
    std::vector<std::string> cards;
    for (const Target& card : model.All("/FAIL")) cards.push_back(card.keyword());
    EXPECT_THAT(cards, ElementsAre("/FAIL/GENE1")) << strain;
    EXPECT_THAT(model.Find("/FAIL/GENE1", 1), HasValues({{"Eps_eff", 0.4}})) << strain;
  }
}

// A negative EPSTHIN fails the shell by the change of its whole thickness, which no failure card
// of the law takes: the field is told, where it was dropped without a word.
TEST(ModifiedPiecewiseLinearPlasticity, TellsAThinningOfTheWholeThicknessAsNotConverted) {
  Model model(kCurves + kParts + "*MAT_123\n5,1.0,2.0,0.3,,,0.0\n,,7,,,-0.25,0.12\n");
  model.Convert();
  EXPECT_THAT(model.Find("/FAIL/GENE1", 1), HasValues({{"Eps_max", 0.12}, {"Thinning", 0}}));
  EXPECT_EQ(model.ToldFields(), std::vector<std::string>{"EPSTHIN"});
}

}  // namespace
}  // namespace quarion::sdiD2Q
