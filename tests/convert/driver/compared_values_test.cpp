#include "convert/driver/compared_values.hpp"

#include <gtest/gtest.h>

namespace quarion::test {
namespace {

using Values = std::map<std::string, std::set<double>, std::less<>>;

// The sweep sets each value that a converter compares a field against: a comparison missed is a
// branch that no setting takes, and one misread sets a value that no converter tests.
TEST(ComparedValues, AreReadFromComparisonsLocalsAndCases) {
  struct Case {
    std::string_view source;
    Values values;
  };
  const Case cases[] = {
      {R"(if (card.Int("AOPT") == 2) {})", {{"AOPT", {2}}}},
      // A bound gives the value beyond it too.
      {R"(if (law.Real("FAIL") < 0) {})", {{"FAIL", {-1, 0}}}},
      {R"(if (card.Id("LCID") > 0) {})", {{"LCID", {0, 1}}}},
      {R"(const int form = card.Int("ELFORM");
          if (form == 9 || form >= 24) {})",
       {{"ELFORM", {9, 23, 24}}}},
      {R"(if (const double crushing = foam.Real("VCR"); crushing != 0 && crushing != 1) {})",
       {{"VCR", {0, 1}}}},
      {R"(const int kind = card.Int("STYP");
          switch (kind) {
            case 1: break;
            case -2: { break; }
          }
          if (other == 7) {})",
       {{"STYP", {-2, 1}}}},
      {R"(switch (context.section.Int("LSD_ELFORM")) {
            case 0:  // blank
            case 5:
              return 15;
            default:
              return 14;
          })",
       {{"LSD_ELFORM", {0, 5}}}},
      // A field that the form's card may lack, read through Maybe().
      {R"(const int sidr = curve.Int(Maybe("SIDR"));
          if (sidr == 0) return; if (card.Real(Maybe("VMAX")) > 0) {})",
       {{"SIDR", {0}}, {"VMAX", {0, 1}}}},
      // A local that holds the field through a call.
      {R"(const int shape = TruncateToInt(section.Real("LSD_CST"));
          if (shape == 1) {} else if (shape == 2) {})",
       {{"LSD_CST", {1, 2}}}},
      // Neither a shift, nor a read that is not compared, nor a local's namesake in a longer word.
      {R"(out << card.Int("N") << 1; const int n = card.Int("M"); f(n_max == 3);)", {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.source);
    Values values;
    ReadComparedValues(each.source, values);
    EXPECT_EQ(values, each.values);
  }
}

using Words = std::map<std::string, std::set<std::string>, std::less<>>;

// The sweep sets each word that a converter compares a text field against, as it does numbers.
TEST(ComparedWords, AreReadFromComparisonsLocalsAndContains) {
  struct Case {
    std::string_view source;
    Words words;
  };
  const Case cases[] = {
      {R"(if (card.Text("DIR") == "Y") {} if (card.Text(Maybe("KIND")) != "SOLID") {})",
       {{"DIR", {"Y"}}, {"KIND", {"SOLID"}}}},
      // In a row of a list, and through a local, wrapped or not.
      {R"(const std::string option(Trim(step.card.Text(At("OPTION", step.row))));
          if (option == "POINT") {} else if (option != "SCALE") {})",
       {{"OPTION", {"POINT", "SCALE"}}}},
      {R"(const std::string axis = system.Text("DIR");
          if (axis == "Y") return; return axis == "Z" ? a : b;)",
       {{"DIR", {"Y", "Z"}}}},
      {R"(if (Contains(card.Text(At("PTYPE", row)), "PSET")) {}
          const std::string kind = card.Text("STYP"); if (Contains(kind, "PART")) {})",
       {{"PTYPE", {"PSET"}}, {"STYP", {"PART"}}}},
      // Neither a blank test, nor a read that is not compared, nor a field named by a variable.
      {R"(if (card.Text("FILE").empty()) {} f(card.Text("T")); g(card.Text(At(kind, 0)) == "X");
          const std::string word = card.Text("W"); if (words == "Q") {})",
       {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.source);
    Words words;
    ReadComparedWords(each.source, words);
    EXPECT_EQ(words, each.words);
  }
}

// The comparisons as written, by which a value is told to take a way that another does not.
TEST(ComparedValues, KeepTheirComparisonsAsWritten) {
  Values values;
  Comparisons comparisons;
  ReadComparisons(R"(if (law.Real("SIGY") > 0) {} if (law.Real("PC") <= -1.5) {})", values,
                  comparisons);
  EXPECT_EQ(comparisons, (Comparisons{{"PC", {{"<=", -1.5}}}, {"SIGY", {{">", 0}}}}));
  // Beside a positive sample, 0 takes the other way of SIGY > 0 and 1 the same.
  EXPECT_NE(Holds(">", 0, 0), Holds(">", 0.75, 0));
  EXPECT_EQ(Holds(">", 1, 0), Holds(">", 0.75, 0));
  EXPECT_TRUE(Holds("<=", -1.5, -1.5));
  EXPECT_FALSE(Holds("<", -1.5, -1.5));
  EXPECT_TRUE(Holds(">=", 2, 2));
  EXPECT_TRUE(Holds("!=", 1, 2));
}

// The sources are found and read: the solid formulations that the properties tell apart.
TEST(ComparedValues, HoldThoseOfTheConverters) {
  const Values& values = ComparedValues();
  ASSERT_TRUE(values.contains("LSD_ELFORM"));
  EXPECT_TRUE(values.at("LSD_ELFORM").contains(13));
  // The axis that a system of nodes runs along.
  ASSERT_TRUE(ComparedWords().contains("DIR"));
  EXPECT_TRUE(ComparedWords().at("DIR").contains("Z"));
}

}  // namespace
}  // namespace quarion::test
