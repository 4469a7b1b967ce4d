// Guards every block descriptor of the bundled configuration: what its format writes, sub-objects
// included, it must read, and what it reads it must write again unchanged.

#include <gmock/gmock.h>

#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/lines/block_syntax.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/read_deck.hpp"
#include "reader/cards/data_reader.hpp"
#include "runtime/text/strings.hpp"
#include "writer/captured_file.hpp"
#include "writer/card_layouts.hpp"
#include "writer/instance_model.hpp"
#include "writer/sample_deck.hpp"
#include "writer/sample_keyword.hpp"
#include "writer/write_keyword.hpp"

namespace quarion::test {
namespace {

/// Enough to go down each branch of a format.
unsigned VariantCount(const FileFormat& format) {
  unsigned count = 3;
  ForEachCard(format.cards, [&](const Card& card) { count += 4 * card.branches.size(); });
  return count;
}

bool HasHeader(const FileFormat& format) {
  bool found = false;
  ForEachCard(format.cards, [&](const Card& card) { found |= card.kind == CardKind::kHeader; });
  return found;
}

std::string TextOf(const StoredValue& value) {
  if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(Trim(*text));
  return Printf("%.17g", AsNumber(value));
}

PreObjectPtr FindInstance(const std::vector<PreObjectPtr>& list, const KdDescriptor_t& descriptor) {
  for (const PreObjectPtr& instance : list) {
    if (GetDescriptorOfKeyword(instance->GetKernelFullType()) == &descriptor) return instance;
    if (PreObjectPtr found = FindInstance(instance->GetSubObjects(), descriptor)) return found;
  }
  return nullptr;
}

/// Keywords for those that exist only on a material, a property or a function of their id.
std::string Owners(int type) {
  if (type == type_code::kMaterial || type == type_code::kProperty || type == type_code::kCurve)
    return "";
  return Printf("/FUNCT/%u\n\n/MAT/LAW1/%u\n\n\n\n", SampleKeyword::kId, SampleKeyword::kId);
}

/// A made-up law is unsupported, and a keyword on its own may miss a companion.
bool IsAboutTheModel(const zwReaderMessage& message) {
  return Contains(message.text, "Unsupported keyword") ||
         Contains(message.text, "without defining");
}

PreObjectPtr ReadAsDeck(const std::string& text, const KdDescriptor_t& descriptor, int type) {
  const ScratchDirectory files;
  const std::string deck = SampleDeck(Owners(type) + text);
  GetQuarionReaderMessages().clear();
  const std::unique_ptr<BlockModel> model = ReadBlockDeck(files.Write("deck.qrn", deck));
  for (const zwReaderMessage& message : GetQuarionReaderMessages()) {
    EXPECT_TRUE(message.id == 0 || IsAboutTheModel(message)) << message.text;
  }
  for (int code = 0; code < KeywordTable::kTypeCount; ++code) {
    if (PreObjectPtr found = FindInstance(model->keywords.Instances(code), descriptor))
      return found;
  }
  return nullptr;
}

/// For the parts of other keywords, which have no line of their own.
PreObjectPtr ReadAsCards(const std::string& text, const KdDescriptor_t& descriptor,
                         const FileFormat& format) {
  struct Context : NOXIReadContext {
    void Display(ReadSeverity, std::string_view message) override { ADD_FAILURE() << message; }
  } context;
  const auto file = NOXInputFile::FromText("cards", text + "/END\n");
  context.Attach(file.get());
  const NOXQuarionSyntaxInfos syntax;
  const KeywordTable table;
  KdModelFactory_t factory(table);
  PreObjectPtr instance = CreatePreObject("");
  NOXIDataReader(context, syntax, 100).ReadFileFormat(format, *instance, &factory, descriptor);
  return instance;
}

/// The keyword with its sub-objects.
std::string WrittenText(NOXPreObject& instance, const KdDescriptor_t& descriptor) {
  InstanceModel model(instance);
  return Captured([&](std::FILE* file) { WriteBlockKeyword(file, instance, descriptor, &model); });
}

void ExpectFields(const SampleKeyword& sample, const NOXPreObject& instance,
                  const KdDescriptor_t& descriptor) {
  // Both are only read.
  auto& source = const_cast<SampleKeyword&>(sample).instance();
  const WrittenKeyword written(source, descriptor),
      read(const_cast<NOXPreObject&>(instance), descriptor);
  for (const auto& [ikeyword, row] : sample.fields()) {
    const Attribute& attribute = written[ikeyword];
    ASSERT_EQ(TextOf(read.Value(attribute, row)), TextOf(written.Value(attribute, row)))
        << attribute.skeyword << ", row " << row;
  }
  // Sub-objects are read in the order of their references, which are those of the sample.
  ASSERT_EQ(instance.GetSubObjects().size(), sample.subobjects().size());
  for (std::size_t at = 0; at < sample.subobjects().size(); ++at) {
    const NOXPreObject& part = *instance.GetSubObjects()[at];
    SCOPED_TRACE(Printf("sub-object %zu", at + 1));
    ExpectFields(*sample.subobjects()[at], part, *GetDescriptorOfKeyword(part.GetKernelFullType()));
  }
}

void CheckRoundTrip(const KdQualifiedType_t& type, const KdDescriptor_t& descriptor,
                    const FileFormat& format, unsigned variant) {
  SampleKeyword sample(descriptor, format, type.subtype->names, variant);
  const std::string text = WrittenText(sample.instance(), descriptor);
  SCOPED_TRACE(type.toString() + ", written as\n" + text);

  const PreObjectPtr instance = HasHeader(format) ? ReadAsDeck(text, descriptor, type.type)
                                                  : ReadAsCards(text, descriptor, format);
  ASSERT_TRUE(instance);
  EXPECT_TRUE(!sample.has_id() || instance->GetId() == SampleKeyword::kId);
  ExpectFields(sample, *instance, descriptor);
  // What was read holds all that was written: written again, it is the same text.
  ASSERT_EQ(WrittenText(*instance, descriptor), text);
}

TEST(BundledDescriptors, ReadEveryFieldThatTheyWrite) {
  const CFGKernel& kernel = LoadBundledKernel();
  int checked = 0;
  kernel.getHierarchy()->forEachDescendant([&](const KdHierarchyNode_t& node) {
    if (!node.children.empty() || !node.type.subtype) return;
    const KdDescriptor_t* descriptor = kernel.getDescriptorOfType(node.type);
    const FileFormat* format =
        descriptor ? descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock) : nullptr;
    // The reader takes /BEGIN itself, as the head of a deck, and makes no instance of it.
    if (!format || node.keyword == "BEGIN") return;
    EXPECT_TRUE(HasHeader(*format) || node.type.type == type_code::kSubobject) << node.keyword;

    const testing::TestResult& result =
        *testing::UnitTest::GetInstance()->current_test_info()->result();
    const int failures = result.total_part_count();
    for (unsigned variant = 0;
         variant < VariantCount(*format) && result.total_part_count() == failures; ++variant) {
      CheckRoundTrip(node.type, *descriptor, *format, variant);
    }
    ++checked;
  });
  EXPECT_GT(checked, 40);
}

/// The columns, from 1, of each field of a card of fixed columns; empty where a field has no
/// width of its own or depends on a value.
std::vector<std::pair<int, int>> FieldColumns(const Card& card) {
  std::vector<std::pair<int, int>> columns;
  int column = 1;
  for (const Cell& cell : card.cells) {
    if (cell.kind == CellKind::kConditional || cell.field.width <= 0) return {};
    // A pair is two fields of the width.
    for (int field = 0; field < (cell.kind == CellKind::kPair ? 2 : 1); ++field) {
      if (cell.kind != CellKind::kLiteral)
        columns.emplace_back(column, column + cell.field.width - 1);
      column += cell.field.width;
    }
  }
  return columns;
}

/// The names of a comment line that stand over no column of the card below it: each name lies
/// within its field's columns, but for one that they cannot hold, alone on its line, which ends
/// where its field ends or, in the first, begins right after the '#'.
std::vector<std::string> NamesOffTheirColumns(const std::string& comment,
                                              const std::vector<std::pair<int, int>>& fields) {
  struct Name {
    int first, last;
    std::string text;
  };
  std::vector<Name> names;
  for (std::size_t at = 1; at < comment.size();) {
    if (comment[at] == ' ') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(comment.find(' ', at), comment.size());
    names.push_back(
        {static_cast<int>(at) + 1, static_cast<int>(end), comment.substr(at, end - at)});
    at = end;
  }
  std::vector<std::string> off;
  for (std::size_t at = 0; at < names.size(); ++at) {
    const Name& name = names[at];
    // A label of several words ("Init. dens.") lies within one field with the word before it.
    const auto holds = [&](const std::pair<int, int>& field) {
      const int first =
          at > 0 && names[at - 1].first >= field.first ? names[at - 1].first : name.first;
      return field.first <= first && name.last <= field.second;
    };
    if (std::ranges::any_of(fields, holds)) continue;
    const bool alone = names.size() == 1;
    const bool fits_alone =
        alone && std::ranges::any_of(fields, [&](const std::pair<int, int>& field) {
          const int width = field.second - field.first + 1;
          return static_cast<int>(name.text.size()) >= width &&
                 (name.last == field.second || (field.first == 1 && name.first == 2));
        });
    if (!fits_alone) off.push_back(name.text);
  }
  return off;
}

/// The comment lines directly over each card of fixed columns, in `cards` and the cards within.
void CheckCommentColumns(const std::vector<Card>& cards, const std::string& keyword,
                         std::vector<std::string>& off, std::vector<std::string> comments = {}) {
  for (const Card& card : cards) {
    // A list's comment stands over the first card of its rows.
    CheckCommentColumns(card.cards, keyword, off,
                        card.kind == CardKind::kCardList ? comments : std::vector<std::string>{});
    for (const CardBranch& branch : card.branches) CheckCommentColumns(branch.cards, keyword, off);
    if (card.kind == CardKind::kComment) {
      std::string text;
      for (const Cell& cell : card.cells) text += cell.text;
      comments.push_back(text);
      continue;
    }
    if (card.kind == CardKind::kCard) {
      const std::vector<std::pair<int, int>> fields = FieldColumns(card);
      for (const std::string& comment : comments) {
        if (fields.empty() || !comment.starts_with("#")) continue;
        for (const std::string& name : NamesOffTheirColumns(comment, fields))
          off.push_back(keyword + ": " + name + " in \"" + comment + "\"");
      }
    }
    comments.clear();
  }
}

// Each name of a written comment line stands over the columns of its field: a name as wide as
// its field, which would run into the next one, stands on a line of its own.
TEST(BundledDescriptors, WriteEachColumnNameWithinItsColumns) {
  const CFGKernel& kernel = LoadBundledKernel();
  std::vector<std::string> off;
  kernel.getHierarchy()->forEachDescendant([&](const KdHierarchyNode_t& node) {
    if (!node.children.empty() || !node.type.subtype) return;
    const KdDescriptor_t* descriptor = kernel.getDescriptorOfType(node.type);
    const FileFormat* format =
        descriptor ? descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock) : nullptr;
    if (format) CheckCommentColumns(format->cards, node.keyword, off);
  });
  EXPECT_THAT(off, testing::IsEmpty());
}

}  // namespace
}  // namespace quarion::test
