// Decks are read or converted, written through the exports, and the written text read again: the
// model that comes back must hold every value of the first, sub-objects and set clauses included.

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "api/session.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "quarion/reader.h"
#include "reader/instance/parameter.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"
#include "writer/card_layouts.hpp"
#include "writer/real_fields.hpp"
#include "writer/written_keyword.hpp"

namespace quarion::test {
namespace {

using testing::HasSubstr;

struct Message {
  int id;
  int level;
  std::string text;
};

/// Those of the block reader and of the writer.
std::vector<Message> BlockMessages() {
  int count = 0;
  CPP_GET_MESSAGE_NUMBER(&count);
  std::vector<Message> messages;
  for (int i = 1, id, level, line; i <= count; ++i) {
    char text[QUARION_MAX_MESSAGE_LENGTH + 1], other[QUARION_MAX_MESSAGE_LENGTH + 1];
    CPP_GET_MESSAGE(&i, &id, &level, text, other, &line, other, other);
    if (id != 0) messages.push_back({id, level, text});
  }
  return messages;
}

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

/// What the starter's --write does: every keyword instance of the walk without a keyword.
std::string WriteModel(const std::string& path) {
  const int length = static_cast<int>(path.size());
  CPP_MODEL_OPEN_FILE(path.data(), &length);
  int count = 0;
  const int none = 0;
  CPP_OPTION_COUNT("", &none, &count);
  for (int i = 0; i < count; ++i) CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
  CPP_MODEL_CLOSE_FILE();
  return Contents(path);
}

/// The width of the narrowest field of each attribute that the cards name, by ikeyword.
class FieldWidths {
 public:
  explicit FieldWidths(const FileFormat& format) {
    ForEachCard(format.cards, [this](const Card& card) {
      for (const Cell& cell : card.cells) Note(cell);
      if (card.size > 0) Note(card.size, 0);
      if (card.kind == CardKind::kObjectList) {
        const ObjectList& list = card.object_list();
        for (const int ikeyword :
             {list.first_array, list.second_array, list.first_size, list.second_size}) {
          Note(ikeyword, 0);
        }
      }
    });
  }
  const std::map<int, int>& widths() const { return widths_; }

 private:
  void Note(const Cell& cell) {
    for (const int ikeyword : {cell.attribute, cell.flag_attribute, cell.scalar_attribute,
                               cell.object_attribute, cell.string_attribute}) {
      Note(ikeyword, cell.field.width);
    }
    for (const int ikeyword : cell.digits) Note(ikeyword, 1);
    for (const NameValuePair& pair : cell.pairs) Note(pair.attribute, 0);
    for (const OptionGroup& group : cell.options) Note(group.attribute, 0);
    for (const CellBranch& branch : cell.branches) Note(branch.cell);
  }
  void Note(int ikeyword, int width) {
    if (ikeyword < 1) return;
    const auto [at, is_new] = widths_.try_emplace(ikeyword, width);
    if (!is_new && width > 0 && (at->second == 0 || width < at->second)) at->second = width;
  }

  std::map<int, int> widths_;
};

/// A real as a field of that width shows it, so that only what the deck can hold is compared.
std::string TextOf(const StoredValue& value, int width) {
  if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(Trim(*text));
  if (const auto* real = std::get_if<double>(&value)) {
    if (width == 0) return Printf("%.15g", *real);
    return std::string(
        Trim(ViewOf(FormatDoubleField(width, *real, false, {.mode = RealMode::kTrimmed}))));
  }
  return Printf("%.17g", AsNumber(value));
}

using Fields = std::map<std::string, std::string>;

/// The values of the instance that its block cards name, and those of its sub-objects in turn.
void Describe(NOXPreObject& instance, std::string_view prefix, Fields& fields) {
  const KdDescriptor_t* descriptor = GetDescriptorOfKeyword(instance.GetKernelFullType());
  const FileFormat* format =
      descriptor ? descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock) : nullptr;
  if (!format) return;
  const WrittenKeyword keyword(instance, *descriptor);
  const FieldWidths widths(*format);
  for (const auto& [ikeyword, width] : widths.widths()) {
    const Attribute& attribute = keyword[ikeyword];
    if (attribute.skeyword == "TITLE") {
      fields[Printf("%sTITLE", prefix)] = Trim(instance.GetTitle());
      continue;
    }
    // The sub-objects themselves are compared, whatever numbers name them.
    if (attribute.value_type == ValueType::kObject &&
        attribute.object_type == type_code::kSubobject) {
      continue;
    }
    const int count = attribute.is_array() ? keyword.ElementCount(attribute) : 1;
    for (int row = 0; row < count; ++row) {
      const StoredValue value = keyword.Value(attribute, attribute.is_array() ? row : kNoRow);
      if (!IsSet(value)) continue;
      fields[Printf("%s%s[%d]", prefix, attribute.skeyword, row)] = TextOf(value, width);
    }
  }
  int part = 0;
  for (const PreObjectPtr& subobject : instance.GetSubObjects()) {
    Describe(*subobject, Printf("%s%s %d.", prefix, subobject->GetKernelFullType(), ++part),
             fields);
  }
}

bool WritesId(const FileFormat& format) {
  bool found = false;
  ForEachCard(format.cards, [&](const Card& card) {
    found |= std::ranges::any_of(card.cells,
                                 [](const Cell& cell) { return cell.kind == CellKind::kId; });
  });
  return found;
}

/// Every keyword instance of the current model, by the name of its descriptor, its id where the
/// deck gives one, and its rank among those alike. The /BEGIN card is the head of a deck, which the
/// reader makes no instance of.
std::map<std::string, Fields> Snapshot() {
  std::map<std::string, Fields> entities;
  std::map<std::string, int> ranks;
  api::Session& session = api::GetSession();
  session.StartOptions("");
  while (session.NextOption()) {
    if (session.entity().GetHandle().type == session.model()->types().parameter) {
      const auto& parameter = *session.entity().GetHandle().As<Parameter>();
      const std::string name = "PARAMETER " + parameter.name;
      entities[Printf("%s #%d", name, ++ranks[name])] = {
          {"title", parameter.title},
          {"value", Printf("%d %.15g %s %s", static_cast<int>(parameter.type), parameter.value,
                           parameter.text, parameter.expression)}};
      continue;
    }
    auto* instance = const_cast<NOXPreObject*>(session.entity().GetInstance());
    const KdDescriptor_t* descriptor = session.entity().GetDescriptor();
    if (!instance || !descriptor || instance->GetInputFullType().starts_with("/BEGIN")) continue;
    const FileFormat* format = descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock);
    std::string name = descriptor->getName();
    if (format && WritesId(*format)) name += Printf("/%u", instance->GetId());
    Describe(*instance, "", entities[Printf("%s #%d", name, ++ranks[name])]);
  }
  return entities;
}

/// The keywords of a written deck, each with its lines, in order of their text; without the
/// /BEGIN, which a model read from a deck takes as its head.
std::multiset<std::string> Keywords(const std::string& text) {
  std::multiset<std::string> keywords;
  std::string keyword;
  const auto close = [&] {
    if (!keyword.empty() && !keyword.starts_with("/BEGIN")) keywords.insert(keyword);
    keyword.clear();
  };
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("/")) close();
    keyword += line + "\n";
  }
  close();
  return keywords;
}

class RoundTrip : public testing::Test {
 protected:
  RoundTrip() {
    UseBundledConfiguration();
    const int version = 2612;
    int missing;
    EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 0);
  }
  ~RoundTrip() override { CPP_DELETE_MODEL(); }

  /// Writes the current model, reads it again and compares. Gives the written text.
  std::string Check() {
    const std::map<std::string, Fields> before = Snapshot();
    const int known = static_cast<int>(BlockMessages().size());
    const std::string text = WriteModel(directory_.PathOf("written.qrn"));
    const std::vector<Message> messages = BlockMessages();
    for (size_t i = known; i < messages.size(); ++i) ADD_FAILURE() << messages[i].text;

    // A block deck has its /BEGIN as its head, which the model then lacks.
    const std::string begin =
        "/BEGIN\nrun\n      2612         0\n" +
        Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "mm", "ms", "kg", "mm", "ms");
    const std::string deck = directory_.Write(
        "again.qrn",
        "#QUARION STARTER\n" + (text.starts_with("/BEGIN") ? "" : begin) + text + "/END\n");
    CPP_DELETE_MODEL();
    const int length = static_cast<int>(deck.size());
    int status = -1;
    CPP_BUILD_MODEL(deck.data(), &length, &status);
    for (const Message& message : BlockMessages()) {
      EXPECT_LT(message.level, 2) << message.text;
    }

    const std::map<std::string, Fields> after = Snapshot();
    for (const auto& [entity, fields] : before) {
      SCOPED_TRACE(entity);
      const auto found = after.find(entity);
      if (found == after.end()) {
        ADD_FAILURE() << "not read again";
        continue;
      }
      for (const auto& [name, value] : fields) {
        const auto read = found->second.find(name);
        EXPECT_EQ(read == found->second.end() ? "(none)" : read->second, value) << name;
      }
    }
    EXPECT_EQ(after.size(), before.size());
    // All that the written deck holds, the model read from it holds too.
    EXPECT_EQ(Keywords(WriteModel(directory_.PathOf("again_written.qrn"))), Keywords(text));
    return text;
  }

  void Convert(const std::string& cards) {
    const std::string deck = directory_.Write("deck.k", "*KEYWORD\n" + cards + "*END\n");
    const int length = static_cast<int>(deck.size());
    ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &length, nullptr, "", &length));
  }

  ScratchDirectory directory_;
};

TEST_F(RoundTrip, KeepsTheBundledBlockDeck) {
  const std::string deck = SourcePath("examples/decks/rig/rig.qrn");
  const int length = static_cast<int>(deck.size());
  int status = -1;
  CPP_BUILD_MODEL(deck.data(), &length, &status);
  Check();
}

TEST_F(RoundTrip, KeepsTheBundledLsDynaDeckWithItsSetClauses) {
  const std::string deck = SourcePath("examples/decks/bracket.k");
  const int length = static_cast<int>(deck.size());
  ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &length, nullptr, "", &length));
  const std::string text = Check();
  EXPECT_THAT(text, HasSubstr("\n/SET/GENERAL/1\nSET_GEN_LOAD_NODE_0"));
  EXPECT_THAT(text, HasSubstr("\n      NODE         1"));
  EXPECT_THAT(text, HasSubstr("\n/MOVE_FUNCT/1\n"));
}

/// A shell and a brick, each of a part of its own.
constexpr char kMesh[] =
    "*NODE\n1\n2,1\n3,0,1\n4,1,1\n5,0,0,1\n6,1,0,1\n7,0,1,1\n8,1,1,1\n"
    "*ELEMENT_SHELL\n1,1,1,2,4,3\n*ELEMENT_SOLID\n2,2,1,2,4,3,5,6,8,7\n"
    "*MAT_ELASTIC\n1,7.8e-9,2.1e5,.3\n*SECTION_SHELL\n1\n1.5,1.5,1.5,1.5\n*SECTION_SOLID\n2\n"
    "*PART\nplate\n1,1,1\n*PART\nblock\n2,2,3\n";

TEST_F(RoundTrip, KeepsConvertedFamiliesThatAListOfThemMissed) {
  // The rubber gives /VISC/PLAS, the brick's section /DEF_SOLID.
  Convert(kMesh +
          std::string("*MAT_OGDEN_RUBBER\n3,1.3e-9,0.49,0,,1.0,2.0\n"
                      "0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8\n1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8\n"
                      "1.0,0.0\n2.0,10.0\n3.0,-1.0\n4.0,4.0\n"
                      "*MAT_NONLOCAL\n1,2,8,8,2.5\n*INITIAL_STRESS_SOLID\n2,1\n1,2,3,4,5,6,0.01\n"
                      "*SET_NODE_LIST\n9\n1,2,3\n*BOUNDARY_SPC_SET\n9,0,1,1,1\n"));
  const std::string text = Check();
  for (const char* keyword : {"\n/VISC/PLAS/3\n", "\n/NONLOCAL/MAT/", "\n/DEF_SOLID",
                              "\n/INIBRI/STRS_FGLO/", "\n/SET/GENERAL/"}) {
    EXPECT_THAT(text, HasSubstr(keyword));
  }
}

TEST_F(RoundTrip, TellsOfAValueThatItsFieldCannotHold) {
  Convert(Replaced(kMesh, "*SECTION_SHELL\n1\n", "*SECTION_SHELL\n1,2,1.0,-1000000000\n"));
  const std::string text = WriteModel(directory_.PathOf("written.qrn"));
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
  EXPECT_THAT(text, HasSubstr("\n**********                           1.5"));
  const std::vector<Message> messages = BlockMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().id, 100301);
  EXPECT_THAT(messages.back().text, HasSubstr("-1000000000 of NIP in /PROP/TYPE1 1"));
}

}  // namespace
}  // namespace quarion::test
