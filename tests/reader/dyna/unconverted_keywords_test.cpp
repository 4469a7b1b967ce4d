#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

#include "deck_fixture.hpp"
#include "descriptor/model/type_map.hpp"

namespace quarion::test {
namespace {

using testing::IsEmpty;

/// A row of the table: where one value of the keyword's first card stands, and where it lands.
struct Probe {
  std::string keyword;
  std::string attribute;  ///< empty for a keyword whose cards are kept as text
  std::string type;
  int column = 1;
  int width = 10;
};

std::vector<Probe> ReadTable() {
  std::ifstream table(SourcePath("tests/reader/dyna/unconverted_keywords.txt"));
  std::vector<Probe> probes;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] != '*') continue;
    std::istringstream words(line);
    Probe probe;
    words >> probe.keyword >> probe.attribute;
    if (probe.attribute == "text") {
      probe.attribute.clear();
    } else {
      words >> probe.type >> probe.column >> probe.width;
    }
    probes.push_back(std::move(probe));
  }
  return probes;
}

/// The value that a probe writes, as its field holds it.
std::string ValueOf(const Probe& probe) {
  if (probe.type == "INT") return "7";
  if (probe.type == "FLOAT") return "2.5";
  return "abc";
}

/// The first card: blank but for the probe's field, so every other field keeps its default.
std::string CardOf(const Probe& probe) {
  if (probe.attribute.empty()) return "some text that no layout reads\n";
  const std::string value = ValueOf(probe);
  std::string card(probe.column - 1, ' ');
  card += std::string(probe.width - value.size(), ' ') + value;
  return card + "\n";
}

using UnconvertedKeywordDeck = DynaDeck;

TEST_F(UnconvertedKeywordDeck, ReadsEachKeywordAndKeepsItsValue) {
  const std::vector<Probe> probes = ReadTable();
  ASSERT_THAT(probes, testing::Not(IsEmpty()));
  std::string deck = "*KEYWORD\n";
  for (const Probe& probe : probes) deck += probe.keyword + "\n" + CardOf(probe);
  Read(deck + "*END\n");

  std::vector<std::string> unknown;
  for (const zwReaderMessage& message : Messages())
    if (message.id == static_cast<std::uint32_t>(DynaMessage::kUnsupportedKeyword))
      unknown.push_back(message.context1.str());
  EXPECT_THAT(unknown, IsEmpty());

  // Most are cards; those of a family such as the joints are of its type.
  std::map<std::string, const NOXPreObject*, std::less<>> read;
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    for (const PreObjectPtr& instance : model_->keywords.Instances(type)) {
      std::string_view keyword = instance->GetInputFullType();
      read.emplace(keyword.substr(keyword.find_first_not_of("*/")), instance.get());
    }
  }
  std::vector<std::string> wrong;
  for (const Probe& probe : probes) {
    const auto found = read.find(std::string_view(probe.keyword).substr(1));
    if (found == read.end()) {
      wrong.push_back(probe.keyword + " is not read");
      continue;
    }
    const NOXPreObject& instance = *found->second;
    bool right = false;
    if (probe.attribute.empty()) {
      right = instance.GetIntValue("numberoflines") == 1;
    } else if (probe.attribute == "_ID_") {
      // The field is the instance's id.
      right = instance.GetId() == 7;
    } else if (probe.type == "INT") {
      right = instance.GetIntValue(probe.attribute) == 7;
    } else if (probe.type == "FLOAT") {
      right = instance.GetFloatValue(probe.attribute) == 2.5;
    } else {
      // A text field whose name begins with TITLE holds the keyword's title.
      std::optional<std::string_view> text;
      if (probe.attribute.starts_with("TITLE")) {
        text = instance.GetTitle();
      } else if (const std::string* value = instance.GetStringValue(probe.attribute)) {
        text = *value;
      }
      // A wide text field keeps the blanks that stand before the value.
      right = text && text->ends_with("abc") && text->find_first_not_of(' ') == text->size() - 3;
    }
    if (!right) wrong.push_back(probe.keyword + " " + probe.attribute);
  }
  EXPECT_THAT(wrong, IsEmpty());
}

// The members of a set and the optional cards of a control card stay in their one instance.
TEST_F(UnconvertedKeywordDeck, KeepListsAndOptionalCardsInOneInstance) {
  Read(
      "*KEYWORD\n*SET_NODE_COLUMN\n1\n11,0.1\n12,0.2\n*SET_MODE_LIST\n2\n1,2,3,4,5,6,7,8\n9\n"
      "*CONTROL_CONTACT\n0.2\n1\n*END\n");
  EXPECT_THAT(Messages(), IsEmpty());
  const auto& cards = model_->keywords.Instances(kdTypeCode("CARD"));
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_THAT(cards[0]->GetArray<int>("NID"), testing::ElementsAre(11, 12));
  EXPECT_THAT(cards[0]->GetArray<double>("A1"), testing::ElementsAre(0.1, 0.2));
  EXPECT_THAT(cards[1]->GetArray<int>("MID"), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
  EXPECT_EQ(cards[2]->GetFloatValue("SLSFAC"), 0.2);
  EXPECT_EQ(cards[2]->GetIntValue("USRSTR"), 1);
  EXPECT_EQ(cards[2]->GetIntValue("HAS_CARD3"), 0);
}

// Where the value of a field decides which card follows, or how many, the cards are kept as text:
// read by a fixed layout, a second instance under the keyword line would be taken for the other
// form's card. A table of four or more dimensions lists its rows.
TEST_F(UnconvertedKeywordDeck, CardsChosenByTheirValuesStayWithTheirInstance) {
  Read(
      "*KEYWORD\n*SECTION_BEAM_AISC\n1,W14X90\n1,0.8\n2,W12X50\n1,0.8\n"
      "*SENSOR_CONTROL\n1,AIRBAG,5\nON,1\n2,AIRBAG,6\nOFF,2\n"
      "*DEFINE_SPH_ACTIVE_REGION\n1,0,0\n0,0,0,1,1,1\n0,0,0,2,2,2\n"
      "*DEFINE_TABLE_4D\n7\n1.0,11\n2.0,12\n3.0,13\n*END\n");
  EXPECT_THAT(Messages(), IsEmpty());
  const auto& cards = model_->keywords.Instances(kdTypeCode("CARD"));
  ASSERT_EQ(cards.size(), 4u);
  for (const auto& [i, lines] : {std::pair{0, 4}, {1, 4}, {2, 3}}) {
    EXPECT_THAT(cards[i]->GetArray<std::string>("lines"), testing::SizeIs(lines))
        << cards[i]->GetInputFullType();
  }
  EXPECT_EQ(cards[1]->GetArray<std::string>("lines")[3], "OFF,2");
  EXPECT_EQ(cards[3]->GetIntValue("TBID"), 7);
  EXPECT_THAT(cards[3]->GetArray<double>("VALUE"), testing::ElementsAre(1.0, 2.0, 3.0));
  EXPECT_THAT(cards[3]->GetArray<int>("TBIDS"), testing::ElementsAre(11, 12, 13));
}

// Elements of a layout that the mesh has no class for are an instance each, all their cards in it;
// the cards of a patch stay together as text.
TEST_F(UnconvertedKeywordDeck, ElementsOfSeveralCardsAreAnInstanceEach) {
  Read(
      "*KEYWORD\n*ELEMENT_SOLID_T15\n1,2\n1,2,3,4,5,6,7,8,9,10\n11,12,13,14,15\n"
      "2,2\n21,22,23,24,25,26,27,28,29,30\n31,32,33,34,35\n"
      "*ELEMENT_SHELL_NURBS_PATCH\n1,2,3,2,3,2\n0,1\n0.,0.,0.,1.,1.,1.\n0.,0.,0.,1.,1.,1.\n"
      "*ELEMENT_SHELL\n3,1,1,2,3,4\n*END\n");
  EXPECT_THAT(Messages(), IsEmpty());
  const auto& cards = model_->keywords.Instances(kdTypeCode("CARD"));
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]->GetIntValue("N15"), 15);
  EXPECT_EQ(cards[1]->GetIntValue("EID"), 2);
  EXPECT_EQ(cards[1]->GetIntValue("N1"), 21);
  EXPECT_EQ(cards[1]->GetIntValue("N15"), 35);
  EXPECT_EQ(cards[2]->GetIntValue("numberoflines"), 4);
  ASSERT_EQ(model_->mesh.elements<ElemShell>().size(), 1u);
  EXPECT_EQ(model_->mesh.elements<ElemShell>().begin()->id, 3u);
}

// The histories of retractors and sliprings list their ids, eight a line or one a line with a
// heading.
TEST_F(UnconvertedKeywordDeck, SeatbeltDeviceHistoriesKeepTheirIds) {
  Read(
      "*KEYWORD\n*DATABASE_HISTORY_SEATBELT_RETRACTOR\n1,2,3,4,5,6,7,8\n9\n"
      "*DATABASE_HISTORY_SEATBELT_SLIPRING_ID\n        14ring\n*END\n");
  EXPECT_THAT(Messages(), IsEmpty());
  const auto& cards = model_->keywords.Instances(kdTypeCode("CARD"));
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_THAT(cards[0]->GetArray<int>("ids"), testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
  EXPECT_THAT(cards[1]->GetArray<int>("ids"), testing::ElementsAre(14));
  EXPECT_THAT(cards[1]->GetArray<std::string>("Comments"), testing::ElementsAre("ring"));
}

}  // namespace
}  // namespace quarion::test
