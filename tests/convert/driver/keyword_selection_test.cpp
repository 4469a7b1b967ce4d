#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "convert/contacts/interfaces.hpp"
#include "convert/contacts/passes.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/driver/converted_keywords.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "convert/outputs/passes.hpp"
#include "convert/sets/passes.hpp"
#include "convert/walls/passes.hpp"
#include "support/project_paths.hpp"

namespace quarion::sdiD2Q {
namespace {

std::string_view ContactRuleName(ContactRule rule) {
  switch (rule) {
    case ContactRule::kNone:
      return {};
    case ContactRule::kSliding:
      return "sliding /INTER/TYPE25";
    case ContactRule::kAirbag:
      return "airbag /INTER/TYPE25";
    case ContactRule::kTied:
      return "tied /INTER/TYPE2";
    case ContactRule::kNodes:
      return "nodes /INTER/TYPE25";
    case ContactRule::kTiedSurfaces:
      return "tied surfaces /INTER/TYPE2";
  }
  return {};
}

/// What the rules that select keywords by name make of one keyword: "-" when none takes it, and
/// every rule that does when several do.
std::string Becomes(std::string_view keyword) {
  std::vector<std::string> made;
  if (keyword.starts_with("*CONTACT")) {
    if (const std::string_view rule = ContactRuleName(MatchContactRule(keyword)); !rule.empty())
      made.emplace_back(rule);
  }
  if (const std::string_view joint = JointKindOf(keyword); !joint.empty())
    made.push_back("/SPRING of " + std::string(joint));
  if (const std::string_view wall = PlanarWallKeyword(keyword); !wall.empty())
    made.emplace_back(wall);
  if (const std::string_view wall = GeometricWallKeyword(keyword); !wall.empty())
    made.emplace_back(wall);
  if (IsRigidMaterial(keyword)) made.emplace_back("/RBODY of each part");
  if (IsConvertedParticleAirbag(keyword)) made.emplace_back("/MONVOL/FVMBAG2/");
  if (keyword.starts_with("*SET_")) {
    if (const std::string_view kind = SetKindOf(keyword); !kind.empty())
      made.push_back("/SET/GENERAL of " + std::string(kind));
  }
  if (const std::string_view kind = HistoryKindOf(keyword); !kind.empty())
    made.push_back("/TH of " + std::string(kind));
  for (const KeywordForm* form : forms::kAll) {
    if (form->Takes(keyword)) made.emplace_back(form->becomes);
  }
  if (made.empty()) return "-";
  std::string text = made[0];
  for (size_t i = 1; i < made.size(); ++i) text += " + " + made[i];
  return text;
}

/// Keyword and what it becomes, a line each, split at a tab.
std::map<std::string, std::string> ReadTable(const std::string& text) {
  std::map<std::string, std::string> table;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    if (line.empty() || line.front() == '#' || tab == std::string::npos) continue;
    table[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return table;
}

/// Every keyword that the bundled tree reads.
std::vector<std::string> ReadableKeywords() {
  const std::string hierarchy =
      test::ReadFile(test::SourcePath("data/config/CFG/Keyword971/data_hierarchy.cfg"));
  std::vector<std::string> names;
  const std::regex list(R"(USER_NAMES=\(([^)]*)\))"), name(R"([A-Z0-9_\-]+)");
  for (std::sregex_iterator each(hierarchy.begin(), hierarchy.end(), list), end; each != end;
       ++each) {
    const std::string names_text = (*each)[1];
    for (std::sregex_iterator word(names_text.begin(), names_text.end(), name); word != end;
         ++word) {
      names.push_back("*" + word->str());
    }
  }
  return names;
}

// The table holds the real keyword names of the families whose passes select by name, and every
// readable keyword that a rule takes. A rule that takes a keyword of another meaning, or a new
// readable keyword that a rule would take unasked, fails here.
TEST(KeywordSelection, EachRuleTakesExactlyTheKeywordsOfTheTable) {
  const std::map<std::string, std::string> table =
      ReadTable(test::ReadFile(test::SourcePath("tests/convert/driver/keyword_selection.tsv")));
  ASSERT_FALSE(table.empty());
  std::map<std::string, std::string> names = table;
  for (const std::string& readable : ReadableKeywords()) names.emplace(readable, "-");
  std::string wrong;
  for (const auto& [keyword, expected] : names) {
    const std::string actual = Becomes(keyword);
    if (actual != expected) wrong += keyword + "\t" + actual + "  (table: " + expected + ")\n";
  }
  EXPECT_EQ(wrong, "");
}

// A keyword that a rule above takes is on the list of converted keywords, which the driver, the
// leftover report and the sensitivity check read.
TEST(KeywordSelection, EveryKeywordThatARuleTakesHasItsPass) {
  std::string wrong;
  for (const std::string& keyword : ReadableKeywords()) {
    if (Becomes(keyword) != "-" && PassOf(keyword).empty()) wrong += keyword + "\n";
  }
  EXPECT_EQ(wrong, "");
}

// Sets that give a value with each member, and smoothing lists, are read and not converted.
TEST(KeywordSelection, SetFormsWithoutAConverterAreNotOnTheList) {
  for (const std::string_view keyword :
       {"*SET_NODE_COLUMN", "*SET_NODE_COLUMN_COLLECT", "*SET_PART_COLUMN_COLLECT",
        "*SET_SHELL_COLUMN", "*SET_NODE_LIST_SMOOTH", "*SET_NODE_LIST_SMOOTH_COLLECT"})
    EXPECT_EQ(PassOf(keyword), "") << keyword;
  EXPECT_EQ(PassOf("*SET_NODE_LIST_COLLECT"), "sets");
}

TEST(KeywordSelection, FormsTakeTheirOptionsInAnyOrderAndNothingElse) {
  constexpr std::string_view kWall[] = {"FINITE", "FORCES"};
  struct Case {
    std::string_view keyword;
    bool taken;
  };
  const Case cases[] = {
      {"*RIGIDWALL_PLANAR", true},
      {"*RIGIDWALL_PLANAR_FINITE_FORCES", true},
      {"*RIGIDWALL_PLANAR_FORCES_FINITE_ID", true},
      {"*RIGIDWALL_PLANAR_MPP_TITLE", true},
      {"*RIGIDWALL_PLANARX", false},
      {"*RIGIDWALL_PLANAR_MOVING", false},
      {"*RIGIDWALL_PLANAR__FINITE", false},
      {"*RIGIDWALL_GEOMETRIC", false},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(IsFormOf(each.keyword, "*RIGIDWALL_PLANAR", kWall), each.taken) << each.keyword;
  }
  EXPECT_TRUE(HasKeywordWord("*CONTACT_AUTOMATIC_SINGLE_SURFACE_TIED", "TIED"));
  EXPECT_FALSE(HasKeywordWord("*CONTACT_AUTOMATIC_SINGLE_SURFACE_TIEBREAK", "TIED"));
}

}  // namespace
}  // namespace quarion::sdiD2Q
