#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;
using testing::UnorderedElementsAre;

constexpr char kSection[] = "*SECTION_SOLID\n1\n";

/// Fields in the card's order; E, G, DTF and the damage constants are the caller's.
std::string JohnsonCook(int id, const char* elastic_and_dtf, const char* damage,
                        const char* keyword = "*MAT_JOHNSON_COOK") {
  return std::string(keyword) + "\n" + std::to_string(id) + ",7.8e-9," + elastic_and_dtf +
         ",2.0,3.0\n"
         "350.0,275.0,0.36,0.022,1.1,1800.0,290.0,0.5\n"
         "4.5e8,-1200.0,3.0,0.0," +
         damage + "\n";
}

TEST(JohnsonCook, WithoutEquationOfStateIsThePlasticJohnsonCookLaw) {
  // On a solid the shear modulus is G, and E and PR are of shells alone: the law's E is the one
  // that gives G beside its Poisson's ratio, 2 x 80 x 1.3. No time step, so the damage constants
  // fail the part.
  Model model("*PART\np\n1,1,5\n" + std::string(kSection) +
              JohnsonCook(5, "80.0,210000.0,0.3,0.0", "0.05,3.44,1.5,0.002\n0.61,0.0,1.0,0.001"));
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/PLAS_JOHNS");
  EXPECT_THAT(law, HasValues({{"LAW2_ID", 1},
                              {"rhoC_p", 7.8e-9 * 4.5e8},
                              {"MAT_VP", 2},
                              {"E", 208},
                              {"RHO_I", 7.8e-9},
                              {"Nu", 0.3},
                              {"a", 350},
                              {"b", 275},
                              {"n", 0.36},
                              {"c", 0.022},
                              {"m", 1.1},
                              {"T_melt", 1800},
                              {"T_r", 290},
                              {"EPS_DOT_0", 0.5}}));
  ASSERT_THAT(model.All("/FAIL"), SizeIs(1));
  EXPECT_EQ(model.All("/FAIL")[0].keyword(), "/FAIL/JOHNSON");
  EXPECT_THAT(model.All("/FAIL")[0], HasValues({{"mat_id", 5},
                                                {"D1", 0.05},
                                                {"D2", 3.44},
                                                {"D3", -1.5},
                                                {"D4", 0.002},
                                                {"D5", 0.61},
                                                {"Ifail_so", 2},
                                                {"Ifail_sh", 2},
                                                {"EPSF_MIN", 0.001}}));
}

TEST(JohnsonCook, TakesItsShearModulusOnSolidsAndItsYoungsModulusOnShells) {
  struct Case {
    const char* section;
    const char* elastic;
    double e;
  };
  for (const Case& c : {
           // A shell takes E and PR; G plays no part.
           Case{"*SECTION_SHELL\n1\n1.0\n", "80.0,210000.0,0.3,0.0", 210000},
           // Without E a shell takes the E that gives G beside PR, 2 x 80 x 1.3.
           Case{"*SECTION_SHELL\n1\n1.0\n", "80.0,0.0,0.3,0.0", 208},
           // A solid takes G, with or without an equation of state; without G, E stands.
           Case{kSection, "80.0,210000.0,0.3,0.0", 208},
           Case{kSection, "0.0,210000.0,0.3,0.0", 210000},
           // A thick shell of the full stress of a solid reads the card as a solid does.
           Case{"*SECTION_TSHELL\n1,3\n", "80.0,210000.0,0.3,0.0", 208},
           Case{"*SECTION_TSHELL\n1,5\n", "80.0,210000.0,0.3,0.0", 208},
           Case{"*SECTION_TSHELL\n1,7\n", "80.0,210000.0,0.3,0.0", 208},
           // One of plane stress reads it as a shell does.
           Case{"*SECTION_TSHELL\n1,1\n", "80.0,210000.0,0.3,0.0", 210000},
       }) {
    for (const bool eos : {false, true}) {
      SCOPED_TRACE(std::string(c.section) + c.elastic + (eos ? " with an equation of state" : ""));
      Model model(std::string("*PART\np\n1,1,5") + (eos ? ",3" : "") + "\n" + c.section +
                  JohnsonCook(5, c.elastic, "0.05,3.44,1.5,0.002\n0.61,0.0,1.0,0.001") +
                  (eos ? "*EOS_LINEAR_POLYNOMIAL\n3,0.0,1.6e5\n" : ""));
      model.Convert();
      EXPECT_THAT(model.Find("/MAT", 5), HasValues({{"E", c.e}}));
    }
  }
}

TEST(JohnsonCook, ChoosesItsFailureByTheTimeStepThenTheDamageConstants) {
  struct Case {
    const char* elastic_and_dtf;
    const char* damage;
    const char* failure;  // none when empty
    std::map<std::string, double> values;
  };
  const Case cases[] = {
      // A time step wins over the damage constants; E from G.
      {"80.0,0.0,0.3,1e-7", "0.05,0.0,0.0,0.0\n0.0", "/FAIL/GENE1", {{"dtmin", 1e-7}}},
      // D3 alone, made negative; EROD 0 deletes the solid.
      {"80.0,0.0,0.3,0.0",
       "0.0,0.0,2.5,0.0\n0.0,0.0,0.0",
       "/FAIL/JOHNSON",
       {{"D1", 0}, {"D3", -2.5}, {"Ifail_so", 1}}},
      // Any EROD but 0 keeps the failed solid, its deviatoric stresses gone.
      {"80.0,0.0,0.3,0.0", "0.0,0.0,2.5,0.0\n0.0,0.0,-1.0", "/FAIL/JOHNSON", {{"Ifail_so", 2}}},
      {"80.0,0.0,0.3,0.0", "0.0,0.0,2.5,0.0\n0.0,0.0,0.5", "/FAIL/JOHNSON", {{"Ifail_so", 2}}},
      {"0.0,0.0,0.3,0.0", "0.0,0.0,0.0,0.0\n0.0", "", {}},
  };
  for (const Case& c : cases) {
    Model model("*PART\np\n1,1,5\n" + std::string(kSection) +
                JohnsonCook(5, c.elastic_and_dtf, c.damage, "*MAT_015"));
    model.Convert();
    const Target law = model.Find("/MAT/PLAS_JOHNS", 5);
    EXPECT_THAT(law, HasValues({{"E", c.elastic_and_dtf[0] == '8' ? 208 : 0}})) << c.damage;
    if (c.failure[0] == '\0') {
      EXPECT_THAT(model.All("/FAIL"), IsEmpty());
      continue;
    }
    ASSERT_THAT(model.All("/FAIL"), SizeIs(1)) << c.failure;
    EXPECT_EQ(model.All("/FAIL")[0].keyword(), c.failure);
    EXPECT_THAT(model.All("/FAIL")[0], HasValues(c.values)) << c.failure;
  }
}

TEST(JohnsonCook, TellsOnceWhatItsLawHasNoPlaceFor) {
  // Beside a time step, the damage constants make no failure; the law has no pressure cutoff,
  // spall or other rate form. Two materials give them, and each field is told once.
  Model model("*PART\np\n1,1,5\n*PART\nq\n2,1,6\n" + std::string(kSection) +
              JohnsonCook(5, "80.0,0.0,0.3,1e-7", "0.05,0.0,0.0,0.0\n0.0", "*MAT_015") +
              JohnsonCook(6, "80.0,0.0,0.3,1e-7", "0.05,0.0,0.0,0.0\n0.0", "*MAT_015"));
  model.Convert();
  EXPECT_THAT(model.All("/FAIL/GENE1"), SizeIs(2));
  EXPECT_THAT(model.Messages(),
              UnorderedElementsAre(
                  Pair(22, HasSubstr("the field D1")), Pair(22, HasSubstr("the field PC")),
                  Pair(22, HasSubstr("the field SPALL")), Pair(22, HasSubstr("the field RATEOP"))));
}

TEST(JohnsonCook, TellsWhatItsLawHasNoPlaceForAndCutsThePressureOfTheLawOfAnEquationOfState) {
  // The card asks for the rate term of Cowper and Symonds and for spalling by the pressure.
  Model plain("*PART\np\n1,1,5\n" + std::string(kSection) +
              JohnsonCook(5, "80.0,210000.0,0.3,1e-7", "0.05,3.44,1.5,0.002\n0.61"));
  plain.Convert();
  // The failure at a time step stands in for the damage constants.
  EXPECT_THAT(test::FieldsNotConverted(plain),
              UnorderedElementsAre("D1", "D2", "D3", "D4", "D5", "PC", "RATEOP", "SPALL"));

  Model with_eos("*PART\np\n1,1,5,3\n" + std::string(kSection) +
                 JohnsonCook(5, "80.0,0.0,0.3,1e-7", "0.0\n0.0") +
                 "*EOS_LINEAR_POLYNOMIAL\n3,0.0,1.6e5\n");
  with_eos.Convert();
  EXPECT_THAT(with_eos.Find("/MAT/LAW4", 5), HasValues({{"P_min", -1200}}));
  EXPECT_THAT(test::FieldsNotConverted(with_eos),
              UnorderedElementsAre("DTF", "VP", "RATEOP", "SPALL"));
}

TEST(JohnsonCook, WithAnEquationOfStateIsLaw4BesideIt) {
  Model model("*PART\np\n1,1,5,3\n" + std::string(kSection) +
              JohnsonCook(5, "80.0,0.0,0.3,1e-7", "0.0,0.0,-1.5,0.0\n0.0,0.0,0.0,0.002") +
              "*EOS_LINEAR_POLYNOMIAL\n3,0.0,1.6e5\n");
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW4");
  // The room temperature is where softening starts; the card bounds no highest temperature.
  EXPECT_THAT(law, HasValues({{"RHOCP", 7.8e-9 * 4.5e8},
                              {"E", 208},
                              {"RHO_I", 7.8e-9},
                              {"nu", 0.3},
                              {"A", 350},
                              {"B", 275},
                              {"n", 0.36},
                              {"C", 0.022},
                              {"M", 1.1},
                              {"Tmelt", 1800},
                              {"T_r", 290},
                              {"EPS_DOT_0", 0.5},
                              {"P_min", -1200}}));
  EXPECT_FALSE(test::HasValue(law, "Tmax"));
  // The law cuts off at its least pressure alone, has one form of the rate term, and fails by its
  // damage constants alone.
  EXPECT_THAT(test::FieldsNotConverted(model),
              UnorderedElementsAre("SPALL", "RATEOP", "VP", "DTF"));
  // No time-step failure for this law: its damage constants fail it.
  ASSERT_THAT(model.All("/FAIL"), SizeIs(1));
  EXPECT_EQ(model.All("/FAIL")[0].keyword(), "/FAIL/JOHNSON");
  EXPECT_THAT(model.All("/FAIL")[0],
              HasValues({{"mat_id", 5}, {"D3", -1.5}, {"Ifail_so", 1}, {"EPSF_MIN", 0.002}}));
  ASSERT_THAT(model.All("/EOS"), SizeIs(1));
  EXPECT_EQ(model.All("/EOS")[0].id(), 5u);
}

// The damage constants reach the failure card with the deck's signs, on either side of zero: D1,
// D2, D4 and D5 as they stand (a negative D1 is common), D3 negative whichever sign it has.
TEST(JohnsonCook, KeepsTheSignOfEachDamageConstant) {
  const struct {
    const char* damage;
    std::map<std::string, double> values;
  } cases[] = {
      {"-0.09,0.25,-0.5,0.014\n3.87",
       {{"D1", -0.09}, {"D2", 0.25}, {"D3", -0.5}, {"D4", 0.014}, {"D5", 3.87}}},
      {"0.09,-0.25,0.5,-0.014\n-3.87",
       {{"D1", 0.09}, {"D2", -0.25}, {"D3", -0.5}, {"D4", -0.014}, {"D5", -3.87}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Model model("*PART\np\n1,1,5\n" + std::string(kSection) +
                JohnsonCook(5, "80.0,0.0,0.3,0.0", c.damage));
    model.Convert();
    const std::vector<Target> failures = model.All("/FAIL/JOHNSON");
    ASSERT_THAT(failures, testing::SizeIs(1));
    EXPECT_THAT(failures[0], HasValues(c.values));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
