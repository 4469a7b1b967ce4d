/*
 * Checks the pattern engine from a single search up to repeated replacement. Marked turns a search
 * result into text with the match in angle brackets, so that tables of cases can pin the position,
 * the limits and the refusal of bad patterns. The replacement tests hold ReplaceAll against a loop
 * over ReplaceFirst, and then cover rules whose replacement makes new matches.
 */
#include "expr/regex/regex_pattern.hpp"

#include <gtest/gtest.h>

#include <random>

namespace quarion {
namespace {

std::string Marked(std::string_view pattern, std::string text, std::size_t start = 0,
                   std::size_t end = RegexPattern::kNoLimit) {
  const auto match = RegexPattern(pattern).Search(text, start, end);
  if (!match) return "none";
  // The closing mark goes in first, because an insertion at the match's start would move its end.
  // For "a|ab" in "ab" the match has position 0 and length 1, so the text becomes "a>b" and then
  // "<a>b".
  return text.insert(match->position + match->length, ">").insert(match->position, "<");
}

TEST(RegexPattern, FindsTheLeftmostMatchOfTheFirstAlternative) {
  const char* cases[][3] = {
      {"a|ab", "ab", "<a>b"},
      {"ab|a", "ab", "<ab>"},
      {"x*", "yx", "<>yx"},
      {"abc*", "abccc", "<abccc>"},
      {"(ab)+c?", "xababd", "x<abab>d"},
      {"a.*b", "a1b2b3", "<a1b2b>3"},
      {"[]a]+", "x]a", "x<]a>"},
      {"[a-]+", "b-a", "b<-a>"},
      {"[^0-9\\]", "1\\x", "1\\<x>"},
      {"$", "a\nb", "a\nb<>"},
      {"^b", "ab", "none"},
      {"\\.\\d", "a.d", "a<.d>"},
      {"(a|b|)c", "c", "<c>"},
      {"a{2}", "aa{2}", "a<a{2}>"},
  };
  for (const auto& [pattern, text, marked] : cases)
    EXPECT_EQ(Marked(pattern, text), marked) << pattern;
  // A search from 1 lets ^ match there, although the same pattern and text give no match from 0.
  EXPECT_EQ(Marked("^b", "ab", 1), "a<b>");
  EXPECT_EQ(Marked("b", "aab", 0, 2), "none");
  EXPECT_EQ(Marked("ab", "aab", 0, 2), "a<ab>");
}

TEST(RegexPattern, AnInvalidPatternNeverMatches) {
  for (const char* pattern : {"*a", "a|+", "(a*)*", "^*", "a*?", "(a", "a)", "a\\", "[a", "a|[z-a]",
                              "((((((((((a))))))))))"}) {
    EXPECT_EQ(Marked(pattern, "a"), "none") << pattern;
  }
}

TEST(RegexPattern, NeitherExplodesNorOverflowsTheStack) {
  // With no b to find, a backtracking matcher would try every way to split the run of a's between
  // the two plus signs.
  EXPECT_FALSE(RegexPattern("(a+)+b").Search(std::string(5000, 'a')));
  EXPECT_EQ(RegexPattern("(a|b)*").Search(std::string(500'000, 'b'))->length, 500'000u);
}

TEST(RegexPattern, ReplaceAllEqualsReplacingTheFirstAgainAndAgain) {
  const std::pair<const char*, const char*> rules[] = {
      {"aa", "a"}, {"ab", "ba"}, {"^a", ""},       {"ab*c", "b"},
      {"b$", ""},  {"c", "aba"}, {"a(b|c)a", "c"},
  };
  std::mt19937 random(3);
  for (const auto& [text_of_pattern, replacement] : rules) {
    const RegexPattern pattern(text_of_pattern);
    for (int round = 0; round < 100; ++round) {
      std::string text(random() % 25, ' ');
      for (char& c : text) c = "abc"[random() % 3];
      // The model answer replaces the first match until none is left, so a rule belongs in this
      // table only if that loop ends for it.
      std::string expected = text;
      while (auto next = pattern.ReplaceFirst(expected, replacement)) expected = *next;
      ASSERT_EQ(pattern.ReplaceAll(text, replacement), expected) << text_of_pattern << ' ' << text;
    }
  }
}

TEST(RegexPattern, ReplaceAllAlwaysEnds) {
  // Text that a replacement puts in is not searched again here: each a of "banana" is doubled
  // once, and "abbaab" keeps the new "ab" pairs.
  EXPECT_EQ(RegexPattern("a").ReplaceAll("banana", "aa"), "baanaanaa");
  EXPECT_EQ(RegexPattern("x*").ReplaceAll("ab", "-"), "-a-b-");
  EXPECT_EQ(RegexPattern("ab").ReplaceAll("aabb", "bbaa"), "abbaab");
}

}  // namespace
}  // namespace quarion
