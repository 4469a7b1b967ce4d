#include "convert/kit/conversion_kit.hpp"
#include "convert/materials/material_fixtures.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using test::Shells;
using test::Solids;

// A table's values are offset, then scaled, by its own factors; a scale of 0 counts as 1. Rates
// of 0 and 1 become 1 and 3 here, and 0.5 and 1.5 in the table without a scale.
constexpr char kTables[] =
    "*DEFINE_TABLE_2D\n60,2.0,0.5\n0.0,61\n1.0,62\n"
    "*DEFINE_TABLE\n63,0.0,0.5\n0.0\n1.0\n"
    "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n*DEFINE_CURVE\n62\n0.0,110.0\n1.0,210.0\n";

TEST(RateTables, EveryLawTakesTheRatesOfItsTableWithTheTablesFactors) {
  struct Case {
    std::string cards;
    const char* rates;
    std::vector<double> expected;
  };
  const Case cases[] = {
      // From rate 0, which the scaled rates no longer start at, to twice the last.
      {Shells({5}) + "*MAT_036\n5,2.8e-9,71000.0,0.34,3.0\n6.0,0.9,1.1,1.2,60\n\n\n\n\n",
       "EPS_i",
       {0, 1, 3, 6}},
      {Solids({5}) + "*MAT_057\n5,4e-11,0.6,60\n", "eps_dot", {1, 3}},
      {Solids({5}) + "*MAT_057\n5,4e-11,0.6,63\n", "eps_dot", {0.5, 1.5}},
      // Held beyond ten times the last rate.
      {Solids({5}) + "*MAT_181\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,60\n", "EPSI_LI", {1, 3, 30}},
      {Solids({5}) + "*MAT_183\n5,1e-9,2.0\n50.0,10.0,2.0,60\n0\n", "EPSI_LI", {1, 3, 30}},
  };
  for (const Case& c : cases) {
    Model model(c.cards + kTables);
    model.Convert();
    const Target law = model.Find("/MAT", 5);
    ASSERT_TRUE(law) << c.cards;
    EXPECT_EQ(law.Reals(c.rates), c.expected) << c.cards;
  }
}

// A curve that a table names and the deck lacks is told at the table and has no row: no law names
// it, and the rates stay with their curves. A table whose curves are all missing leaves the law
// without hardening, which its material tells.
TEST(RateTables, ACurveThatTheDeckLacksHasNoRowInAnyLaw) {
  const char* laws[] = {
      "*MAT_024\n5,7.85e-6,210.0,0.3,0.3\n0,0,70\n",
      "*MAT_057\n5,4e-11,0.6,70\n",
      "*MAT_181\n5,1e-9,10.0,0.1\n10.0,1.0,1.0,70\n",
  };
  for (const char* law : laws) {
    const std::string cards = std::string(law) +
                              "*DEFINE_TABLE_2D\n70\n0.0,998\n1.0,61\n2.0,997\n"
                              "*DEFINE_CURVE\n61\n0.0,100.0\n1.0,200.0\n";
    Model model((std::string(law).starts_with("*MAT_024") ? Shells({5}) : Solids({5})) + cards);
    model.Convert();
    const Target made = model.Find("/MAT", 5);
    ASSERT_TRUE(made) << law;
    for (const char* field : {"func_ID", "fct_ID", "fct_idL", "fct_IDL", "FunctionIds"}) {
      for (const uint32_t id : made.Ids(Maybe(field))) EXPECT_EQ(id, 61u) << law << field;
    }
    EXPECT_THAT(model.Find("/TABLE", 70).Ids("fct_ID"), testing::ElementsAre(61)) << law;
    EXPECT_THAT(model.MessageNumbers(), testing::Contains(185)) << law;
  }
  Model model(Shells({5}) + "*MAT_024\n5,7.85e-6,210.0,0.3,0.3\n0,0,70\n"
              "*DEFINE_TABLE_2D\n70\n0.0,998\n1.0,997\n");
  model.Convert();
  EXPECT_TRUE(model.Find("/TABLE", 70).Ids(Maybe("fct_ID")).empty());
  EXPECT_THAT(model.MessageNumbers(), testing::ElementsAre(185, 185, 4));
}

}  // namespace
}  // namespace quarion::sdiD2Q
