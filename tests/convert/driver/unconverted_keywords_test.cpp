#include <fstream>
#include <set>
#include <sstream>

#include "convert/kit/conversion_kit.hpp"
#include "support/project_paths.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::IsEmpty;

/// The keywords that the tree reads and no converter takes, as the reader's table lists them.
std::set<std::string> UnconvertedKeywords() {
  std::ifstream table(test::SourcePath("tests/reader/dyna/unconverted_keywords.txt"));
  std::set<std::string> keywords;
  for (std::string line; std::getline(table, line);)
    if (line.starts_with('*')) keywords.insert(line.substr(0, line.find(' ')));
  return keywords;
}

/// The keywords of the mapping report's sources: each begins the line above "is mapped to".
std::set<std::string> MappedSources(const std::string& report) {
  std::set<std::string> sources;
  std::istringstream lines(report);
  std::string previous;
  for (std::string line; std::getline(lines, line); previous = line)
    if (line.ends_with("is mapped to")) sources.insert(previous.substr(0, previous.find(' ')));
  return sources;
}

// Every pass leaves them alone, without reading a name that their descriptors lack, and a walk of
// their family finds each, so that the report of what was not converted can tell them all.
TEST(UnconvertedKeywords, AreLeftAloneByEveryPass) {
  const std::set<std::string> keywords = UnconvertedKeywords();
  ASSERT_THAT(keywords, testing::Not(IsEmpty()));
  std::string cards;
  // Two blank cards, for the keywords that require a second: whatever the keyword's layout, they
  // leave every field at its default.
  for (const std::string& keyword : keywords) cards += keyword + "\n\n\n";
  Model model(cards);
  model.Convert();
  std::vector<std::string> unseen, consumed;
  for (const std::string& keyword : keywords) {
    const auto found = model.conversion().SourcesOfFamily(keyword);
    if (std::ranges::none_of(found, [&](const Source& card) { return card.keyword() == keyword; }))
      unseen.push_back(keyword);
  }
  for (const std::string& source : MappedSources(model.Report()))
    if (keywords.contains(source)) consumed.push_back(source);
  EXPECT_THAT(unseen, IsEmpty());
  EXPECT_THAT(consumed, IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q
