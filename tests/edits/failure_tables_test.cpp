/*
 * Checks the conversion of a /FAIL/TAB1 card whose functions of strain rate stand on the card
 * itself into a new card that points to a new /TABLE/1. BuildCard writes the deck, builds the
 * model and walks to the card. Convert takes no card id, so it depends on that walk having been
 * made first. The tests then look up the new entities by id and compare them with the source,
 * which stays in the model.
 */
#include <gmock/gmock.h>

#include <vector>

#include "edits/edits_fixture.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

struct Rate {
  int function;
  double scale;
  double rate;
};

class FailureTables : public EditsFixture {
 protected:
  /// A failure card 17 of material 4 with its functions of strain rate on the card.
  void BuildCard(const std::vector<Rate>& rates, bool in_include = false) {
    std::string deck =
        "/MAT/LAW1/4\nsteel\n              7.8e-6\n                 210.                 0.3\n" +
        Printf("/FAIL/TAB1/4\n%10d%10d%20g%10d%10zu\n", 1, 2, 0.5, 1, rates.size()) +
        Printf("%20g%20g%20g%20g\n", 0.9, 2.5, 1.5, 0.7) + Printf("%10d%10d\n", 0, 0) +
        Printf("%10d%10d%20g%20g%20g\n", 31, 32, 1.25, 3.5, 0.75);
    for (const Rate& rate : rates) {
      // The empty string fills ten columns that the card leaves blank between the function and its
      // scale.
      deck += Printf("%10d%10s%20g%20g\n", rate.function, "", rate.scale, rate.rate);
    }
    // The id of the failure card stands on its last line, after the functions.
    deck += "        17\n";
    if (in_include) {
      // The include must be on disk before Build reads the deck that names it. Both go into the
      // same scratch directory, so the bare file name is enough.
      directory_.Write("failure.inc", deck);
      deck = "#include failure.inc\n";
    }
    Build(deck);
    Walk("/FAIL/TAB1");
  }
  static void Convert(int& table_counter, int& second_counter, int offset = 0) {
    CPP_CONVERT_FAIL_TAB(&table_counter, &second_counter, &offset);
  }
  // The order of rate and scale is the reverse of that in Rate: the card line {7, 1.5, 0.01} is
  // expected as Row{7, 0.01, 1.5}.
  struct Row {
    uint32_t function;
    double rate;
    double scale;
    bool operator==(const Row&) const = default;
  };
  static std::vector<Row> Rows(const sdi::EntityRead& table) {
    const std::vector<uint32_t> functions = table.Get<sdiValueEntityList>("tableentityarray").ids;
    const sdiDoubleList rates = table.Get<sdiDoubleList>("A");
    const sdiDoubleList scales = table.Get<sdiDoubleList>("Fscale_array");
    std::vector<Row> rows;
    // Stopping at the shortest of the three lists keeps the reads in range. A list that is too
    // short then fails the test by its number of rows.
    for (size_t row = 0; row < functions.size() && row < rates.size() && row < scales.size();
         ++row) {
      rows.push_back({functions[row], rates[row], scales[row]});
    }
    return rows;
  }
};

TEST_F(FailureTables, MoveTheRateFunctionsIntoATableOfOrderTwo) {
  BuildCard({{7, 1.5, 0.01}, {8, 2.5, 0.1}, {9, 3.5, 1.0}});
  int table_counter = 40, second_counter = 3;
  Convert(table_counter, second_counter);
  // The counter holds the last id used, so 40 gives table 41 and is left at 41.
  EXPECT_EQ(table_counter, 41);
  // This counter moves on by one as well, but the new card is numbered 18, after card 17, and not
  // 4.
  EXPECT_EQ(second_counter, 4);

  const sdi::EntityRead table = Find("/TABLE/1", 41);
  ASSERT_TRUE(table.IsValid());
  EXPECT_EQ(table.Get<int>("ORDER"), 2);
  EXPECT_EQ(table.Get<int>("curverows"), 3);
  EXPECT_THAT(Rows(table), ElementsAre(Row{7, 0.01, 1.5}, Row{8, 0.1, 2.5}, Row{9, 1.0, 3.5}));

  const sdi::EntityRead card = Find("/FAIL/TAB1", 18);  // the next free failure id
  ASSERT_TRUE(card.IsValid());
  EXPECT_EQ(card.Get<sdiValueEntity>("mat_id").id, 4u);
  EXPECT_TRUE(card.Get<bool>("ID_CARD_EXIST"));  // so that its own id is written
  EXPECT_EQ(card.Get<sdiValueEntity>("table1_ID").id, 41u);
  EXPECT_EQ(card.Get<sdiValueEntity>("fct_IDel").id, 31u);
  EXPECT_EQ(card.Get<sdiValueEntity>("fct_IDt").id, 32u);
  EXPECT_EQ(card.Get<int>("Ifail_sh"), 1);
  EXPECT_EQ(card.Get<int>("Ifail_so"), 2);
  EXPECT_EQ(card.Get<int>("Ixfem"), 1);
  const std::vector<double> reals = {card.Get<double>("P_thickfail"), card.Get<double>("Dcrit"),
                                     card.Get<double>("D"),           card.Get<double>("n"),
                                     card.Get<double>("Dadv"),        card.Get<double>("Xscale1"),
                                     card.Get<double>("Xscale2"),     card.Get<double>("Fscale_el"),
                                     card.Get<double>("EI_ref"),      card.Get<double>("FscaleT")};
  // The two values of 1.0 for Xscale1 and Xscale2 are not on the source card. The other eight are
  // its values, carried over unchanged.
  EXPECT_THAT(reals, ElementsAreArray({0.5, 0.9, 2.5, 1.5, 0.7, 1.0, 1.0, 1.25, 3.5, 0.75}));
  EXPECT_EQ(card.Get<int>("N_rate"), 0);  // the functions have moved to the table
  // The source card stays as it was.
  EXPECT_EQ(Find("/FAIL/TAB1", 17).Get<int>("N_rate"), 3);
}

TEST_F(FailureTables, ASingleRateGivesTwoRowsAHairApart) {
  BuildCard({{7, 1.5, 0.01}});
  // The counter includes the offset of 1000, so the table gets the id 1040 - 1000 + 1 = 41.
  int table_counter = 1040, second_counter = 0;
  Convert(table_counter, second_counter, 1000);
  const sdi::EntityRead table = Find("/TABLE/1", 41);
  EXPECT_EQ(table.Get<int>("curverows"), 2);
  // The second row repeats the function and scale at a rate of 0.01001, so that a table of order
  // two has two rates. Rows compare exactly, hence the sum is spelled out as it is computed.
  EXPECT_THAT(Rows(table), ElementsAre(Row{7, 0.01, 1.5}, Row{7, 0.01 + 1e-05, 1.5}));
}

TEST_F(FailureTables, LandInTheIncludeOfTheirSource) {
  BuildCard({{7, 1.5, 0.01}, {8, 2.5, 0.1}}, true);
  int table_counter = 0, second_counter = 0;
  Convert(table_counter, second_counter);
  const uint32_t include_id = Find("/FAIL/TAB1", 17).GetIncludeId();
  // Without this check the two comparisons below would also hold if every entity were in the main
  // deck, with include id 0.
  EXPECT_NE(include_id, 0u);
  EXPECT_EQ(Find("/FAIL/TAB1", 18).GetIncludeId(), include_id);
  EXPECT_EQ(Find("/TABLE/1", 1).GetIncludeId(), include_id);
}

TEST_F(FailureTables, AnEncipheredCardGivesEncipheredEntities) {
  BuildCard({{7, 1.5, 0.01}, {8, 2.5, 0.1}});
  // The mark has to be on the source card before the conversion, and Find gives read access only,
  // hence the cast.
  const_cast<NOXPreObject*>(Find("/FAIL/TAB1", 17).GetInstance())->SetCryptedContent("secret");
  int table_counter = 0, second_counter = 0;
  Convert(table_counter, second_counter);
  for (const auto& [keyword, id] : {std::pair("/FAIL/TAB1", 18), std::pair("/TABLE/1", 1)}) {
    const NOXPreObject* instance = Find(keyword, id).GetInstance();
    ASSERT_NE(instance, nullptr) << keyword;
    // The new entities bear the plain mark "true", not a copy of the content set on the source.
    EXPECT_EQ(instance->GetCryptedContent(), "true") << keyword;
  }
}

}  // namespace
}  // namespace quarion::test
