// docs/keywords.md names, beside each keyword, the pass that converts it, from the same list of
// converted keywords that the driver and the sensitivity check read: a converter is named in that
// list alone, and the page follows it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "convert/driver/converted_keywords.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "sdi/dyna/dyna_view.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The pass that each row of the page names, by the row's keyword with `*`.
std::map<std::string, std::string> PassesOfThePage(const std::string& page) {
  std::map<std::string, std::string> passes;
  const std::regex row(R"(^\| `([^`]+)` \| ([^|]*[^ |]) \| )");
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (std::regex_search(line, found, row)) passes["*" + found[1].str()] = found[2];
  }
  return passes;
}

// QUARION_LIST_CONVERTED_KEYWORDS=FILE writes each converted keyword of the tree with its pass, a
// line each, for docs/keyword_table.py to write the page from.
TEST(KeywordTable, NamesThePassThatConvertsEachKeyword) {
  const test::Model configuration("*DEFINE_CURVE\n1\n0,0\n");  // loads the tree
  const test::ScratchDirectory directory;
  const auto tree = sdi::BuildDynaModelView(directory.Write("empty.k", "*KEYWORD\n*END\n"));
  ASSERT_TRUE(tree->model().kernel);
  if (const char* path = std::getenv("QUARION_LIST_CONVERTED_KEYWORDS")) {
    std::ofstream list(path);
    for (const std::string& keyword : ConvertedKeywordNames(*tree->model().kernel))
      list << keyword << '\t' << PassOf(keyword) << '\n';
  }
  const std::map<std::string, std::string> page =
      PassesOfThePage(test::ReadFile(test::SourcePath("docs/keywords.md")));
  ASSERT_GT(page.size(), 1000u);
  std::string wrong;
  for (const auto& [keyword, named] : page) {
    const std::string_view pass = PassOf(keyword);
    const std::string listed = pass.empty() ? "-" : std::string(pass);
    if (named != listed)
      wrong += keyword + ": the page names " + named + ", the list " + listed + "\n";
  }
  EXPECT_EQ(wrong, "") << "run docs/keyword_table.py";
}

}  // namespace
}  // namespace quarion::sdiD2Q
