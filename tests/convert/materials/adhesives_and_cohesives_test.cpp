/*
 * Converts small keyword decks that hold one adhesive or cohesive material and checks the block
 * law that comes out. A helper joins the solid part below to the cards under test, Model converts
 * the deck, and the test then reads the law's keyword and fields, or the fields told as not
 * carried over. The signs and zeros of the cards matter most here, because they choose flags and
 * decide which neighbouring fields are read at all.
 */
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;

// The part refers to section 1 and material 5, so each material card in these tests has to carry
// id 5 for the lookup of the law to find it.
constexpr char kSolid[] = "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n";

// The expected values all differ from one another, so two swapped fields could not pass unnoticed.
TEST(ArupAdhesive, IsLaw169UnderItsNewNames) {
  Model model(std::string(kSolid) +
              "*MAT_ARUP_ADHESIVE\n5,1.1e-9,2000.0,0.4,30.0,0.5,25.0,1.2\n"
              "2.5,3.5,0.1,0.2,1.0,0.0,0.0,0.0\n");
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW169");
  EXPECT_THAT(law, HasValues({{"E", 2000},
                              {"Rho_I", 1.1e-9},
                              {"PR", 0.4},
                              {"TENMAX", 30},
                              {"GCTEN", 0.5},
                              {"SHRMAX", 25},
                              {"GCSHR", 1.2},
                              {"PWRT", 2.5},
                              {"PWRS", 3.5},
                              {"SHRP", 0.1},
                              {"MAT169_SHT_SL", 0.2}}));
}

// The first card is fixed, with energies of 1.0 and 2.0. Curve 12 is there for a second card that
// names it by a negative traction, and starts at an ordinate of 1.
std::string MixedMode(const std::string& second_card) {
  return std::string(kSolid) + "*DEFINE_CURVE\n12\n0.0,1.0\n10.0,0.8\n" +
         "*MAT_COHESIVE_MIXED_MODE\n5,1.4e-9,1.0,1.0,1e5,5e4,1.0,2.0\n" + second_card + "\n";
}

TEST(CohesiveMixedMode, IsLaw117WithItsTractionsAndMixedModeLaw) {
  struct Case {
    std::string second_card;
    std::map<std::string, double> values;
  };
  // In the first case the shear traction is 0, so it comes from the second energy and the
  // separation 0.25: 2 * 2.0 / 0.25 = 16. In the second the written 20 stands although the
  // separation is the same. The sign of the leading exponent picks the law: 2.5 gives MAT_EXP_G
  // and MAT_IRUPT 1, -1.5 gives MAT_EXP_BK 1.5 and MAT_IRUPT 2.
  const Case cases[] = {
      // A traction curve is a scale of 1; the other traction follows from energy and separation.
      {"2.5,-12,0.0,0.5,0.25,1.5",
       {{"MAT_Fct_TN", 12},
        {"MAT_TMAX_N", 1},
        {"MAT_TMAX_S", 16},
        {"MAT_EXP_G", 2.5},
        {"MAT_EXP_BK", 0},
        {"MAT_IRUPT", 1},
        {"MAT_GAMMA", 1.5}}},
      // A written 0 of GAMMA is its default exponent 1, as a blank is.
      {"-1.5,30.0,20.0,0.0,0.25,0.0",
       {{"MAT_TMAX_N", 30},
        {"MAT_TMAX_S", 20},
        {"MAT_EXP_G", 0},
        {"MAT_EXP_BK", 1.5},
        {"MAT_IRUPT", 2},
        {"MAT_GAMMA", 1}}},
      // Without a mixed-mode exponent its three fields keep their defaults; a blank GAMMA is 1.
      {"0.0,0.0,0.0,0.0,0.0", {{"MAT_TMAX_N", 0}, {"MAT_IRUPT", 0}, {"MAT_GAMMA", 1}}},
  };
  for (const Case& c : cases) {
    Model model(MixedMode(c.second_card));
    model.Convert();
    const Target law = model.Find("/MAT", 5);
    EXPECT_EQ(law.keyword(), "/MAT/LAW117");
    EXPECT_THAT(law, HasValues({{"MAT_RHO", 1.4e-9},
                                {"MAT_IMASS", 1},
                                {"MAT_IDEL", 1},
                                {"MAT_E_ELAS_N", 1e5},
                                {"MAT_E_ELAS_S", 5e4},
                                {"MAT_GIC", 1},
                                {"MAT_GIIC", 2}}))
        << c.second_card;
    // Checked apart from the fields above, which come from the fixed first card and so hold in
    // each case.
    EXPECT_THAT(law, HasValues(c.values)) << c.second_card;
  }
}

// `first` is the pair of density flag and count of failed points; `mode1` and `mode2` are whole
// cards, and may stop early to leave their last fields blank.
std::string Cohesive(const std::string& first, const std::string& mode1, const std::string& mode2,
                     const char* keyword = "*MAT_COHESIVE_MIXED_MODE_ELASTOPLASTIC_RATE") {
  return std::string(kSolid) + keyword + "\n5,1.3e-9," + first + ",3000.0,1100.0,0.2\n" + mode1 +
         "\n" + mode2 + "\n";
}

TEST(CohesiveElastoplasticRate, TurnsTheSignsOfItsFieldsIntoFlags) {
  // Rate-dependent energy in mode I, not in mode II.
  Model model(Cohesive("1.0,2.0", "-0.8,-1.2,100.0,-50.0,20.0,7.0,-0.3",
                       "1.0,5.0,10.0,-40.0,-30.0,9.0,0.6"));
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW116");
  EXPECT_THAT(
      law,
      HasValues({{"MAT_RHO", 1.3e-9},  {"E", 3000},          {"G", 1100},         {"Thick", 0.2},
                 {"MAT_GC1_ini", 0.8}, {"MAT_GC1_inf", 1.2}, {"MAT_SRATG1", 100}, {"MAT_SIGA1", 50},
                 {"MAT_SIGB1", 20},    {"MAT_SRATE1", 7},    {"MAT_FG1", 0.3},    {"MAT_FAIL1", 2},
                 {"MAT_ORDER1", 2},    {"MAT_GC2_ini", 1},   {"MAT_GC2_inf", 0},  {"MAT_SRATG2", 0},
                 {"MAT_SIGA2", 40},    {"MAT_SIGB2", 30},    {"MAT_SRATE2", 9},   {"MAT_FG2", 0.6},
                 {"MAT_FAIL2", 1},     {"MAT_ORDER2", 1},    {"Imass", 1},        {"Idel", 1}}));
}

TEST(Cohesives, TellADensityFlagThatIsNeitherPerVolumeNorPerArea) {
  for (const char* flag : {"0.0", "1.0", "2.0"}) {
    const bool told = flag[0] == '2';
    for (const std::string& deck :
         {Cohesive(Printf("%s,1.0", flag), "0.8,1.2,100.0,50.0", "1.0,5.0,10.0,40.0"),
          std::string(kSolid) + "*MAT_COHESIVE_MIXED_MODE\n5,1.4e-9," + flag +
              ",1,1e5,5e4,1,2\n0.0,30.0,20.0\n"}) {
      // The told fields are compared as a whole list, so a message about some other field fails
      // the test too.
      Model model(deck);
      model.Convert();
      EXPECT_EQ(model.ToldFields(),
                told ? std::vector<std::string>{"ROFLG"} : std::vector<std::string>{})
          << deck;
    }
  }
}

TEST(Cohesives, KeepTheCountOfFailedPointsOrTellIt) {
  // Law 116 deletes at the first failed point; law 117 takes a count, but no Newton-Cotes rule.
  const struct {
    // Written into the deck as text. For -4.0, law 117 keeps the 4 and tells the lost sign; law
    // 116 can only hold 1 and tells that as well.
    const char* count;
    int idel_116, idel_117;
    bool told_116, told_117;
  } cases[] = {
      {"0.0", 0, 0, false, false}, {"1.0", 1, 1, false, false}, {"3.0", 1, 3, true, false},
      {"-1.0", 1, 1, true, true},  {"-4.0", 1, 4, true, true},
  };
  // Both are named vectors so that the conditional expressions below can choose between them.
  const std::vector<std::string> intfail{"INTFAIL"}, none;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Model rate(Cohesive(Printf("1.0,%s", c.count), "0.8,1.2,100.0,50.0", "1.0,5.0,10.0,40.0"));
    rate.Convert();
    EXPECT_THAT(rate.Find("/MAT/LAW116", 5), HasValues({{"Idel", c.idel_116}}));
    EXPECT_EQ(rate.ToldFields(), c.told_116 ? intfail : none);
    Model mixed(std::string(kSolid) + "*MAT_COHESIVE_MIXED_MODE\n5,1.4e-9,1.0," + c.count +
                ",1e5,5e4,1,2\n0.0,30.0,20.0\n");
    mixed.Convert();
    EXPECT_THAT(mixed.Find("/MAT/LAW117", 5), HasValues({{"MAT_IDEL", c.idel_117}}));
    EXPECT_EQ(mixed.ToldFields(), c.told_117 ? intfail : none);
  }
}

TEST(CohesiveElastoplasticRate, LeavesFlagsOfUnsignedFieldsUnset) {
  // A zero initial energy is not rate dependent, a zero high-rate stress reads no rate, and a
  // zero low-rate stress chooses no order, whatever the fields beside them hold.
  const struct {
    // In the first case mode II has no low-rate stress, yet its -30.0 still gives MAT_SIGB2 30 and
    // MAT_SRATE2 9; only the order stays 0.
    const char *mode1, *mode2;
    std::map<std::string, double> values;
  } cases[] = {
      {"0.8,1.2,100.0,50.0,0.0,7.0,0.0",
       "0.0,5.0,10.0,0.0,-30.0,9.0",
       {{"MAT_GC1_inf", 0}, {"MAT_SRATG1", 0}, {"MAT_SRATE1", 0}, {"MAT_FAIL1", 0},
        {"MAT_ORDER1", 0}, {"MAT_GC2_ini", 0}, {"MAT_GC2_inf", 0}, {"MAT_SRATG2", 0},
        {"MAT_SIGB2", 30}, {"MAT_SRATE2", 9}, {"MAT_ORDER2", 0}, {"MAT_FAIL2", 0},
        {"Imass", 2}, {"Idel", 0}}},
      {"0.0,1.2,100.0,0.0,-20.0,7.0",
       "1.0,5.0,10.0,40.0,0.0,9.0",
       {{"MAT_GC1_ini", 0}, {"MAT_GC1_inf", 0}, {"MAT_SRATG1", 0}, {"MAT_SIGB1", 20},
        {"MAT_SRATE1", 7}, {"MAT_ORDER1", 0}, {"MAT_GC2_inf", 0}, {"MAT_SRATG2", 0},
        {"MAT_SRATE2", 0}, {"MAT_ORDER2", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode1);
    // The leading zeros give Imass 2 and Idel 0, where a density flag of 1.0 gives Imass 1. The
    // numbered keyword has to lead to the same law as the long name.
    Model model(Cohesive("0.0,0.0", c.mode1, c.mode2, "*MAT_240"));
    model.Convert();
    EXPECT_THAT(model.Find("/MAT/LAW116", 5), HasValues(c.values));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
