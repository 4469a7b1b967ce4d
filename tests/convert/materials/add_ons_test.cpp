#include <gtest/gtest-spi.h>

#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValue;
using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Material 5 on two parts of shell sections 1 (ELFORM 2) and 2 (ELFORM 16), five points each,
/// with a shell in each part; curve 9 for the damage.
constexpr char kTwoSections[] =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
    "*PART\na\n1,1,5\n*PART\nb\n2,2,5\n*ELEMENT_SHELL\n1,1,1,2,3,4\n2,2,1,2,3,4\n"
    "*SECTION_SHELL\n1,2,,5\n1.0\n*SECTION_SHELL\n2,16,,5\n1.0\n"
    "*DEFINE_CURVE\n9\n0,1\n1,1\n"
    "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,1.0,2.0,0.3,,,0.3\n,,9\n\n\n";

/// The laws that the two parts refer to, in the order of the parts.
std::vector<uint32_t> Laws(Model& model) {
  return {model.Find("/PART", 1).Id("mat_ID"), model.Find("/PART", 2).Id("mat_ID")};
}

/// The criteria of a /FAIL/INIEVO, by attribute and row; a value that a criterion does not have
/// reads as 0, and a reference gives its id.
void ExpectRows(const Target& damage, const std::map<std::string, std::vector<double>>& rows) {
  for (const auto& [name, values] : rows) {
    for (size_t row = 0; row < values.size(); ++row) {
      sdiValue value;
      damage.GetValue(At(name, row), value);
      const double actual =
          value.IsReference() ? damage.Id(At(name, row)) : CoerceValueToDouble(value);
      EXPECT_DOUBLE_EQ(actual, values[row]) << name << " " << row;
    }
  }
}

TEST(AddOns, GiveEachLawOfAMaterialItsOwnCardsByItsOwnSection) {
  Model model(std::string(kTwoSections) +
              "*MAT_ADD_EROSION\n5,,,,-0.2,,-40.0,3.0\n"
              "*MAT_ADD_DAMAGE_GISSMO\n5,,,2.5,-40.0,0.4\n9,0.1,2.0,0.5,3.0,9\n");
  model.Convert();
  const std::vector<uint32_t> laws = Laws(model);
  ASSERT_NE(laws[0], laws[1]);
  // The Johnson-Cook cards of the two laws come first, then erosion and damage by law.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_THAT(model.Find("/FAIL/JOHNSON", 1 + i), HasValues({{"D1", 0.3}, {"mat_id", laws[i]}}));
    EXPECT_THAT(model.Find("/FAIL/GENE1", 3 + i),
                HasValues({{"mat_id", laws[i]}, {"NCS", 3}, {"Eps_eff", 0.2}}));
    EXPECT_THAT(model.Find("/FAIL/TAB2", 5 + i), HasValues({{"mat_id", laws[i]},
                                                            {"EPSF_ID", 9},
                                                            {"TAB_EL", 9},
                                                            {"ECRIT", 0.1},
                                                            {"N", 2},
                                                            {"DCRIT", 0.5},
                                                            {"EXP", 3},
                                                            {"VOLFRAC", 0.4}}));
  }
  // Two of five points fail on the part of formulation 2; 40% of the thickness on the other.
  EXPECT_THAT(model.Find("/FAIL/GENE1", 3), HasValues({{"Pthickfail", 0.375}}));
  EXPECT_THAT(model.Find("/FAIL/GENE1", 4), HasValues({{"Pthickfail", 0.4}}));
  EXPECT_THAT(model.Find("/FAIL/TAB2", 5), HasValues({{"PTHICKFAIL", 0.375}}));
  EXPECT_THAT(model.Find("/FAIL/TAB2", 6), HasValues({{"PTHICKFAIL", 0.4}}));
  EXPECT_EQ(model.All("/FAIL").size(), 6u);
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

// A count of failed points past the middle of the thickness fails the element at most when the
// whole thickness has failed: a share above 1 would never be reached. Each point out to the surface
// stands for 1 / (2 (NIP - 1)) of the thickness, to four decimals, however many points there are.
TEST(AddOns, GiveAShareOfTheThicknessOfAtMostAllOfIt) {
  for (const auto& [points, failed, share] :
       {std::tuple{3, 1, 0.25}, {3, 2, 0.75}, {3, 3, 1.0}, {5, 5, 1.0}, {5, 9, 1.0},
        {7, 3, 5 * 0.0833}, {8, 3, 5 * 0.0714}, {10, 2, 3 * 0.0556}}) {
    SCOPED_TRACE(testing::Message() << points << " points, " << failed << " failed");
    Model model(Printf("*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\na\n1,1,5\n"
                       "*ELEMENT_SHELL\n1,1,1,2,3,4\n*SECTION_SHELL\n1,2,,%d\n1.0\n"
                       "*MAT_PIECEWISE_LINEAR_PLASTICITY\n5,1.0,2.0,0.3\n\n\n\n"
                       "*MAT_ADD_EROSION\n5,,,,-0.2,,%d.0\n",
                       points, failed));
    model.Convert();
    EXPECT_THAT(model.Find("/FAIL/GENE1", 1), HasValues({{"Pthickfail", share}}));
  }
}

TEST(AddOns, GiveACountOfFailedPointsOnEachShellOrTellIt) {
  // Sections of ELFORM 2 and 16, NIP blank: two points through the thickness, as the property.
  std::string sections = kTwoSections;
  const std::string five = "*SECTION_SHELL\n1,2,,5\n1.0\n*SECTION_SHELL\n2,16,,5\n1.0\n";
  sections.replace(sections.find(five), five.size(),
                   "*SECTION_SHELL\n1,2\n1.0\n*SECTION_SHELL\n2,16\n1.0\n");
  // One of two points is half the thickness; on the fully integrated shell one of eight points.
  Model erosion(sections + "*MAT_ADD_EROSION\n5,,,,0.3,,1.0\n");
  erosion.Convert();
  EXPECT_THAT(erosion.Find("/FAIL/GENE1", 3), HasValues({{"Pthickfail", 0.5}}));
  EXPECT_THAT(erosion.Find("/FAIL/GENE1", 4), HasValues({{"Volfrac", 0.125}}));
  EXPECT_THAT(erosion.ToldFields(), IsEmpty());
  // GISSMO gives the fully integrated shell its VOLFRAC: a count other than the default there
  // is told.
  for (const char* count : {"", "1.0", "2.0", "-40.0"}) {
    SCOPED_TRACE(count);
    Model damage(sections + "*MAT_ADD_DAMAGE_GISSMO\n5,,,," + count + ",0.4\n9\n");
    damage.Convert();
    EXPECT_THAT(damage.Find("/FAIL/TAB2", 4), HasValues({{"VOLFRAC", 0.4}}));
    EXPECT_EQ(damage.ToldFields(),
              count == std::string("2.0") ? std::vector<std::string>{"NUMFIP"}
                                          : std::vector<std::string>{});
  }
}

TEST(AddOns, SkipOnlyTheCardsOfMaterialsWithoutLaw) {
  Model model(std::string(kTwoSections) +
              "*MAT_ELASTIC\n6,1.0,2.0,0.3\n"
              "*MAT_ADD_DAMAGE_GISSMO\n6\n9\n*MAT_ADD_DAMAGE_GISSMO\n5\n9\n"
              "*MAT_ADD_EROSION\n6,,,,0.3\n");
  model.Convert();
  const std::vector<Target> cards = model.All("/FAIL/TAB2");
  ASSERT_EQ(cards.size(), 2u);
  for (const Target& card : cards) EXPECT_NE(card.Id("mat_id"), 0u);
  EXPECT_THAT(model.All("/FAIL/GENE1"), IsEmpty());
}

TEST(Erosion, WritesItsDamageBeforeTheCriteriaThatRemain) {
  // Three criteria: a damage model meets one of them.
  const std::string kThree = ",,,,0.3,,,3.0\n,,,,,,,2.0\n";
  struct Case {
    std::string criteria;  // the first two cards, after MID
    std::string damage;
    std::vector<std::string> cards;
    std::vector<uint32_t> messages;
  };
  const Case cases[] = {
      {kThree, "1,,9", {"/FAIL/TAB2", "/FAIL/GENE1"}, {}},
      {kThree, "-2\n0.0\n0.0\n0.0\n0.0", {"/FAIL/INIEVO", "/FAIL/GENE1"}, {}},
      // A damage model that is not converted leaves the whole card out, which is told with it.
      {kThree, "2", {}, {4}},
      // The one criterion that the card asks for is the damage's.
      {",,,,,,,1.0\n\n", "1,,9", {"/FAIL/TAB2"}, {}},
      {",,,,,,,1.0\n\n", "-2\n0.0\n0.0\n0.0\n0.0", {"/FAIL/INIEVO"}, {}},
  };
  for (const Case& erosion : cases) {
    Model model(
        "*PART\na\n1,0,5\n*DEFINE_CURVE\n9\n0,1\n1,1\n*MAT_ELASTIC\n5,1.0,2.0,0.3\n"
        "*MAT_ADD_EROSION\n5" +
        erosion.criteria + erosion.damage + "\n");
    model.Convert();
    std::vector<std::string> cards;
    for (const Target& card : model.All("/FAIL")) cards.push_back(card.keyword());
    EXPECT_EQ(cards, erosion.cards) << erosion.damage;
    EXPECT_EQ(model.MessageNumbers(), erosion.messages);
    if (cards.size() < 2 || cards[0] != "/FAIL/TAB2") continue;
    EXPECT_THAT(model.Find("/FAIL/TAB2", 1), HasValues({{"mat_id", 5}, {"EPSF_ID", 9}}));
    EXPECT_THAT(model.Find("/FAIL/GENE1", 2),
                HasValues({{"mat_id", 5}, {"NCS", 2}, {"Eps_eff", 0.3}, {"Time_max", 2}}));
  }
}

TEST(Erosion, CountsNoFailedPointOfAShellAsOneForTheLawThePropertyAndTheDamageAlike) {
  // LS-DYNA's NUMFIP is one point when blank, and a 0 is the blank. With a damage model and two
  // more criteria, the damage card, the card of the criteria that remain and the shell property
  // all take one point of five. Formulation 2: (2 x 1 - 1) x 0.125 of the thickness; the fully
  // integrated shell fails at a share 1 / (4 x 5) of its points.
  for (const char* numfip : {"0.0", "", "1.0"}) {
    SCOPED_TRACE(std::string("NUMFIP ") + numfip);
    Model model(std::string(kTwoSections) + "*MAT_ADD_EROSION\n5,,,,0.3,," + numfip +
                ",3.0\n\n1,,9\n");
    model.Convert();
    const std::vector<uint32_t> laws = Laws(model);
    const std::vector<Target> damage = model.All("/FAIL/TAB2");
    const std::vector<Target> criteria = model.All("/FAIL/GENE1");
    ASSERT_THAT(damage, SizeIs(2));
    ASSERT_THAT(criteria, SizeIs(2));
    EXPECT_THAT(damage[0], HasValues({{"mat_id", laws[0]}, {"PTHICKFAIL", 0.125}}));
    EXPECT_THAT(criteria[0], HasValues({{"mat_id", laws[0]}, {"NCS", 2}, {"Pthickfail", 0.125}}));
    EXPECT_THAT(model.Find("/PROP", 1), HasValues({{"P_Thick_Fail", 0.125}}));
    EXPECT_THAT(damage[1],
                HasValues({{"mat_id", laws[1]}, {"VOLFRAC", 0.05}, {"PTHICKFAIL", 0.05}}));
    EXPECT_THAT(criteria[1], HasValues({{"mat_id", laws[1]}, {"NCS", 2}, {"Volfrac", 0.05}}));
    EXPECT_THAT(model.Find("/PROP", 2), HasValues({{"P_Thick_Fail", 0.05}}));
  }
}

TEST(Erosion, WritesItsCriteriaOfDamageForEachLaw) {
  // Two criteria, by shear and by forming limit, each regularised by curve 9; two failed points.
  Model model(std::string(kTwoSections) +
              "*DEFINE_TABLE_2D\n13\n0.0,15\n1.0,16\n"
              "*DEFINE_CURVE\n15,,,2.0,,1.0\n0,5\n1,3\n*DEFINE_CURVE\n16\n0,7\n1,2.5\n"
              "*MAT_ADD_EROSION\n5,,,,0.3,,2.0,2.0\n,,,,,,,\n-2,,,,,,,9\n"
              "1.0,13,0.3,0.6\n1.0,1.0,5.0\n2.0,13,0.7,0.4\n0.0,0.0,-13.0\n");
  model.Convert();
  const std::vector<uint32_t> laws = Laws(model);
  const std::vector<Target> cards = model.All("/FAIL/INIEVO");
  ASSERT_EQ(cards.size(), 2u);
  // The least ordinate of the table's curves, with their factors: (3 + 1) x 2 on curve 15.
  const std::map<std::string, std::vector<double>> rows = {
      {"INITYPE", {2, 3}}, {"TAB_ID", {13, 13}}, {"TAB_EL", {9, 9}}, {"PARAM", {0.3, 0.4}},
      {"EVOTYPE", {2, 1}}, {"COMPTYP", {2, 1}},  {"ENER", {5, 0}},   {"DISP", {0, 2.5}}};
  for (size_t i = 0; i < 2; ++i) {
    const Target& damage = cards[i];
    EXPECT_THAT(damage, HasValues({{"mat_id", laws[i]}, {"NINIEVO", 2}}));
    ExpectRows(damage, rows);
    // The erosion card has neither the shear flag nor the shape of the evolution.
    for (const char* absent : {"ISHEAR", "ALPHA", "EVOSHAP"}) {
      sdiValue value;
      EXPECT_FALSE(damage.GetValue(Maybe(absent), value) && CoerceValueToDouble(value) != 0)
          << absent;
    }
  }
  // Two of five points by formulation 2; a tenth of the points of the fully integrated shell.
  EXPECT_THAT(cards[0], HasValues({{"PTHICKFAIL", 0.375}}));
  EXPECT_THAT(cards[1], HasValues({{"VOLFRAC", 0.1}}));
  // The damage meets one of the two criteria that the card asks for.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_THAT(model.All("/FAIL/GENE1")[i],
                HasValues({{"mat_id", laws[i]}, {"NCS", 1}, {"Eps_eff", 0.3}}));
  }
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
}

TEST(Erosion, TakesOneCriterionFromItsFirstRowAndTellsCodesThatTheBlockCardLacks) {
  // IDAM -1 asks for one criterion: by shear (DITYP 1) with its pressure influence P2, evolving by
  // the energy Q1 (DETYP 1), added to the others (DCTYP 1).
  const std::string around = std::string(kTwoSections) +
                             "*DEFINE_TABLE_2D\n13\n0.0,15\n*DEFINE_CURVE\n15\n0,5\n1,3\n"
                             "*MAT_ADD_EROSION\n5\n,,,,,,,\n-1\n";
  Model model(around + "1.0,13,0.3\n1.0,1.0,5.0\n");
  model.Convert();
  const std::vector<Target> cards = model.All("/FAIL/INIEVO");
  ASSERT_EQ(cards.size(), 2u);
  for (const Target& damage : cards) {
    EXPECT_THAT(damage, HasValues({{"NINIEVO", 1}}));
    ExpectRows(damage, {{"INITYPE", {2}},
                        {"TAB_ID", {13}},
                        {"PARAM", {0.3}},
                        {"EVOTYPE", {2}},
                        {"COMPTYP", {2}},
                        {"ENER", {5}}});
  }
  EXPECT_THAT(model.All("/FAIL/GENE1"), IsEmpty());
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());

  // Kinds of initiation, evolution and combination that the block card lacks leave the row
  // without them, as on the damage card: each is told.
  Model unknown(around + "5.0,13\n2.0,0.5,5.0\n");
  unknown.Convert();
  ASSERT_THAT(unknown.All("/FAIL/INIEVO"), SizeIs(2));
  ExpectRows(unknown.All("/FAIL/INIEVO")[0],
             {{"INITYPE", {0}}, {"EVOTYPE", {0}}, {"COMPTYP", {0}}});
  EXPECT_THAT(unknown.Messages(),
              ElementsAre(testing::Pair(22, testing::HasSubstr("the field DITYP")),
                          testing::Pair(22, testing::HasSubstr("the field DETYP")),
                          testing::Pair(22, testing::HasSubstr("the field DCTYP"))));
}

TEST(Erosion, TellsAFormingLimitOfOneCurve) {
  // The block criterion takes a table of forming limits; a curve of the deck's percents is told.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\na\n1,1,3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_ELASTIC\n3,1.0,2.0,0.3\n*MAT_ADD_EROSION\n3,,,,0.5\n\n\n7\n"
      "*DEFINE_CURVE\n7\n-10,30\n10,30\n");
  model.Convert();
  EXPECT_THAT(model.Find("/FAIL/GENE1", 1), HasValues({{"Eps_eff", 0.5}, {"tab_IDfld", 0}}));
  EXPECT_EQ(model.ToldFields(), std::vector<std::string>{"LCFLD"});
  // A table of forming limits is taken, as a table of strains, smoothed.
  Model table(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\na\n1,1,3\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*SECTION_SHELL\n1\n1.0\n"
      "*MAT_ELASTIC\n3,1.0,2.0,0.3\n*MAT_ADD_EROSION\n3,,,,0.5\n\n\n8\n"
      "*DEFINE_TABLE_2D\n8\n0.0,7\n*DEFINE_CURVE\n7\n-10,30\n10,30\n");
  table.Convert();
  const Target limits = table.Find("/FAIL/GENE1", 1);
  EXPECT_THAT(limits, HasValues({{"tab_IDfld", 8}, {"Itab", 1}, {"Istrain", 1}, {"Ismooth", 1}}));
  EXPECT_EQ(limits.Ref("tab_IDfld").keyword(), "/TABLE/1");
  EXPECT_THAT(table.ToldFields(), IsEmpty());
}

TEST(Erosion, CountsFailedPointsOfSolidsByTheirFormulation) {
  // One failed point unless the card says otherwise; an eighth of a fully integrated solid each.
  // Formulations 24 to 29 take the card's VOLFRAC.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n*PART\na\n1,1,5\n*PART\nb\n2,2,5\n"
      "*PART\nc\n3,3,5\n*PART\nd\n4,4,5\n"
      "*ELEMENT_SOLID\n1,1,1,2,3,4,5,5,5,5\n*SECTION_SOLID\n1,2\n*SECTION_SOLID\n2,1\n"
      "*SECTION_SOLID\n3,24\n*SECTION_SOLID\n4,29\n"
      "*MAT_ELASTIC\n5,1.0,2.0,0.3\n*MAT_ADD_EROSION\n5\n\n\n\n,0.3\n");
  model.Convert();
  const double shares[] = {0.125, 0.5, 0.3, 0.3};
  for (uint32_t part = 1; part <= 4; ++part) {
    EXPECT_THAT(model.Find("/FAIL/GENE1", part),
                HasValues({{"mat_id", model.Find("/PART", part).Id("mat_ID")},
                           {"Volfrac", shares[part - 1]}}))
        << part;
  }
}

// The share of failed points goes by the formulation of the eroded part's section, whatever kind
// of section it is: shells decide where the deck has shells, solids (after them) where it has
// solids. The eroded material 5 is on part 1; the other kind of element is on part 2, of its own
// material.
TEST(Erosion, SharesFailedPointsByEachFormulationOfTheSection) {
  constexpr char kShell[] = "*ELEMENT_SHELL\n%d,%d,1,2,3,4\n";
  constexpr char kSolid[] = "*ELEMENT_SOLID\n%d,%d,1,2,3,4,5,5,5,5\n";
  constexpr char kThickShell[] = "*ELEMENT_TSHELL\n%d,%d,1,2,3,4,5,5,5,5\n";
  struct Case {
    const char* section;   // of part 1, id 1
    const char* elements;  // of part 1
    const char* others;    // of part 2, or none
    const char* numfip;
    std::map<std::string, double> shares;
  };
  const Case cases[] = {
      // Shells of several points in the plane: NUMFIP points of 4 x NIP, or a percentage of the
      // thickness (past 100, less 100).
      {"*SECTION_SHELL\n1,-16,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,9,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,16,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,17,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,18,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,20,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,21,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,22,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,26,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,30,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_SHELL\n1,16,,4\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.125}}},
      {"*SECTION_SHELL\n1,16,,5\n1.0\n", kShell, nullptr, "-40.0", {{"Pthickfail", 0.4}}},
      {"*SECTION_SHELL\n1,16,,5\n1.0\n", kShell, nullptr, "-130.0", {{"Pthickfail", 0.3}}},
      // -100 is the whole thickness, the last percentage and not the first count past 100.
      {"*SECTION_SHELL\n1,16,,5\n1.0\n", kShell, nullptr, "-100.0", {{"Pthickfail", 1.0}}},
      // Shells that fail by volume take the card's VOLFRAC.
      {"*SECTION_SHELL\n1,23,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.3}}},
      {"*SECTION_SHELL\n1,24,,5\n1.0\n", kShell, nullptr, "2.0", {{"Volfrac", 0.3}}},
      // Any other shell: the share of the thickness that k of NIP points hold, (2k - 1) x the
      // weight of NIP; a percentage counts its points up.
      {"*SECTION_SHELL\n1,2,,5\n1.0\n", kShell, nullptr, "2.0", {{"Pthickfail", 0.375}}},
      {"*SECTION_SHELL\n1,25,,3\n1.0\n", kShell, nullptr, "1.0", {{"Pthickfail", 0.25}}},
      {"*SECTION_SHELL\n1,10,,5\n1.0\n", kShell, nullptr, "-30.0", {{"Pthickfail", 0.375}}},
      // A thick shell in a model of shells goes by the shell rule, NIP its points.
      {"*SECTION_TSHELL\n1,2,,3\n", kThickShell, kShell, "1.0", {{"Pthickfail", 0.25}}},
      {"*SECTION_TSHELL\n1,1,,5\n", kThickShell, kShell, "2.0", {{"Pthickfail", 0.375}}},
      // Solids: formulations 2 and 3 fail an eighth a point, 24 to 29 take VOLFRAC, others half.
      {"*SECTION_SOLID\n1,2\n", kSolid, nullptr, "2.0", {{"Volfrac", 0.25}}},
      {"*SECTION_SOLID\n1,3\n", kSolid, nullptr, "2.0", {{"Volfrac", 0.25}}},
      {"*SECTION_SOLID\n1,3\n", kSolid, nullptr, "-3.0", {{"Volfrac", 0.375}}},
      {"*SECTION_SOLID\n1,23\n", kSolid, nullptr, "2.0", {{"Volfrac", 0.5}}},
      {"*SECTION_SOLID\n1,25\n", kSolid, nullptr, "2.0", {{"Volfrac", 0.3}}},
      {"*SECTION_SOLID\n1,30\n", kSolid, nullptr, "2.0", {{"Volfrac", 0.5}}},
      {"*SECTION_SOLID\n1,4\n", kSolid, nullptr, "2.0", {{"Volfrac", 0.5}}},
      // Solids decide over shells where the deck has both.
      {"*SECTION_SOLID\n1,3\n", kSolid, kShell, "2.0", {{"Volfrac", 0.25}}},
      // A thick shell in a model of solids counts LS-DYNA's points of its own formulation: 2 by 2
      // in the plane of 2, 3 and 7, one of the others, NIP through it.
      {"*SECTION_TSHELL\n1,3,,5\n", kThickShell, kSolid, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_TSHELL\n1,2,,5\n", kThickShell, kSolid, "2.0", {{"Volfrac", 0.1}}},
      {"*SECTION_TSHELL\n1,1,,5\n", kThickShell, kSolid, "2.0", {{"Volfrac", 0.4}}},
      {"*SECTION_TSHELL\n1,5,,5\n", kThickShell, kSolid, "2.0", {{"Volfrac", 0.4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.section << (c.others ? " beside others" : "") << ", NUMFIP "
                                    << c.numfip);
    std::string deck =
        "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n*PART\na\n1,1,5\n" +
        std::string(c.section) + Printf(c.elements, 1, 1) +
        "*MAT_ELASTIC\n5,1.0,2.0,0.3\n*MAT_ADD_EROSION\n5,,,,0.3,," + c.numfip + "\n";
    // VOLFRAC 0.3 where a row expects it copied: elsewhere it fails nothing.
    const auto volume = c.shares.find("Volfrac");
    if (volume != c.shares.end() && volume->second == 0.3) deck += "\n\n\n,0.3\n";
    if (c.others) {
      deck += "*PART\nb\n2,2,6\n*MAT_ELASTIC\n6,1.0,2.0,0.3\n" + Printf(c.others, 2, 2);
      deck += c.others == kShell ? "*SECTION_SHELL\n2,2\n1.0\n" : "*SECTION_SOLID\n2,1\n";
    }
    Model model(deck);
    model.Convert();
    const Target erosion = model.Find("/FAIL/GENE1", 1);
    ASSERT_TRUE(erosion);
    EXPECT_THAT(erosion, HasValues(c.shares));
    EXPECT_EQ(erosion.Id("mat_id"), model.Find("/PART", 1).Id("mat_ID"));
  }
}

TEST(Erosion, SharesNoVolumeOnAPartWithoutPointsThroughIt) {
  // The model has shells, but the eroded material is that of a spot weld beam, whose formulation 9
  // is also a fully integrated shell's: its section counts no points, and a count of failed points
  // is no share of them.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nshell\n1,1,6\n*PART\nweld\n2,2,5\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*ELEMENT_BEAM\n2,2,1,2,3\n*SECTION_SHELL\n1,2,,5\n1.0\n"
      "*SECTION_BEAM\n2,9\n*MAT_ELASTIC\n6,1.0,2.0,0.3\n*MAT_ELASTIC\n5,1.0,2.0,0.3\n"
      "*MAT_ADD_EROSION\n5,,,,0.3,,2.0\n");
  model.Convert();
  const Target erosion = model.Find("/FAIL/GENE1", 1);
  ASSERT_TRUE(erosion);
  EXPECT_THAT(erosion, HasValues({{"Eps_eff", 0.3}}));
  EXPECT_FALSE(HasValue(erosion, "Volfrac"));
  EXPECT_FALSE(HasValue(erosion, "Pthickfail"));
}

TEST(Erosion, LeavesOutTheCriteriaThatTheDeckSetsToItsExclusionNumber) {
  // As a bird-strike deck has it: every criterion but the principal strain is set to EXCL.
  const std::string part =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n*PART\na\n1,1,3\n"
      "*ELEMENT_SOLID\n1,1,1,2,3,4,5,5,5,5\n*SECTION_SOLID\n1,1\n*MAT_ELASTIC\n3,1.0,2.0,0.3\n";
  const char* const excluded[] = {"Pmax",  "Eps_min", "Eps_eff", "Eps_vol", "Pmin",
                                  "SigP1_max", "Sig_max", "Eps_s", "Sigr", "K",
                                  "Time_max", "Thinning", "Temp_max", "dtmin"};
  Model model(part +
              "*MAT_ADD_EROSION\n3,888,888,888,888,888\n888,888,888,.01,888,888,888,888\n"
              "\n,,888\n,,888,888\n");
  model.Convert();
  const Target failure = model.Find("/FAIL/GENE1", 1);
  EXPECT_THAT(failure, HasValues({{"Eps_max", 0.01}, {"NCS", 1}}));
  for (const char* criterion : excluded) EXPECT_FALSE(HasValue(failure, criterion)) << criterion;
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());

  // Without an exclusion number, 888 is a criterion like any other; a negative one still
  // excludes what equals it.
  Model live(part + "*MAT_ADD_EROSION\n3,,888\n-1,888,,,-1,5.0,6.0\n\n\n,,7.0,8.0\n");
  live.Convert();
  EXPECT_THAT(live.Find("/FAIL/GENE1", 1),
              HasValues({{"Pmax", 888}, {"SigP1_max", 888}, {"Pmin", -1}, {"Eps_s", -1},
                         {"Sigr", 5}, {"K", 6}, {"Temp_max", 7}, {"dtmin", 8}}));
  Model negative(part + "*MAT_ADD_EROSION\n3,-1,888,,-1\n-1,888\n");
  negative.Convert();
  const Target off = negative.Find("/FAIL/GENE1", 1);
  EXPECT_THAT(off, HasValues({{"Pmax", 888}, {"SigP1_max", 888}}));
  EXPECT_FALSE(HasValue(off, "Pmin"));
  EXPECT_FALSE(HasValue(off, "Eps_eff"));
}

TEST(Diem, WritesOneRowForEachCriterion) {
  Model model(std::string(kTwoSections) +
              "*DEFINE_CURVE\n15\n0,1\n1,1\n"
              "*DEFINE_TABLE_2D\n13\n0.0,15\n*DEFINE_CURVE\n14,,,0.0,,1.0\n0,5\n1,3\n2,4\n"
              "*MAT_ADD_DAMAGE_DIEM\n5,5,,,2.0\n"
              "0.0,13,,0.1,0.0,9\n0.0,0.0,0.2,,1.5\n"
              "2.0,13,,0.4,1.0\n1.0,1.0,5.0\n"
              "5.0,13,0.3,,2.0\n0.0,,-14.0\n"
              // Without a displacement at failure, the exponent gives the evolution no shape;
              // nor does an exponent of 0 to a displacement.
              "0.0,13,,,2.0\n0.0,0.0,0.0,,1.5\n"
              "0.0,13,,,1.0\n0.0,0.0,0.3\n");
  model.Convert();
  const std::vector<uint32_t> laws = Laws(model);
  const std::vector<Target> cards = model.All("/FAIL/INIEVO");
  ASSERT_EQ(cards.size(), 2u);
  const std::map<std::string, std::vector<double>> rows = {
      {"INITYPE", {1, 3, 0, 1, 1}},  {"TAB_ID", {13, 13, 13, 13, 13}},
      {"TAB_EL", {9, 0, 0, 0, 0}},   {"PARAM", {0, 0.4, 0, 0, 0}},
      {"EVOTYPE", {1, 2, 1, 1, 1}},  {"COMPTYP", {1, 2, 1, 1, 1}},
      {"DISP", {0.2, 0, 4, 0, 0.3}}, {"ENER", {0, 5, 0, 0, 0}},
      {"ALPHA", {1.5, 0, 0, 0, 0}},  {"EVOSHAP", {2, 0, 0, 0, 0}}};
  for (size_t i = 0; i < 2; ++i) {
    const Target& damage = cards[i];
    // Two of five points hold 37.5% of the thickness of ELFORM 2; of ELFORM 16, of 4 points in
    // the plane, they are a tenth of the points.
    EXPECT_THAT(damage, HasValues({{"mat_id", laws[i]}, {"NINIEVO", 5}, {"ISHEAR", 0}}));
    EXPECT_THAT(damage, i == 0 ? HasValues({{"PTHICKFAIL", 0.375}})
                               : HasValues({{"VOLFRAC", 0.1}, {"PTHICKFAIL", 0}}));
    ExpectRows(damage, rows);
    EXPECT_EQ(damage.Ref(At("TAB_ID", 0)).keyword(), "/TABLE/1");
  }
  // The third criterion is of a kind that the block card lacks, and so is its P4 of 2: told once,
  // for both laws. The block card's one shear check follows the second row: the first row's
  // choice is lost.
  EXPECT_THAT(model.Messages(),
              testing::ElementsAre(testing::Pair(50, testing::HasSubstr("the field P4")),
                                   testing::Pair(22, testing::HasSubstr("the field DITYP")),
                                   testing::Pair(22, testing::HasSubstr("the field P4"))));
  EXPECT_THAT(model.Messages()[0].second,
              testing::EndsWith("/FAIL/INIEVO checks shear for all its criteria or for none, by "
                                "one ISHEAR, which its last row that chooses, with P4 1, decides "
                                "for the rows that choose otherwise."));
}

TEST(Diem, TellsCodesOfEvolutionAndCombinationThatTheBlockCardLacks) {
  // DETYP 2 and DCTYP 0.5 are no kinds of the card: the rows keep the block card's defaults.
  Model model(std::string(kTwoSections) + "*DEFINE_TABLE_2D\n13\n0.0,15\n" +
              "*DEFINE_CURVE\n15\n0,1\n1,1\n*MAT_ADD_DAMAGE_DIEM\n5,2\n" +
              "0.0,13\n2.0,0.0,0.2\n0.0,13\n0.0,0.5,0.2\n");
  model.Convert();
  const std::vector<Target> cards = model.All("/FAIL/INIEVO");
  ASSERT_EQ(cards.size(), 2u);
  ExpectRows(cards[0], {{"EVOTYPE", {0, 1}}, {"COMPTYP", {1, 0}}});
  // A P4 left at 0 has the block card check shear.
  EXPECT_THAT(cards[0], HasValues({{"ISHEAR", 1}}));
  EXPECT_THAT(model.Messages(),
              testing::ElementsAre(testing::Pair(22, testing::HasSubstr("the field DETYP")),
                                   testing::Pair(22, testing::HasSubstr("the field DCTYP"))));
}

TEST(Diem, TellsADisplacementByACurveThatTheDeckLacks) {
  // A negative Q1 names the curve of the displacement: curve 15 gives its least ordinate, 1; the
  // second row's curve 77 is not in the deck, which is told, and the row takes no displacement.
  Model model(std::string(kTwoSections) + "*DEFINE_TABLE_2D\n13\n0.0,15\n" +
              "*DEFINE_CURVE\n15\n0,1\n1,2\n*MAT_ADD_DAMAGE_DIEM\n5,2\n" +
              "0.0,13,,,1.0\n0.0,0.0,-15.0\n0.0,13,,,1.0\n0.0,0.0,-77.0\n");
  model.Convert();
  const std::vector<Target> cards = model.All("/FAIL/INIEVO");
  ASSERT_EQ(cards.size(), 2u);
  ExpectRows(cards[0], {{"EVOTYPE", {1, 1}}, {"DISP", {1, 0}}});
  EXPECT_THAT(model.Messages(),
              testing::ElementsAre(testing::Pair(185, testing::AllOf(testing::HasSubstr("77"),
                                                                     testing::HasSubstr("Q1")))));
}

TEST(Diem, TellsTheExponentOfADisplacementByACurve) {
  // The first row's displacement is curve 15's least ordinate, beside which the block card takes
  // no exponent: Q3 is told. The second row's exponent shapes a displacement of its own value.
  Model model(std::string(kTwoSections) + "*DEFINE_TABLE_2D\n13\n0.0,15\n" +
              "*DEFINE_CURVE\n15\n0,1\n1,2\n*MAT_ADD_DAMAGE_DIEM\n5,2\n" +
              "0.0,13,,,1.0\n0.0,0.0,-15.0,,2.0\n0.0,13,,,1.0\n0.0,0.0,0.4,,1.5\n");
  model.Convert();
  const std::vector<Target> cards = model.All("/FAIL/INIEVO");
  ASSERT_EQ(cards.size(), 2u);
  ExpectRows(cards[0], {{"DISP", {1, 0.4}}, {"ALPHA", {0, 1.5}}, {"EVOSHAP", {0, 2}}});
  EXPECT_THAT(model.Messages(),
              testing::ElementsAre(testing::Pair(22, testing::HasSubstr("the field Q3"))));
}

TEST(Diem, ChecksNoShearWhereEveryRowAsksForNone) {
  // A P4 of 1 is the block card's other choice: nothing is lost, and nothing is told.
  Model model(std::string(kTwoSections) + "*DEFINE_TABLE_2D\n13\n0.0,15\n" +
              "*DEFINE_CURVE\n15\n0,1\n1,1\n*MAT_ADD_DAMAGE_DIEM\n5,2\n" +
              "0.0,13,,,1.0\n0.0,0.0,0.2\n0.0,13,,,1.0\n0.0,0.0,0.3\n");
  model.Convert();
  const std::vector<Target> cards = model.All("/FAIL/INIEVO");
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_THAT(cards[0], HasValues({{"ISHEAR", 0}, {"NINIEVO", 2}}));
  EXPECT_THAT(model.Messages(), IsEmpty());
}

TEST(Diem, CountsFailedPointsOfSolidsAndShareOfShells) {
  struct Case {
    const char* elements;
    const char* failed_points;
    double points_of_solids;
    double share_of_shells;
    /// Whether NUMFIP is told as not converted.
    bool told = false;
  };
  const Case cases[] = {
      {"*ELEMENT_SOLID\n1,1,1,2,3,4,5,5,5,5\n", "2.7", 2, 0},
      // The thickness that two of five points hold, as many as 30% of the layers asks.
      {"*ELEMENT_SHELL\n1,1,1,2,3,4\n", "-30.0", 0, 0.375},
      {"*ELEMENT_SHELL\n1,1,1,2,3,4\n", "2.0", 0, 0.375},
      // Of solids alone, a percentage of the layers has no place on the card.
      {"*ELEMENT_SOLID\n1,1,1,2,3,4,5,5,5,5\n", "-30.0", 0, 0, true},
  };
  for (const Case& deck : cases) {
    Model model(std::string("*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n") +
                deck.elements + "*PART\na\n1,1,5\n*SECTION_SHELL\n1,2,,5\n1.0\n" +
                "*MAT_ELASTIC\n5,1.0,2.0,0.3\n*MAT_ADD_DAMAGE_DIEM\n5,1,,," + deck.failed_points +
                "\n0.0\n0.0,0.0,0.2\n");
    model.Convert();
    const Target damage = model.Find("/FAIL/INIEVO", 1);
    EXPECT_THAT(damage, HasValues({{"FAILIP", deck.points_of_solids},
                                   {"PTHICKFAIL", deck.share_of_shells}}))
        << deck.failed_points;
    EXPECT_EQ(model.ToldFields(),
              deck.told ? std::vector<std::string>{"NUMFIP"} : std::vector<std::string>{})
        << deck.failed_points;
  }
}

TEST(Diem, SharesNoThicknessOnAPartWithoutPointsThroughIt) {
  // The model has shells, but the damaged material is that of a beam part, whose section counts no
  // points through a thickness: a count of failed points is no share of one.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nshell\n1,1,6\n*PART\nbeam\n2,2,5\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n*ELEMENT_BEAM\n2,2,1,2,3\n*SECTION_SHELL\n1,2,,5\n1.0\n"
      "*SECTION_BEAM\n2,1\n*MAT_ELASTIC\n6,1.0,2.0,0.3\n*MAT_ELASTIC\n5,1.0,2.0,0.3\n"
      "*MAT_ADD_DAMAGE_DIEM\n5,1,,,2.0\n0.0\n0.0,0.0,0.2\n");
  model.Convert();
  const Target damage = model.Find("/FAIL/INIEVO", 1);
  ASSERT_TRUE(damage);
  EXPECT_FALSE(HasValue(damage, "PTHICKFAIL"));
  EXPECT_FALSE(HasValue(damage, "FAILIP"));
}

TEST(Diem, TakesTheParameterThatEachKindOfInitiationReads) {
  // Kinds 1 and 4 read P2, kinds 2 and 3 read P3.
  Model model(
      "*PART\na\n1,0,5\n*MAT_ELASTIC\n5,1.0,2.0,0.3\n"
      "*DEFINE_CURVE\n15\n0,1\n1,1\n*DEFINE_TABLE_2D\n13\n0.0,15\n"
      "*MAT_ADD_DAMAGE_DIEM\n5,4\n"
      "1.0,13,0.1,0.6\n0.0,0.0,0.2\n2.0,13,0.2,0.7\n0.0,0.0,0.2\n"
      "3.0,13,0.3,0.8\n0.0,0.0,0.2\n4.0,13,0.4,0.9\n0.0,0.0,0.2\n");
  model.Convert();
  const std::vector<Target> cards = model.All("/FAIL/INIEVO");
  ASSERT_EQ(cards.size(), 1u);
  ExpectRows(cards[0], {{"INITYPE", {2, 3, 4, 5}}, {"PARAM", {0.1, 0.7, 0.8, 0.4}}});
  // Each of these kinds has its place on the block card: none is told as lost.
  EXPECT_THAT(model.Messages(), IsEmpty());
}

TEST(Diem, WritesNoMoreCriteriaThanTheDeckHolds) {
  // A count far beyond the rows that follow: the reader reports the card, and the conversion
  // neither hangs nor invents rows.
  std::unique_ptr<Model> model;
  const auto convert = [&model] {
    model = std::make_unique<Model>(
        "*PART\na\n1,0,5\n*MAT_ELASTIC\n5,1.0,2.0,0.3\n"
        "*MAT_ADD_DAMAGE_DIEM\n5,100000000\n1.0\n0.0,0.0,0.0,0.2\n");
    model->Convert();
  };
  EXPECT_NONFATAL_FAILURE(convert(), "cannot be read");
  const std::vector<Target> cards = model->All("/FAIL/INIEVO");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_LE(cards[0].Int("NINIEVO"), 1);
}

// Add-ons of no converter are read, left out of the laws of their material, and told once for each
// keyword, at its first card, by the MID or PID that the card gives.
TEST(AddOns, ThatNoConverterTakesAreToldAsNotConverted) {
  const std::pair<const char*, const char*> kCases[] = {
      {"*MAT_ADD_AIRBAG_POROSITY_LEAKAGE", "5,0.1"},
      {"*MAT_ADD_BASIC_INCREMENTAL_FAILURE", "5,,1.0\n0.3"},
      {"*MAT_ADD_CHEM_SHRINKAGE", "1,9"},
      {"*MAT_ADD_COHESIVE", "1,1.0"},
      {"*MAT_ADD_DAMAGE_GISSMO_STOCHASTIC", "5,,1.0\n9,0.1"},
      {"*MAT_ADD_EROSION_OLD", "5,,,,0.3"},
      {"*MAT_ADD_EXTVAR_EXPANSION", "1,9"},
      {"*MAT_ADD_FATIGUE", "5,-1,0,1.0,2.0"},
      {"*MAT_ADD_FATIGUE_EN", "5,1.0,2.0\n3.0,0.3"},
      {"*MAT_ADD_GENERALIZED_DAMAGE", "5,1,1"},
      {"*MAT_ADD_INELASTICITY", "5,1"},
      {"*MAT_ADD_MICRO", "5,1,16"},
      {"*MAT_ADD_PERMEABILITY", "5,1.0"},
      {"*MAT_ADD_PORE_AIR", "5,1e-12,0.1"},
      {"*MAT_ADD_PROPERTY_DEPENDENCE", "5,E,9"},
      {"*MAT_ADD_PROPERTY_DEPENDENCE_FREQ", "5,E,9"},
      {"*MAT_ADD_PROPERTY_DEPENDENCE_TIME", "5,E,9"},
      {"*MAT_ADD_PZELECTRIC", "5,S,8"},
      {"*MAT_ADD_SOC_EXPANSION", "1,9,2.0"},
  };
  for (const auto& [keyword, cards] : kCases) {
    SCOPED_TRACE(keyword);
    Model model(std::string(kTwoSections) + keyword + "\n" + cards + "\n" + keyword + "\n" + cards +
                "\n");
    model.Convert();
    const auto messages = model.Messages();
    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_EQ(messages[0].first, kNotConverted.number);
    // Named by the material or part that its first field gives, not by an id 0 of its own.
    const std::string named = std::string(cards).substr(0, std::string(cards).find(','));
    EXPECT_THAT(messages[0].second,
                testing::StartsWith(std::string(keyword) + " " + named + " is not supported"));
    EXPECT_THAT(model.All("/FAIL"), testing::SizeIs(2));  // the Johnson-Cook cards of the laws
  }
}

TEST(ThermalExpansion, GoesToTheLawOfThePartUnderItsId) {
  Model model(std::string(kTwoSections) +
              "*PART\nc\n3,1,5\n"
              "*MAT_ADD_THERMAL_EXPANSION\n1,9,2.0\n*MAT_ADD_THERMAL_EXPANSION\n2,9,3.0,9,5.0\n"
              "*MAT_ADD_THERMAL_EXPANSION\n3,9,4.0\n");
  model.Convert();
  const std::vector<uint32_t> laws = Laws(model);
  const auto addition = [&](uint32_t law, const char* kind) {
    return model.Find("/MAT", law).Ref(Maybe(kind));
  };
  EXPECT_THAT(addition(laws[0], "SUBGRP_THERM_STRESS"),
              HasValues({{"Fscale_x", 2}, {"Fct_ID_Tx", 9}, {"ID_CARD_EXIST", 1}}));
  EXPECT_THAT(addition(laws[1], "SUBGRP_THERM_STRESS"),
              HasValues({{"Fscale_x", 3}, {"Fscale_y", 5}, {"Fct_ID_Ty", 9}}));
  for (const uint32_t law : laws) EXPECT_EQ(addition(law, "SUBGRP_HEAT_MAT").id(), law);
}

}  // namespace
}  // namespace quarion::sdiD2Q
