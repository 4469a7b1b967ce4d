#include <fstream>

#include "deck_fixture.hpp"
#include "descriptor/model/type_map.hpp"

namespace quarion::test {
namespace {

using testing::IsEmpty;

struct RequiredKeywords {
  std::vector<std::string> all;
  std::vector<std::string> unlisted;  ///< those that still read as an unlisted material
};

/// The keyword lines of the table, without its comments.
RequiredKeywords ReadTable() {
  std::ifstream table(SourcePath("tests/reader/dyna/required_keywords.txt"));
  RequiredKeywords keywords;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] != '*') continue;
    const std::size_t blank = line.find(' ');
    keywords.all.push_back(line.substr(0, blank));
    if (blank != line.npos) keywords.unlisted.push_back(keywords.all.back());
  }
  return keywords;
}

/// The option card that a form adds ahead of the keyword's own cards.
std::string_view OptionCard(std::string_view keyword) {
  if (keyword.ends_with("_TITLE")) return "a title\n";
  if (keyword.ends_with("_ID")) return "1,a heading\n";
  return "";
}

using RequiredKeywordDeck = DynaDeck;

TEST_F(RequiredKeywordDeck, ReadsEveryKeywordInEachOfItsForms) {
  const RequiredKeywords keywords = ReadTable();
  ASSERT_THAT(keywords.all, testing::Not(IsEmpty()));
  std::string deck = "*KEYWORD\n";
  for (const std::string& keyword : keywords.all) {
    // One blank card: whatever the keyword's layout, it leaves every field at its default. A
    // material's gives its MID, without which it makes nothing.
    deck += keyword + "\n" + std::string(OptionCard(keyword)) +
            (keyword.starts_with("*MAT") ? "1\n" : "\n");
  }
  Read(deck + "*END\n");
  std::vector<std::string> unknown;
  for (const zwReaderMessage& message : Messages())
    if (message.id == static_cast<std::uint32_t>(DynaMessage::kUnsupportedKeyword))
      unknown.push_back(message.context1.str());
  EXPECT_THAT(unknown, IsEmpty());

  // A material without a descriptor of its own would fall to the one for unlisted materials.
  std::vector<std::string> unlisted;
  for (const PreObjectPtr& instance : model_->keywords.Instances(kdTypeCode("MATERIAL")))
    if (instance->GetKernelFullType().ends_with("/MAT_"))
      unlisted.push_back(instance->GetAuxString());
  EXPECT_EQ(unlisted, keywords.unlisted);
}

}  // namespace
}  // namespace quarion::test
