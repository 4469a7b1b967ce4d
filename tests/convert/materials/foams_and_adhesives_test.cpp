/*
 * Converts small decks with one solid part and one material, then checks the law block that comes
 * out and the messages told. The first test covers a crushable foam under both of its keywords.
 * The adhesive tests share a deck builder whose three flags the caller chooses, so that one deck
 * serves the full mapping and the flag codes alike.
 */
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::IsEmpty;

// Part 1 takes section 1 and material 5, so a material card appended to this must have the id 5.
constexpr char kSolid[] = "*PART\np\n1,1,5\n*SECTION_SOLID\n1\n";

TEST(DeshpandeFleckFoam, IsLaw115WithItsFailureLimits) {
  for (const char* keyword : {"*MAT_DESHPANDE_FLECK_FOAM", "*MAT_154"}) {
    Model model(std::string(kSolid) + keyword +
                "\n5,2.7e-10,5000.0,0.05,2.1,4.0\n"
                "0.6,3.5,1.2,2.2,1.0,0.3,12.0,4\n");
    model.Convert();
    const Target law = model.Find("/MAT", 5);
    EXPECT_EQ(law.keyword(), "/MAT/LAW115") << keyword;
    EXPECT_THAT(law, HasValues({{"RHO_I", 2.7e-10},
                                {"E", 5000},
                                {"nu", 0.05},
                                {"ALPHA", 2.1},
                                {"GAMMA", 4},
                                {"EPSD", 0.6},
                                {"ALPHA2", 3.5},
                                {"BETA", 1.2},
                                {"SIGP", 2.2},
                                {"EPSVP_F", 0.3},
                                {"SIGP_F", 12}}))
        << keyword;
    // The law deletes by its own rule, not after NUM failed points.
    EXPECT_THAT(model.Messages(),
                testing::ElementsAre(testing::Pair(22, testing::HasSubstr("the field NUM"))));
  }
}

// The flags are spliced in after the fourth field, so an empty string leaves them blank. Curve 70
// stands in the deck for the card to refer to.
std::string Adhesive(const std::string& flags) {
  return std::string(kSolid) +
         "*DEFINE_CURVE\n70\n0.0,20.0\n1.0,30.0\n"
         "*MAT_TOUGHENED_ADHESIVE_POLYMER\n5,1.2e-9,2500.0,0.35," +
         flags +
         "\n70,200.0,11.0,12.0,13.0,0.14,15.0,16.0\n"
         "0.21,0.22,0.23,0.24,0.25,2.6,,0.0\n"
         "0,,0.31,0.32,0.33,0.34,0.35,0.36\n";
}

TEST(ToughenedAdhesivePolymer, IsLaw120UnderItsNewNames) {
  Model model(Adhesive("2,2,2"));
  model.Convert();
  const Target law = model.Find("/MAT", 5);
  EXPECT_EQ(law.keyword(), "/MAT/LAW120");
  // Flags of 2 become Iform 2 but Itrx and Idam 1, while blank ones give 1, 2 and 2: the codes are
  // not the deck's own numbers.
  EXPECT_THAT(law, HasValues({{"MAT_RHO", 1.2e-9}, {"E", 2500},   {"nu", 0.35},     {"Iform", 2},
                              {"Itrx", 1},         {"Idam", 1},   {"Table_Id", 70}, {"T0", 200},
                              {"Q", 11},           {"Beta", 12},  {"H", 13},        {"C", 0.14},
                              {"EPSD0", 15},       {"EPSDF", 16}, {"AF1", 0.21},    {"AF2", 0.22},
                              {"AH1", 0.23},       {"AH2", 0.24}, {"AS", 0.25},     {"EXP_N", 2.6},
                              {"D1F", 0.31},       {"D2F", 0.32}, {"Dtrx", 0.33},   {"Djc", 0.34},
                              {"D1C", 0.35},       {"D2C", 0.36}}));
  // Table_Id names the deck's curve 70 itself, so no table is made from it.
  EXPECT_THAT(model.All("/TABLE"), IsEmpty());
}

TEST(ToughenedAdhesivePolymer, CodesOnlyTheFlagValuesThatTheLawKnows) {
  // Blank flags are 0; 1 has no code and leaves the law's default.
  const std::pair<const char*, std::map<std::string, double>> cases[] = {
      {"", {{"Iform", 1}, {"Itrx", 2}, {"Idam", 2}}},
      {"1,1,1", {{"Iform", 0}, {"Itrx", 0}, {"Idam", 0}}},
  };
  for (const auto& [flags, codes] : cases) {
    Model model(Adhesive(flags));
    model.Convert();
    EXPECT_THAT(model.Find("/MAT/LAW120", 5), HasValues(codes)) << flags;
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
