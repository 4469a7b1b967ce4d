#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Material 5 with the caller's failure strain, second card and viscosity.
std::string Polymer(const std::string& fail, const std::string& curves, const std::string& cutoffs,
                    const std::string& viscosity = "") {
  return "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
         "*DEFINE_CURVE\n11\n0.0,50.0\n1.0,60.0\n*DEFINE_CURVE\n12\n0.0,40.0\n1.0,45.0\n"
         "*DEFINE_CURVE\n13\n0.0,1.0\n1.0,1.2\n*DEFINE_CURVE\n14\n0.0,0.5\n1.0,0.3\n"
         "*MAT_PLASTICITY_COMPRESSION_TENSION_TITLE\npolymer\n5,1.2e-9,2500.0,0.35,10.0,4.0," +
         fail + "\n" + curves + "\n" + cutoffs + "\n" + viscosity;
}

// The law's P_c and P_t are the pressures of the switch between its two yield curves, the card's
// PC and PT; it has no pressure cutoff, so the cutoffs that PCUTF turns on are told.
TEST(PlasticityCompressionTension, IsLaw66WithItsCurvesSwitchPressuresAndViscosity) {
  Model model(Polymer("0.3", "11,12,13,0,0.0,0,2600.0,0.2", "5.0,15.0,-80.0,30.0,1.0",
                      "500.0\n0.4,10.0\n0.2,100.0\n"));
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW66");
  // The law's c takes P, as it always has.
  EXPECT_THAT(law, HasValues({{"RHO_I", 1.2e-9},
                              {"E", 2500},
                              {"Nu", 0.35},
                              {"Iyld_rate", 3},
                              {"c", 4},
                              {"EC", 2600},
                              {"RPCT", 0.2},
                              {"VP", 0},
                              {"funct_IDc", 11},
                              {"Fscalec", 0},
                              {"funct_IDt", 12},
                              {"Fscalet", 0},
                              {"fnYrt_IDc", 13},
                              {"Yrate_Fscalec", 0},
                              {"fnYrt_IDt", 0},
                              {"P_c", 5},
                              {"P_t", 15},
                              {"F_smooth", 1},
                              {"F_cut", 0}}));
  const std::vector<Target> viscosities = model.All("/VISC/PRONY");
  ASSERT_THAT(viscosities, SizeIs(1));
  EXPECT_EQ(viscosities[0].id(), 5u);
  EXPECT_EQ(viscosities[0].title(), "polymer");
  EXPECT_THAT(viscosities[0], HasValues({{"M", 2}, {"K_v", 500}}));
  EXPECT_THAT(viscosities[0].Reals("G_i"), ElementsAre(0.4, 0.2));
  EXPECT_THAT(viscosities[0].Reals("Beta_i"), ElementsAre(10, 100));
  EXPECT_THAT(viscosities[0].Reals("Beta_ki"), ElementsAre(0, 0));

  const std::vector<Target> failures = model.All("/FAIL");
  ASSERT_THAT(failures, SizeIs(1));
  EXPECT_EQ(failures[0].keyword(), "/FAIL/JOHNSON");
  EXPECT_THAT(failures[0],
              HasValues({{"mat_id", 5}, {"D1", 0.3}, {"Ifail_sh", 1}, {"Ifail_so", 1}}));
  EXPECT_EQ(model.ToldFields(), (std::vector<std::string>{"C", "PCUTC", "PCUTT"}));
}

TEST(PlasticityCompressionTension, FailsByRateOnlyWhereTheLawIsRateDependent) {
  struct Case {
    std::string fail;
    std::string curves;
    const char* failure;  // none when empty
    std::vector<uint32_t> messages;
    int rates;  // Iyld_rate: 3 with a rate curve of the yield, 1 without
  };
  const Case cases[] = {
      // The card's Cowper-Symonds C, which the law has no place for, is told each time; so is a
      // failure curve by rate where the law has no rates.
      {"0.3", "11,12,0,0,0.0,14", "", {22, 22}, 1},
      {"0.3", "11,12,0,0,2.0,14", "/FAIL/TENSSTRAIN", {22}, 1},
      {"0.3", "11,12,0,13,0.0,14", "/FAIL/TENSSTRAIN", {22}, 3},
      {"-1.0", "11,12", "", {30, 22}, 1},
      {"0.0", "11,12", "", {22}, 1},
      // A blank FAIL is LS-DYNA's 1e20, a strain that is never reached: no failure.
      {"", "11,12", "", {22}, 1},
      {"1e20", "11,12", "", {22}, 1},
  };
  for (const Case& c : cases) {
    Model model(Polymer(c.fail, c.curves, "5.0,15.0,-80.0,30.0,0.0"));
    model.Convert();
    const Target law = model.Find("/MAT/LAW66", 5);
    // Without their flag, the cutoffs are off; the switch pressures stand.
    EXPECT_THAT(law, HasValues({{"P_c", 5}, {"P_t", 15}, {"Iyld_rate", c.rates}})) << c.curves;
    EXPECT_THAT(model.MessageNumbers(), testing::ContainerEq(c.messages)) << c.fail;
    if (c.fail == "-1.0") {
      EXPECT_THAT(model.Messages(), testing::Contains(testing::Pair(30, testing::HasSubstr(
                                        "this form of failure, FAIL -1, is not converted"))));
    }
    EXPECT_THAT(model.All("/VISC/PRONY"), IsEmpty());
    if (c.failure[0] == '\0') {
      EXPECT_THAT(model.All("/FAIL"), IsEmpty()) << c.fail << " " << c.curves;
      continue;
    }
    const std::vector<Target> failures = model.All("/FAIL");
    ASSERT_THAT(failures, SizeIs(1)) << c.curves;
    EXPECT_EQ(failures[0].keyword(), c.failure);
    EXPECT_THAT(failures[0],
                HasValues({{"mat_id", 5}, {"EPSILON_T1", 1}, {"EPSILON_T2", 1.1}, {"fct_ID", 14}}));
  }
}

TEST(PlasticityCompressionTension, TellsFlagsThatTheLawHasNoPlaceFor) {
  // A deviatoric rate (SRFLAG 1), and flags of no meaning.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"11,12,0,0,0.0", {"C"}},
      {"11,12,0,0,1.0", {"C", "SRFLAG"}},
      {"11,12,0,0,2.0", {"C"}},
      {"11,12,0,0,3.0", {"C", "SRFLAG"}},
  };
  for (const auto& [curves, told] : cases) {
    Model model(Polymer("0.0", curves, "0.0,0.0,-80.0,30.0,0.0"));
    model.Convert();
    EXPECT_EQ(model.ToldFields(), told) << curves;
  }
  Model cut(Polymer("0.0", "11,12", "0.0,0.0,-80.0,30.0,2.0"));
  cut.Convert();
  EXPECT_EQ(cut.ToldFields(), (std::vector<std::string>{"C", "PCUTF"}));
}

// The bulk modulus K is optional and is generally 0: the Prony terms relax the shear stress all the
// same, and make the law rate dependent, so a failure curve by rate makes its failure card. A
// negative K is no modulus: the terms are told, not dropped without a word.
TEST(PlasticityCompressionTension, TakesItsPronyTermsWithoutABulkModulus) {
  for (const std::string bulk : {"", "0.0"}) {
    SCOPED_TRACE("K " + bulk);
    Model model(Polymer("0.3", "11,12,0,0,0.0,14", "0.0,0.0,-80.0,30.0,0.0",
                        bulk + "\n0.4,10.0\n0.2,100.0\n"));
    model.Convert();
    const std::vector<Target> viscosities = model.All("/VISC/PRONY");
    ASSERT_THAT(viscosities, SizeIs(1));
    EXPECT_EQ(viscosities[0].id(), 5u);
    EXPECT_THAT(viscosities[0], HasValues({{"M", 2}, {"K_v", 0}}));
    EXPECT_THAT(viscosities[0].Reals("G_i"), ElementsAre(0.4, 0.2));
    EXPECT_THAT(viscosities[0].Reals("Beta_i"), ElementsAre(10, 100));
    const std::vector<Target> failures = model.All("/FAIL");
    ASSERT_THAT(failures, SizeIs(1));
    EXPECT_EQ(failures[0].keyword(), "/FAIL/TENSSTRAIN");
    EXPECT_THAT(failures[0], HasValues({{"mat_id", 5}, {"fct_ID", 14}}));
    EXPECT_THAT(model.ToldFields(), testing::Not(testing::Contains("GI")));
  }
  Model negative(
      Polymer("0.3", "11,12,0,0,0.0,14", "0.0,0.0,-80.0,30.0,0.0", "-1.0\n0.4,10.0\n0.2,100.0\n"));
  negative.Convert();
  EXPECT_THAT(negative.All("/VISC/PRONY"), IsEmpty());
  EXPECT_THAT(negative.ToldFields(), testing::IsSupersetOf({"GI", "BETAI"}));
}

}  // namespace
}  // namespace quarion::sdiD2Q
