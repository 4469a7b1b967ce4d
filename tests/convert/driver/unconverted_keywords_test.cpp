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


// A function's text is read as text, over all its lines, and a tabulated function's points follow
// it: the instance is one, no field of the first card is read from the function, and it is told
// once as converted to nothing.
TEST(UnconvertedKeywords, KeepAFunctionsTextInItsInstance) {
  for (const char* cards : {
           "*DEFINE_FUNCTION\n5,heading\nf(a,b)=a*b+2\n",
           "*DEFINE_FUNCTION\n5\nf(a,b)=\n  a*b+2\n",
           "*DEFINE_CURVE_FUNCTION\n7\nsin(time)+\n  cos(time)\n",
           "*DEFINE_FUNCTION_TABULATED\n8,h\nf(x)=x\n0.0,1.0\n1.0,2.0\n",
       }) {
    Model model(cards);
    model.Convert();
    // The one message is the count of instances that made nothing.
    const auto messages = model.Messages();
    ASSERT_THAT(messages, testing::SizeIs(1)) << cards;
    EXPECT_EQ(messages[0].first, 64u) << cards;
    EXPECT_THAT(messages[0].second, testing::EndsWith(" made nothing in the model.")) << cards;
    EXPECT_THAT(messages[0].second, testing::StartsWith("*DEFINE_")) << cards;
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q
