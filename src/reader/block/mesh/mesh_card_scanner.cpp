/*
 * Handles what the plain paths of a node or element card scanner leave over: odd fields, refused
 * ids, further lines of a record and data behind its fields. A card's id is taken first, because
 * the links and messages of the fields after it carry that id. A field that is no plain number
 * passes through NumberPart, which refuses stray text, and then the FieldReader, which is given
 * the field's names just for that conversion. An id that ends as 0 has its card counted as unread
 * and told once. Unread data is noted as each card ends and told when Next finds no further card.
 */
#include "reader/block/mesh/mesh_card_scanner.hpp"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "reader/cards/data_reader.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::mesh_cards_internal {

// A single blank card already has its message from Add, so only two or more need the counted one.
// An index past the end of the list means that the list has shrunk since, and nothing is replaced.
BlankIdCards::~BlankIdCards() {
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  if (count_ < 2 || first_ >= messages.size()) return;
  // Copied, not referenced: the message added next may make the list reallocate, which would leave
  // a reference dangling.
  const zwReaderMessage first = messages[first_];
  roll_.SetLead(" They stand");
  roll_.AppendTo(AddBlockMessage(BlockMessage::kBlankIdCards, first.level,
                                 {first.context1, first.context2, first.fileName, first.line},
                                 "blank", count_));
  // The counted message was added at the end. Moving it into the place of the first one keeps the
  // order of messages by position in the deck, and leaves one message for the block.
  messages[first_] = std::move(messages.back());
  messages.pop_back();
}

void BlankIdCards::Add(const MessagePlace& place) {
  // A full roll takes no more places but still counts, so that a block of very many blank lines
  // does not grow it.
  if (roll_.IsFull()) {
    roll_.Count();
  } else {
    roll_.Add(0, place.fileName, place.line);
  }
  if (count_++ > 0) return;
  // Taken before the message is added, so that it is the index of that message, which the
  // destructor replaces.
  first_ = GetQuarionReaderMessages().size();
  AddBlockMessage(BlockMessage::kCardRefused, MessageLevel::kError, place, "blank");
}

// EndCard must run before ReadCardLine, as it looks at what is left of the current line. If no
// card follows, the error stands at the line and file saved here, not where the deck has moved to.
bool MeshCards::Continue() {
  // Told at the record's last card: the file may have ended.
  const std::uint32_t line = deck_.level().file->line_number();
  // The display name is fetched again only when the include changes, not for each continued line.
  if (deck_.level().include_id != file_include_) [[unlikely]] {
    file_include_ = deck_.level().include_id;
    file_ = deck_.level().file->display_name();
  }
  EndCard();
  const void* const file = deck_.level().file.get();
  const bool goes_on = line == continued_line_ && file == continued_file_;
  if (ReadCardLine()) {
    continued_card_ = goes_on ? continued_card_ + 1 : 1;
    continued_line_ = deck_.level().file->line_number();
    continued_file_ = deck_.level().file.get();
    return true;
  }
  AddBlockMessageText(MessageLevel::kError, {.context1 = keyword_, .fileName = file_, .line = line},
                      Printf("A line of %s %u is missing", KeywordName(), entity_id_));
  return false;
}

// Held comments come from earlier cards that made no record, so they go before those of this card.
// A record without comments gets no entry in the map.
void MeshCards::GiveCommentsTo(const void* record) {
  KeptLines comments = std::exchange(held_comments_, {});
  comments.Append(deck_.comments().TakeKept());
  if (!comments.empty()) fields_.model().mesh_comments[record] = std::move(comments);
}

// Called by Id once MayRunOn has seen the id end at the narrow width with a digit behind it, so
// the line is longer than that width and the substr below is in range.
void MeshCards::RefuseRunOnId() {
  const std::string_view line = deck_.line().text();
  const std::size_t narrow = deck_.format().narrow_width;
  const std::string_view x = line.substr(narrow, deck_.format().wide_width);
  // Only digits through the whole of both fields count as one run: 30 of them for widths 10 and
  // 20. A shorter line, or a blank, point or sign in either field, leaves the id as it was read.
  if (x.size() != static_cast<std::size_t>(deck_.format().wide_width) ||
      !std::ranges::all_of(x, IsDigit) ||
      line.substr(0, narrow).find_first_not_of("0123456789") != line.npos) {
    return;
  }
  const std::string_view run = line.substr(0, line.find_first_not_of("0123456789"));
  // Cleared before the report, so that the field's name does not show the cut id as the record's.
  // Id then sees 0 and refuses the card.
  entity_id_ = 0;
  deck_.ReportFieldFault(
      BlockMessage::kBadInteger, FieldKey("id", 0, -1),
      Printf("%s in field %s, whose digits run on through the columns of X; as one number it is "
             "no id from 1 to 2147483647",
             run, FieldName("id", 0, -1)));
  deck_.ReportFieldFault(BlockMessage::kCardRefused, KeywordName(), ShownInMessage(run));
  is_refusal_told_ = true;
}

// Takes an id as Id does, but gives the FieldReader no link to the record and does not look for
// digits that run on into the next field.
std::uint32_t MeshCards::UnlinkedId() {
  entity_id_ = 0;
  const std::string_view field = deck_.line().TakeMeshField(deck_.format().narrow_width);
  if (deck_.line().TakeFieldPartedByBlank()) [[unlikely]]
    TellPartedField("id", 0, -1);
  // Reset before the id is converted, since the check for an unknown parameter may set it for this
  // card.
  is_refusal_told_ = false;
  std::uint32_t id = 0;
  if (!field.empty() && !ReadPlainUnsigned(field, id) && !ReadPlainDigits(field, id)) [[unlikely]] {
    id = RefusesIdOfUnknownParameter(field)
             ? 0
             : CheckedUnsigned(NumberPart(field, false, "id", 0), nullptr, "id", -1);
  }
  entity_id_ = id;
  if (entity_id_ == 0) [[unlikely]]
    RefuseCard();
  return entity_id_;
}

// Has no plain path: each field goes through the FieldReader. Negative values are kept, unlike in
// CheckedUnsigned, and a field that gives no number is 0.
std::int32_t MeshCards::Integer(std::string_view attribute) {
  const FieldLink link = Link(attribute);
  const std::string_view field = deck_.line().TakeMeshField(deck_.format().narrow_width);
  if (deck_.line().TakeFieldPartedByBlank()) [[unlikely]]
    TellPartedField(attribute, 0, -1);
  const std::string_view number = NumberPart(field, false, attribute, 0);
  fields_.NameFields("field " + FieldName(attribute, 0, -1), FieldKey(attribute, 0, -1),
                     ModelRecordId());
  const std::int32_t value = fields_.ToInteger(number, &link).value_or(0);
  fields_.NameFields({});
  return value;
}

void MeshCards::NoteUnreadData() {
  // Data past the card's last column, or past the part of a longer line that is read, is told
  // too: a number that the column edge cuts must not pass for a shorter one.
  const DeckLine& line = deck_.line();
  const std::string_view whole = line.whole_text();
  unread_.Note(whole, line.cursor(), whole.size(), line.is_free_format(),
               deck_.level().file->display_name(), deck_.level().file->line_number(),
               ModelRecordId(), {}, FieldEndingAt(line.cursor()));
}

// Lays out the current card's fields in order and adds up their widths until the sum is `column`.
// With widths 10 and 20 a node's fields end at 10, 30, 50 and 70, so column 50 gives "Y", while 45
// lies within a field and gives an empty name.
std::string MeshCards::FieldEndingAt(std::size_t column) const {
  const DeckLine& line = deck_.line();
  if (line.is_free_format()) return {};
  struct Field {
    std::size_t width;
    std::string_view attribute = {};
    std::uint32_t key = 0;
    int index = -1;
  };
  std::vector<Field> fields;
  const std::size_t narrow = narrow_width();
  const std::size_t wide = wide_width();
  const auto skip = [&](std::size_t count) { fields.insert(fields.end(), count, Field{narrow}); };
  // Line and file match only while the deck stands on a card that Continue moved to. Otherwise the
  // card is a record's first, and the count left from an earlier record must not be used.
  const bool goes_on = deck_.level().file->line_number() == continued_line_ &&
                       deck_.level().file.get() == continued_file_;
  const std::size_t card = goes_on ? continued_card_ : 0;
  if (entity_type_ == type_code::kNode) {
    if (card != 0) return {};
    fields = {{narrow, "id"}, {wide, "globalx"}, {wide, "globaly"}, {wide, "globalz"}};
  } else {
    if (card >= layout_.nodes_on_line.size()) return {};
    if (card == 0) fields.push_back({narrow, "id"});
    int slot = 0;
    // Slots count on over the lines of a record: if the first line holds 8 nodes, the second
    // begins at slot 8, which is named "node_ID9".
    for (std::size_t before = 0; before < card; ++before) slot += layout_.nodes_on_line[before];
    for (int last = slot + layout_.nodes_on_line[card]; slot < last; ++slot) {
      fields.push_back({narrow, "nodes", 0, slot});
    }
    const std::size_t nodes = layout_.nodes_on_line[0];
    using Tail = RecordLayout::Tail;
    // Only the first card has fields behind its nodes, so further lines end with their nodes.
    switch (card == 0 ? layout_.tail : Tail::kNone) {
      case Tail::kNone:
        break;
      case Tail::kShell:
        // As ReadAfterNodes reads them.
        if (version() < 2017) {
          // Counts the unused fields between the nodes and the thickness: 3 for a shell of four
          // nodes, 4 for one of three. With widths 10 and 20 the thickness then ends at column 100
          // in both branches.
          skip(7 - nodes);
        } else {
          skip(5 - nodes);
          fields.push_back({wide, {}, attribute_key::kPhiZ});
        }
        fields.push_back({wide, {}, attribute_key::kThickness});
        break;
      case Tail::kBeam:
        for (std::uint32_t axis = 0; axis < 3; ++axis) {
          fields.push_back({wide, {}, attribute_key::kBeamVx + axis});
        }
        break;
      case Tail::kSpring:
        skip(4);
        fields.push_back({narrow, "skew_ID"});
        break;
      case Tail::kNodeGroup:
        fields.push_back({narrow, "dependentnodeset"});
        break;
      case Tail::kCell:
        fields.push_back({narrow, "Flag"});
        fields.push_back({wide, "MASS"});
        break;
    }
  }
  std::size_t end = 0;
  for (const Field& field : fields) {
    end += field.width;
    if (end != column) continue;
    // A skipped field has neither attribute nor key. It must end the search here, or FieldLabel
    // would name it "field".
    if (field.attribute.empty() && field.key == 0) return {};
    return FieldLabel(field.attribute, field.key, field.index);
  }
  return {};
}

void MeshCards::TellUnreadData() const {
  if (unread_.count() == 0) return;
  // The keyword as the deck writes it, without the part or unit that its line may give.
  const std::string_view name = keyword_;
  // The search for '/' starts behind the leading one, so "/SHELL/1" gives "/SHELL". A keyword
  // without a second slash is taken whole.
  AddBlockMessageText(MessageLevel::kWarning, unread_.Place(keyword_),
                      unread_.Text(name.substr(0, name.find('/', 1))));
}

// Called as the line is read, before any of its fields is taken, so the flag holds for all of
// them.
void MeshCards::TellMixedLine() {
  // One message for the line: its blanks part fields as it says.
  deck_.line().SetPartingTold();
  deck_.ReportFieldFault(BlockMessage::kMixedLine, "mixed " + KeywordName(),
                         std::string(deck_.line().text()), MessageLevel::kWarning);
}

// Only a warning: the caller goes on to convert the field as it was taken.
void MeshCards::TellPartedField(std::string_view attribute, std::uint32_t key, int index) {
  deck_.ReportFieldFault(BlockMessage::kFieldPartedByBlank, FieldKey(attribute, key, index),
                         DescribeFieldPartedByBlank(deck_.line().BlankPartedText(),
                                                    "field " + FieldName(attribute, key, index)),
                         MessageLevel::kWarning);
}

// Only an id is refused here for an unknown parameter; a node field that names one goes on to the
// FieldReader. The link of an id field carries record id 0, as the id is not known yet.
std::uint32_t MeshCards::OtherUnsigned(std::string_view field, std::string_view attribute,
                                       int index) {
  if (attribute == "id" && RefusesIdOfUnknownParameter(field)) return 0;
  const FieldLink link = Link(attribute, 0, index);
  return CheckedUnsigned(NumberPart(field, false, attribute, 0, index), &link, attribute, index);
}

// `if_empty` also stands in when the FieldReader gives no value, so an optional field stays unset
// instead of becoming 0.
double MeshCards::OtherReal(std::string_view field, std::string_view attribute, std::uint32_t key,
                            double if_empty) {
  const FieldLink link = Link(attribute, key);
  const std::string_view number = NumberPart(field, true, attribute, key);
  fields_.NameFields("field " + FieldName(attribute, key, -1), FieldKey(attribute, key, -1),
                     ModelRecordId());
  const double value = fields_.ToReal(number, &link).value_or(if_empty);
  fields_.NameFields({});
  return value;
}

std::uint32_t MeshCards::CheckedUnsigned(std::string_view number, const FieldLink* link,
                                         std::string_view attribute, int index) {
  const std::string name = FieldName(attribute, 0, index);
  const std::string key = FieldKey(attribute, 0, index);
  fields_.NameFields("field " + name, key, ModelRecordId());
  const std::int32_t value = fields_.ToInteger(number, link).value_or(0);
  fields_.NameFields({});
  // The sign is checked before the cast, which would turn -5 into 4294967291.
  if (value >= 0) return static_cast<std::uint32_t>(value);
  deck_.ReportFieldFault(BlockMessage::kBadInteger, "negative " + key,
                         Printf("%s in field %s, which is negative", number, name));
  return 0;
}

// The result is a view into `field`, blanks included, and lives no longer than the line's text.
// `number_` holds a copy without blanks, used only to check how far a real number reaches: "7.2/3"
// is read for 3 of its 5 characters and refused, while "1. 5" becomes "1.5" and passes.
std::string_view MeshCards::NumberPart(std::string_view field, bool is_real,
                                       std::string_view attribute, std::uint32_t key, int index) {
  const std::string_view text = Trim(field, " \t");
  const std::string_view before_tab = text.substr(0, text.find('\t'));
  bool refused = before_tab.size() != text.size();
  number_.clear();
  for (const char c : before_tab) {
    if (c != ' ') number_ += c;
  }
  // A parameter reference is no number yet, so it is left to the FieldReader. So is text that does
  // not begin with a number, for which the length is 0.
  if (!refused && is_real && !number_.starts_with('&') && !number_.starts_with("-&")) {
    const std::size_t length = ReadLeadingFortranReal(number_).length;
    refused = length != 0 && length < number_.size();
  }
  // The field reader reads the number without its blanks, and shows the field as written.
  if (!refused) return before_tab;
  deck_.ReportFieldFault(
      is_real ? BlockMessage::kBadReal : BlockMessage::kBadInteger, FieldKey(attribute, key, index),
      Printf("%s in field %s", ShownInMessage(text), FieldName(attribute, key, index)),
      MessageLevel::kError, ModelRecordId());
  return {};
}

std::uint32_t MeshCards::ModelRecordId() const {
  if (entity_id_ == 0) return 0;
  const SubmodelRecord* submodel = fields_.model().include_tree.OwningSubmodel(include_id());
  if (!submodel) return entity_id_;
  const IdOffsets& offsets = submodel->resolved_offsets;
  const std::int32_t offset =
      offsets.OrGeneral(entity_type_ == type_code::kNode ? offsets.node : offsets.element);
  // The offset is signed. Unsigned addition wraps, so a negative one still gives the right id: 100
  // with an offset of -20 gives 80.
  return entity_id_ + static_cast<std::uint32_t>(offset);
}

std::string MeshCards::FieldName(std::string_view attribute, std::uint32_t key, int index) const {
  const std::string name = FieldLabel(attribute, key, index);
  const std::string keyword = KeywordName();
  // A sub-model's record by its id in the model, as the counted message names the others.
  return entity_id_ == 0
             ? Printf("%s of %s", name, keyword)
             : Printf("%s of %s", name, NameWithModelId(keyword, entity_id_, ModelRecordId()));
}

std::string MeshCards::FieldKey(std::string_view attribute, std::uint32_t key, int index) const {
  return Printf("%s of %s", FieldLabel(attribute, key, index), KeywordName());
}

// The attribute decides the name if there is one, and the key does otherwise. The three beam
// components have consecutive keys, as FieldEndingAt counts them. Slots count from 0 but names
// from 1, so slot 7 gives "node_ID8".
std::string MeshCards::FieldLabel(std::string_view attribute, std::uint32_t key, int index) const {
  std::string name = DeckFieldName(attribute);
  if (name.empty()) {
    switch (key) {
      case attribute_key::kThickness:
        name = "Thick";
        break;
      case attribute_key::kPhiZ:
        name = "phi";
        break;
      case attribute_key::kBeamVx:
        name = "Vx";
        break;
      case attribute_key::kBeamVx + 1:
        name = "Vy";
        break;
      case attribute_key::kBeamVx + 2:
        name = "Vz";
        break;
      default:
        name = "field";
    }
  }
  if (index >= 0) name += Printf("%d", index + 1);
  return name;
}

std::string MeshCards::KeywordName() const {
  const std::string_view text = keyword_;
  return ToUpper(text.substr(0, text.find('/', 1)));
}

// An empty attribute comes back empty, which tells FieldLabel to go by the key. An attribute
// without a name of its own here is shown as it is.
std::string MeshCards::DeckFieldName(std::string_view attribute) const {
  if (attribute == "id") {
    if (entity_type_ == type_code::kNode) return "node_ID";
    // "/SHELL/1" gives "shell_ID", "/TETRA4/2" "tetra4_ID".
    const std::string_view kind = std::string_view(keyword_).substr(1);
    std::string name(kind.substr(0, kind.find('/')));
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + "_ID";
  }
  if (attribute == "nodes") return "node_ID";
  if (attribute == "globalx") return "X";
  if (attribute == "globaly") return "Y";
  if (attribute == "globalz") return "Z";
  if (attribute == "dependentnodeset") return "grnod_ID";
  return std::string(attribute);
}

// Recognises "&name" and "-&name"; a marker with no name behind it returns false and goes the
// usual way. The parameter is looked up in the scope of the current include. When this returns
// true the caller must give the id as 0, so that the card is refused.
bool MeshCards::RefusesIdOfUnknownParameter(std::string_view field) {
  const std::string_view text = Trim(field, " \t");
  const std::size_t ampersand = text.starts_with('&') ? 0 : text.starts_with("-&") ? 1 : text.npos;
  if (ampersand == text.npos) return false;
  const std::string_view name = text.substr(ampersand + 1);
  BlockModel& model = fields_.model();
  const std::uint32_t scope = model.include_tree.ScopeOf(include_id());
  if (name.empty() || model.parameters.FindParameter(name, scope) != nullptr) return false;
  // The parameter's name is part of the key, so faults of different parameters are kept apart.
  deck_.ReportFieldFault(BlockMessage::kRecordRefusedByParameter,
                         Printf("%s %s", name, FieldKey("id", 0, -1)),
                         Printf("field %s names parameter %s, which is not declared above the card",
                                FieldName("id", 0, -1), name));
  is_refusal_told_ = true;
  return true;
}

// The count rises for each refused card, but the message is left out if a more exact one was given
// for this id.
void MeshCards::RefuseCard() {
  ++fields_.model().unread_instances;
  if (!is_refusal_told_) TellRefusedCard();
}

void MeshCards::TellRefusedCard() {
  const DeckLine& line = deck_.line();
  // The id is the first field, so the text up to the cursor is the id as written, with any
  // separator behind it trimmed. If nothing is left, the card joins the block's blank ones instead
  // of getting its own message.
  const std::string_view id = Trim(line.text().substr(0, line.cursor()), " \t,");
  if (id.empty()) return blank_id_cards_.Add(deck_.Place());
  deck_.ReportFieldFault(BlockMessage::kCardRefused, KeywordName(), ShownInMessage(id));
}

}  // namespace quarion::mesh_cards_internal
