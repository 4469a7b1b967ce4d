// The card reader's SUBOBJECTS: cards that another descriptor describes, read into new instances.

#include <algorithm>

#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/cards/data_reader.hpp"
#include "reader/instance/attribute_functions.hpp"

namespace quarion {
namespace {

const FileFormat* FormatOfVersion(const IDescriptor& descriptor, int version) {
  return IsDynaVersion(version) ? descriptor.getKeywordFileFormatAtOrBelow(version)
                                : descriptor.getFileFormatOrPrevious(version);
}

bool TakesNoLine(const Card& card) {
  return card.kind == CardKind::kComment || card.kind == CardKind::kAssign;
}

/// The attribute of a row's element or set, by which the messages name the row: the first single
/// reference to an element or a set; 0 for a row of none.
int RowSubject(const IDescriptor& row) {
  for (int ikeyword = row.getFirstIKeyword(); ikeyword > 0;
       ikeyword = row.getNextIKeyword(ikeyword)) {
    if (row.getValueType(ikeyword) != ValueType::kObject || row.getSizeIKeyword(ikeyword) > 0)
      continue;
    const int type = row.getObjectType(ikeyword);
    if (type == type_code::kElement || type == type_code::kSets) return ikeyword;
  }
  return 0;
}

}  // namespace

struct NOXIDataReader::SubobjectKind {
  std::string_view keyword;
  const IDescriptor& descriptor;
  const FileFormat& format;
  bool is_repeated;
};

struct NOXIDataReader::Subobject {
  std::uint32_t id;  ///< 0 when the reading failed.
  bool took_lines;
  bool is_complete;
};

bool NOXIDataReader::ReadSubobjectsCard(const Card& card) {
  const Subobjects& layout = card.subobjects();
  const Attribute& attribute = (*target_)[layout.attribute];
  const IDescriptor* descriptor = GetDescriptorOfKeyword(layout.keyword);
  const FileFormat* format = descriptor ? FormatOfVersion(*descriptor, version_) : nullptr;
  if (attribute.value_type != ValueType::kObject || !format) {
    NextDataLine();
    return false;
  }

  const bool is_repeated = attribute.kind == AttributeKind::kDynamicArray;
  const SubobjectKind kind{layout.keyword, *descriptor, *format, is_repeated};
  if (is_repeated) return ReadSubobjectList(kind, card);

  const int count = attribute.is_array() ? target_->SizeOf(attribute.dimensions.front()) : 1;
  target_->ResizeArray(attribute, count);
  bool all_read = true;
  for (int index = 0; index < count && !deferred_; ++index) {
    const std::uint32_t id = ReadSubobject(kind).id;
    if (id != 0) target_->PutNumber(attribute, index, id);
    all_read = all_read && id != 0;
  }
  return all_read || !attribute.is_array();
}

bool NOXIDataReader::ReadSubobjectList(const SubobjectKind& kind, const Card& card) {
  const Attribute& array = (*target_)[card.subobjects().attribute];
  const int size = target_->descriptor().getSizeIKeyword(array.ikeyword);
  if (const std::optional<int> count = target_->FindSize(size)) {
    if (!DataCanHold(*count)) return false;
    if (*count > 0) target_->ResizeArray(array, *count);
    for (int index = 0; index < *count; ++index) {
      const Subobject read = ReadSubobject(kind);
      if (read.id == 0) return false;
      target_->PutNumber(array, index, read.id);
      if (!read.took_lines && !read.is_complete) break;  // The others would be missing as well.
    }
    return true;
  }

  if (!target_->descriptor().getFileFormat(version_) && !EndsKeyword(card)) return true;
  std::vector<std::uint32_t> ids;
  bool all_read = true;
  while (all_read && NextLineStartsCard(kind.format)) {
    const Subobject read = ReadSubobject(kind);
    all_read = read.id != 0;
    if (all_read) ids.push_back(read.id);
    if (!read.took_lines) break;
  }
  target_->PutNumber((*target_)[size], kNoRow, static_cast<double>(ids.size()));
  for (int index = 0; index < std::ssize(ids); ++index) target_->PutNumber(array, index, ids[index]);
  return all_read;
}

NOXIDataReader::Subobject NOXIDataReader::ReadSubobject(const SubobjectKind& kind) {
  const int type = GetEntityTypeFromKeyword(kind.keyword);
  const std::uint32_t id = context_.NextSubobjectId(type);
  NOXPreObject& parent = target_->instance();
  NOXPreObject& instance = parent.AddSubObject(CreatePreObject(kind.keyword, kind.keyword, {}, id));
  instance.ReserveFromDescriptor(kind.descriptor);
  instance.SetIncludeId(parent.GetIncludeId());
  if (type != type_code::kSubobject) instance.SetTypeCode(type);

  const std::unique_ptr<NOXIDataReader> reader = Clone();
  reader->version_ = version_;
  reader->deferral_option_ = deferral_option_;
  reader->second_reading_ = second_reading_;
  reader->is_subobject_reader_ = true;
  reader->owner_name_ = is_subobject_reader_ ? owner_name_ : NameInDeck(parent, ModelIdOf(parent));
  reader->row_subject_ = RowSubject(kind.descriptor);
  // Only a format that leaves out an instance of a refused field leaves out a row's element.
  if (const int subject = reader->row_subject_;
      subject > 0 && !reader->RefusedFieldConsequence().empty()) {
    reader->row_consequence_ = kind.descriptor.getObjectType(subject) == type_code::kSets
                                   ? kLeavesItsSetOut
                                   : kLeavesItsElementOut;
  }
  reader->in_subobject_list_ = in_subobject_list_ || kind.is_repeated;
  reader->SetCurrentObject(kind.format, instance, target_->factory(), kind.descriptor);
  reader->shared_column_ = TakeSharedColumn();

  // A message about one of its fields stands at its own cards, not at its instance's first.
  if (const std::uint32_t first_line = NextDataLineNumber(); first_line != 0)
    instance.SetLine(first_line);
  const std::uint32_t line_before = context_.GetLineNumber();
  // Its cards' lines are its own, apart from those of the instance.
  const CardLines::Mark mark = card_lines_ ? card_lines_->Nested() : CardLines::Mark{};
  reader->SetCardLines(card_lines_);
  const CardStatus status = reader->ReadCardSequence(kind.format.cards, kNoRow);
  if (card_lines_) card_lines_->KeepNestedAt(instance, instance.GetLine(), mark);
  deferred_ = deferred_ || reader->deferred_;
  const bool failed = status == CardStatus::kFailed || deferred_;
  if (!failed && instance.GetTitle().empty() && !kind.descriptor.getName().empty()) {
    instance.SetTitle(Printf("%s_%u", kind.descriptor.getName(), id), true);
  }
  // A refused field of a row that names its element leaves that element's rows out, as its message
  // says; the instance keeps the others. The rows of any other kind are told as their instance's.
  if (reader->TakeRefusedField()) {
    if (reader->RowConsequence().empty()) {
      NoteRefusedField();
    } else {
      instance.MarkRefusedField();
    }
  }
  return {failed ? 0 : id, context_.GetLineNumber() != line_before, status == CardStatus::kRead};
}

bool NOXIDataReader::NextLineStartsCard(const FileFormat& format) {
  const auto card = std::ranges::find_if_not(format.cards, TakesNoLine);
  if (card == format.cards.end() || card->cells.empty() ||
      (card->kind != CardKind::kCard && card->kind != CardKind::kList &&
       card->kind != CardKind::kPreread)) {
    return false;
  }
  // The comments on the way are the sub-object's to read.
  context_.PushPosition();
  const std::optional<std::string_view> text = NextKeywordDataLine();
  const Cell& cell = card->cells.front();
  const bool starts =
      text && (cell.kind != CellKind::kLiteral ||
               TrimRight(text->substr(0, cell.text.size()), " ") == TrimRight(cell.text, " "));
  context_.PopPosition();
  return starts;
}

std::uint32_t NOXIDataReader::NextDataLineNumber() {
  context_.PushPosition();
  std::optional<std::string_view> text;
  do {
    text = context_.ReadLine(/*follow_end=*/false, /*interpret=*/true);
  } while (text && syntax_.IsCommentLine(*text));
  const std::uint32_t line =
      text && !syntax_.IsKeywordLine(*text) ? context_.GetLineNumber() : 0;
  context_.PopPosition();
  return line;
}

/// Whether nothing that holds data follows `card` in the current format.
bool NOXIDataReader::EndsKeyword(const Card& card) const {
  const auto end = format_->cards.end();
  const auto at = std::find_if(format_->cards.begin(), end,
                               [&card](const Card& other) { return &other == &card; });
  return at == end || std::all_of(at + 1, end, [](const Card& later) {
           return TakesNoLine(later) || later.kind == CardKind::kBlank;
         });
}

}  // namespace quarion
