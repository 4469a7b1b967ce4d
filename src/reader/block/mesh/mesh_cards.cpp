#include "reader/block/mesh/mesh_cards.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <type_traits>
#include <utility>

#include "descriptor/model/type_map.hpp"
#include "reader/block/block_model.hpp"
#include "reader/cards/card_line.hpp"
#include "reader/cards/number_text.hpp"
#include "reader/cards/plain_run.hpp"
#include "reader/cards/unread_lines.hpp"
#include "reader/mesh/plain_fields.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// The cards of one block whose id is blank, as a blank line's is. A block may hold millions of
/// blank lines: the first is told, and the count of all of them is added to its message when the
/// block ends.
class BlankIdCards {
 public:
  BlankIdCards() = default;
  BlankIdCards(const BlankIdCards&) = delete;
  BlankIdCards& operator=(const BlankIdCards&) = delete;
  ~BlankIdCards() {
    zwReaderMessageList& messages = GetQuarionReaderMessages();
    if (count_ < 2 || first_ >= messages.size()) return;
    const zwReaderMessage first = messages[first_];
    roll_.SetLead(" They stand");
    roll_.AppendTo(AddBlockMessage(BlockMessage::kBlankIdCards, first.level,
                                   {first.context1, first.context2, first.fileName, first.line},
                                   "blank", count_));
    messages[first_] = std::move(messages.back());
    messages.pop_back();
  }

  void Add(const MessagePlace& place) {
    if (roll_.IsFull()) {
      roll_.Count();
    } else {
      roll_.Add(0, place.fileName, place.line);
    }
    if (count_++ > 0) return;
    first_ = GetQuarionReaderMessages().size();
    AddBlockMessage(BlockMessage::kCardRefused, MessageLevel::kError, place, "blank");
  }

 private:
  std::size_t first_ = 0;
  int count_ = 0;
  /// Where they stand.
  InstanceRoll roll_;
};

/// The cards of one node or element keyword, field by field. This is the reader's hot path: a plain
/// number is converted in place, and only anything else goes to the FieldReader.
class MeshCards {
 public:
  MeshCards(FieldReader& fields, int entity_type, std::uint32_t object_class)
      : fields_(fields),
        deck_(fields.deck()),
        entity_type_(entity_type),
        object_class_(object_class),
        keyword_(deck_.keyword_text()),
        file_(deck_.level().file->display_name()),
        file_include_(deck_.level().include_id),
        keyword_line_(deck_.level().file->line_number()) {}

  /// Moves from the keyword line to the first card; false if there is none.
  bool First() {
    const std::size_t comment_count = deck_.comments().Count();
    const bool found = ReadCardLine();
    // The comment right above the first card names its columns.
    if (found && deck_.comments().Count() > comment_count) deck_.comments().DropLast(1);
    return found;
  }

  /// Moves to the next record's card; false if there is none.
  bool Next() {
    if (deck_.AtCard()) {
      EndCard();
      deck_.comments().Release();
      if (ReadCardLine()) return true;
    }
    TellUnreadData();
    return false;
  }

  /// Moves to a further line of the same record, which is an error to leave out.
  bool Continue() {
    // Told at the record's last card: the file may have ended.
    const std::uint32_t line = deck_.level().file->line_number();
    if (deck_.level().include_id != file_include_) [[unlikely]] {
      file_include_ = deck_.level().include_id;
      file_ = deck_.level().file->display_name();
    }
    EndCard();
    if (ReadCardLine()) return true;
    AddBlockMessageText(MessageLevel::kError,
                        {.context1 = keyword_, .fileName = file_, .line = line},
                        Printf("A line of %s %u is missing", KeywordName(), entity_id_));
    return false;
  }

  void GiveCommentsTo(const void* record) {
    KeptLines comments = std::exchange(held_comments_, {});
    comments.Append(deck_.comments().TakeKept());
    if (!comments.empty()) fields_.model().mesh_comments[record] = std::move(comments);
  }
  /// Keeps the comments for the next record, as that of this card is not made.
  void HoldComments() { held_comments_.Append(deck_.comments().TakeKept()); }

  std::uint32_t include_id() const { return deck_.level().include_id; }

  /// Keeps where the record just added stands, for the messages about it.
  template <class Pool>
  void NotePlace(Pool& pool) const {
    pool.places().Note(pool.size() - 1, {include_id(), deck_.level().file->line_number()},
                       keyword_line_);
  }
  int version() const { return deck_.format().version; }

  /// The first field of a record.
  /// A blank, 0 or refused id is told, and is 0: the card is read, but makes no record.
  std::uint32_t Id() {
    entity_id_ = 0;
    is_refusal_told_ = false;
    entity_id_ = Unsigned("id");
    if (entity_type_ == type_code::kNode && MayRunOn()) [[unlikely]]
      RefuseRunOnId();
    if (entity_id_ == 0) [[unlikely]]
      RefuseCard();
    return entity_id_;
  }

  // A node's id whose digits fill its columns and go on through those of X, which then holds no
  // point, sign or exponent, is a number written past its columns: as one it is no id, and the X
  // that its digits give is no coordinate. "123456789012345678901234567890" makes no node
  // 1234567890 at 1.2e19.

  /// Whether the id just taken fills its columns with digits, and a digit follows.
  bool MayRunOn() const {
    const DeckLine& line = deck_.line();
    const std::size_t at = line.cursor();
    const std::size_t narrow = deck_.format().narrow_width;
    return at == narrow && at < line.text().size() && IsDigit(line.text()[at]) &&
           IsDigit(line.text()[at - 1]) && !line.is_free_format();
  }
  [[gnu::cold, gnu::noinline]] void RefuseRunOnId() {
    const std::string_view line = deck_.line().text();
    const std::size_t narrow = deck_.format().narrow_width;
    const std::string_view x = line.substr(narrow, deck_.format().wide_width);
    if (x.size() != static_cast<std::size_t>(deck_.format().wide_width) ||
        !std::ranges::all_of(x, IsDigit) ||
        line.substr(0, narrow).find_first_not_of("0123456789") != line.npos) {
      return;
    }
    const std::string_view run = line.substr(0, line.find_first_not_of("0123456789"));
    entity_id_ = 0;
    deck_.ReportFieldFault(
        BlockMessage::kBadInteger, FieldKey("id", 0, -1),
        Printf("%s in field %s, whose digits run on through the columns of X; as one number it is "
               "no id from 1 to 2147483647",
               run, FieldName("id", 0, -1)));
    deck_.ReportFieldFault(BlockMessage::kCardRefused, KeywordName(), ShownInMessage(run));
    is_refusal_told_ = true;
  }
  std::uint32_t UnlinkedId() {
    entity_id_ = 0;
    const std::string_view field = deck_.line().TakeMeshField(deck_.format().narrow_width);
    if (deck_.line().TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField("id", 0, -1);
    is_refusal_told_ = false;
    std::uint32_t id = 0;
    if (!field.empty() && !ReadPlainUnsigned(field, id) && !ReadPlainDigits(field, id))
        [[unlikely]] {
      id = RefusesIdOfUnknownParameter(field)
               ? 0
               : CheckedUnsigned(NumberPart(field, false, "id", 0), nullptr, "id", -1);
    }
    entity_id_ = id;
    if (entity_id_ == 0) [[unlikely]]
      RefuseCard();
    return entity_id_;
  }

  // The plain paths are inlined into the record loops; the general readers stay out of line.

  [[gnu::always_inline]] std::uint32_t Unsigned(std::string_view attribute, int index = -1) {
    const std::string_view field = deck_.line().TakeMeshField(deck_.format().narrow_width);
    if (deck_.line().TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField(attribute, 0, index);
    std::uint32_t value = 0;
    const bool is_plain =
        field.empty() || ReadPlainUnsigned(field, value) || ReadPlainDigits(field, value);
    if (is_plain) [[likely]]
      return value;
    return OtherUnsigned(field, attribute, index);
  }

  std::int32_t Integer(std::string_view attribute) {
    const FieldLink link = Link(attribute);
    const std::string_view field = deck_.line().TakeMeshField(deck_.format().narrow_width);
    if (deck_.line().TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField(attribute, 0, -1);
    const std::string_view number = NumberPart(field, false, attribute, 0);
    fields_.NameFields("field " + FieldName(attribute, 0, -1), FieldKey(attribute, 0, -1));
    const std::int32_t value = fields_.ToInteger(number, &link).value_or(0);
    fields_.NameFields({});
    return value;
  }

  /// An empty field is 0.
  double Real(std::string_view attribute) { return Real(attribute, 0, 0); }
  /// An empty field is unset.
  double OptionalReal(std::uint32_t key) { return Real({}, key, kUnsetElementReal); }

  void Position(QuarionNODE& node) {
    node.position = {Real("globalx"), Real("globaly"), Real("globalz")};
  }

  /// Fills the node slots from `first` up to `last`.
  template <class Element>
  void Nodes(Element& element, int first = 0,
             int last = std::tuple_size_v<decltype(Element::nodes)>) {
    for (int slot = first; slot < last; ++slot) element.nodes[slot] = Unsigned("nodes", slot);
  }

  void Skip(int count) {
    for (int i = 0; i < count; ++i) {
      deck_.line().TakeMeshField(deck_.format().narrow_width);
      if (deck_.line().TakeFieldPartedByBlank()) [[unlikely]]
        TellPartedField({}, 0, -1);
    }
  }

  /// Whether the card's line has no field left, so that each one after is blank.
  bool AtLineEnd() const { return deck_.line().cursor() == deck_.line().text().size(); }

  std::size_t narrow_width() const { return deck_.format().narrow_width; }
  std::size_t wide_width() const { return deck_.format().wide_width; }

  /// Reads the cards that follow where they lie in the input buffer, for as long as `read` takes
  /// them, and moves on to the last one taken, as Next does to each. `read(line)` is given the
  /// bytes of a line with at least `most_length` bytes and a line end behind them; it either adds
  /// the record of a card of plain numbers and blanks in fixed columns, ended by its line end, and
  /// gives the card's length, or gives 0 with nothing added. Fields that hold only such bytes
  /// hold no comma, tab or line end, so each line needs no other look, and the lines, places and
  /// the end of the current card are taken once for the lot.
  ///
  /// A long run of such cards is first converted side by side (ConvertSideBySide): `convert(line,
  /// card)` is `read` without its record, for the cards whose record `add(card)` makes alone, at
  /// least `least_length` bytes each; it gives 0 for any other card, which `read` then takes in
  /// turn, as it does every card behind it.
  template <class Card, class Pool, class Convert, class Add, class Read>
  [[gnu::always_inline]] void ReadPlainCards(Pool& pool, std::size_t most_length,
                                             std::size_t least_length, Convert&& convert, Add&& add,
                                             Read&& read) {
    const std::string_view ahead = deck_.UnreadBytes();
    // The byte behind a line end tells whether it is a pair.
    if (ahead.size() <= most_length + 1) return;
    const char* const first = ahead.data();
    const char* const last_begin = first + (ahead.size() - most_length - 1);
    const std::size_t first_record = pool.size();
    PlainRun run{first, nullptr, 0, 0};
    ConvertSideBySide<Card>(last_begin, least_length, "/#$", convert, add, run);
    while (run.at < last_begin) {
      const std::size_t length = read(run.at);
      if (length == 0) break;
      run.Take(length);
    }
    if (run.count == 0) return;
    EndCard();
    deck_.comments().Release();
    pool.places().NoteConsecutive(first_record, run.count,
                                  {include_id(), deck_.level().file->line_number() + 1},
                                  keyword_line_);
    deck_.TakePlainLines(run.count, run.last - first, run.last_length, run.at - first);
  }

  /// Links the current record to the parameter, if any, that gave a number of the keyword line.
  void LinkKeywordField(const KeywordInteger& field, std::string_view attribute,
                        std::uint32_t key) {
    fields_.RecordParameterUse(field, Link(attribute, key));
  }

  /// Ten fields of the narrow width, as the cards of every other keyword have.
  static constexpr std::size_t kFieldsPerLine = 10;

 private:
  void EndCard() {
    // A card whose line ends with its fields leaves the cursor at the line's end.
    if (!deck_.line().AtWholeEnd()) [[unlikely]]
      NoteUnreadData();
  }
  [[gnu::cold, gnu::noinline]] void NoteUnreadData() {
    // Data past the card's last column, or past the part of a longer line that is read, is told
    // too: a number that the column edge cuts must not pass for a shorter one.
    const DeckLine& line = deck_.line();
    const std::string_view whole = line.whole_text();
    unread_.Note(whole, line.cursor(), whole.size(), line.is_free_format(),
                 deck_.level().file->display_name(), deck_.level().file->line_number());
  }
  void TellUnreadData() const {
    if (unread_.count() == 0) return;
    // The keyword as the deck writes it, without the part or unit that its line may give.
    const std::string_view name = keyword_;
    AddBlockMessageText(MessageLevel::kWarning, unread_.Place(keyword_),
                        unread_.Text(name.substr(0, name.find('/', 1))));
  }

  bool ReadCardLine() {
    // The markers of plot elements are the only comments that come this far.
    while (deck_.ReadNextDeckLine() && deck_.line().text().starts_with('#')) continue;
    if (!deck_.AtCard()) return false;
    if (deck_.line().is_free_format() && AlignsNumbersInColumns(deck_.line().text())) [[unlikely]]
      TellMixedLine();
    return true;
  }
  [[gnu::cold, gnu::noinline]] void TellMixedLine() {
    // One message for the line: its blanks part fields as it says.
    deck_.line().SetPartingTold();
    deck_.ReportFieldFault(BlockMessage::kMixedLine, "mixed " + KeywordName(),
                           std::string(deck_.line().text()), MessageLevel::kWarning);
  }
  /// Told once for the card, of the field just taken, which a blank parts from the one before.
  [[gnu::cold, gnu::noinline]] void TellPartedField(std::string_view attribute, std::uint32_t key,
                                                    int index) {
    deck_.ReportFieldFault(BlockMessage::kFieldPartedByBlank, FieldKey(attribute, key, index),
                           DescribeFieldPartedByBlank(deck_.line().BlankPartedText(),
                                                      "field " + FieldName(attribute, key, index)),
                           MessageLevel::kWarning);
  }

  [[gnu::always_inline]] double Real(std::string_view attribute, std::uint32_t key,
                                     double if_empty) {
    const std::string_view field = deck_.line().TakeMeshField(deck_.format().wide_width);
    if (deck_.line().TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField(attribute, key, -1);
    double value = if_empty;
    if (field.empty() || ReadPlainReal(field, value)) [[likely]]
      return value;
    return OtherReal(field, attribute, key, if_empty);
  }

  [[gnu::noinline]] std::uint32_t OtherUnsigned(std::string_view field, std::string_view attribute,
                                                int index) {
    if (attribute == "id" && RefusesIdOfUnknownParameter(field)) return 0;
    const FieldLink link = Link(attribute, 0, index);
    return CheckedUnsigned(NumberPart(field, false, attribute, 0, index), &link, attribute, index);
  }
  [[gnu::noinline]] double OtherReal(std::string_view field, std::string_view attribute,
                                     std::uint32_t key, double if_empty) {
    const FieldLink link = Link(attribute, key);
    const std::string_view number = NumberPart(field, true, attribute, key);
    fields_.NameFields("field " + FieldName(attribute, key, -1), FieldKey(attribute, key, -1));
    const double value = fields_.ToReal(number, &link).value_or(if_empty);
    fields_.NameFields({});
    return value;
  }

  /// Every unsigned field of a mesh card is an id. A negative one is refused, not taken as 0: a 0
  /// in a node's place would make another shape of the element.
  std::uint32_t CheckedUnsigned(std::string_view number, const FieldLink* link,
                                std::string_view attribute, int index) {
    const std::string name = FieldName(attribute, 0, index);
    const std::string key = FieldKey(attribute, 0, index);
    fields_.NameFields("field " + name, key);
    const std::int32_t value = fields_.ToInteger(number, link).value_or(0);
    fields_.NameFields({});
    if (value >= 0) return static_cast<std::uint32_t>(value);
    deck_.ReportFieldFault(BlockMessage::kBadInteger, "negative " + key,
                           Printf("%s in field %s, which is negative", number, name));
    return 0;
  }

  /// The part of a field that its number is read from; blanks within it do not count. A tab
  /// between two characters ends it, as does whatever follows a real number. A field that holds
  /// more than its number is refused, as one whose exponent is cut short: "2<tab>20.0<tab>5.0"
  /// is no node 2 whose coordinates are lost, and "1.5x2" no 1.5. It keeps its default, as a
  /// blank one does, and a refused id makes no record.
  std::string_view NumberPart(std::string_view field, bool is_real, std::string_view attribute,
                              std::uint32_t key, int index = -1) {
    const std::string_view text = Trim(field, " \t");
    const std::string_view before_tab = text.substr(0, text.find('\t'));
    bool refused = before_tab.size() != text.size();
    number_.clear();
    for (const char c : before_tab) {
      if (c != ' ') number_ += c;
    }
    if (!refused && is_real && !number_.starts_with('&') && !number_.starts_with("-&")) {
      const std::size_t length = ReadLeadingFortranReal(number_).length;
      refused = length != 0 && length < number_.size();
    }
    // The field reader reads the number without its blanks, and shows the field as written.
    if (!refused) return before_tab;
    deck_.ReportFieldFault(
        is_real ? BlockMessage::kBadReal : BlockMessage::kBadInteger,
        FieldKey(attribute, key, index),
        Printf("%s in field %s", ShownInMessage(text), FieldName(attribute, key, index)));
    return {};
  }

  /// The field as a message names it, by the name that the deck's column comments give it, and its
  /// record by keyword and id: "X of /NODE 12", "node_ID3 of /SHELL 5", "shell_ID of /SHELL" while
  /// the record has no id. Only the path that refuses a field comes here.
  std::string FieldName(std::string_view attribute, std::uint32_t key, int index) const {
    const std::string name = FieldLabel(attribute, key, index);
    const std::string keyword = KeywordName();
    return entity_id_ == 0 ? Printf("%s of %s", name, keyword)
                           : Printf("%s of %s %u", name, keyword, entity_id_);
  }
  /// The field of every record of the keyword, "X of /NODE": a fault of it is told at its first
  /// record, with the count of all.
  std::string FieldKey(std::string_view attribute, std::uint32_t key, int index) const {
    return Printf("%s of %s", FieldLabel(attribute, key, index), KeywordName());
  }
  /// "X", "node_ID3".
  std::string FieldLabel(std::string_view attribute, std::uint32_t key, int index) const {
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

  /// The keyword without the part or unit that its line may give, in upper case: "/SHELL".
  std::string KeywordName() const {
    const std::string_view text = keyword_;
    return ToUpper(text.substr(0, text.find('/', 1)));
  }

  /// The deck's name of a field that the records know by their attribute name.
  std::string DeckFieldName(std::string_view attribute) const {
    if (attribute == "id") {
      if (entity_type_ == type_code::kNode) return "node_ID";
      // "/SHELL/1" gives "shell_ID", "/TETRA4/2" "tetra4_ID".
      const std::string_view kind = std::string_view(keyword_).substr(1);
      std::string name(kind.substr(0, kind.find('/')));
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

  /// An id that names a parameter that the deck does not declare makes no record: told once, by
  /// what it names and what it leaves out.
  bool RefusesIdOfUnknownParameter(std::string_view field) {
    const std::string_view text = Trim(field, " \t");
    const std::size_t ampersand = text.starts_with('&')    ? 0
                                  : text.starts_with("-&") ? 1
                                                           : text.npos;
    if (ampersand == text.npos) return false;
    const std::string_view name = text.substr(ampersand + 1);
    BlockModel& model = fields_.model();
    const std::uint32_t scope = model.include_tree.ScopeOf(include_id());
    if (name.empty() || model.parameters.FindParameter(name, scope) != nullptr) return false;
    deck_.ReportFieldFault(
        BlockMessage::kRecordRefusedByParameter, Printf("%s %s", name, FieldKey("id", 0, -1)),
        Printf("field %s names parameter %s, which is not declared above the card",
               FieldName("id", 0, -1), name));
    is_refusal_told_ = true;
    return true;
  }

  /// The card makes nothing, and counts among what the model lacks.
  [[gnu::cold, gnu::noinline]] void RefuseCard() {
    ++fields_.model().unread_instances;
    if (!is_refusal_told_) TellRefusedCard();
  }

  void TellRefusedCard() {
    const DeckLine& line = deck_.line();
    const std::string_view id = Trim(line.text().substr(0, line.cursor()), " \t,");
    if (id.empty()) return blank_id_cards_.Add(deck_.Place());
    deck_.ReportFieldFault(BlockMessage::kCardRefused, KeywordName(), ShownInMessage(id));
  }

  FieldLink Link(std::string_view attribute, std::uint32_t key = 0, int index = -1) const {
    return {entity_type_, object_class_, entity_id_, attribute, key, index};
  }

  FieldReader& fields_;
  DeckReader& deck_;
  std::uint32_t entity_type_;
  std::uint32_t object_class_;
  std::uint32_t entity_id_ = 0;
  /// Whether the refusal of the current record's id has been told.
  bool is_refusal_told_ = false;
  const std::string keyword_;
  /// That of the include with this id.
  std::string file_;
  std::uint32_t file_include_;
  std::uint32_t keyword_line_;
  UnreadLines unread_;
  BlankIdCards blank_id_cards_;
  KeptLines held_comments_;
  std::string number_;
};

// The layouts of the element cards, from the field behind the id on. A card of one line holds the
// nodes, then what ReadAfterNodes reads.

template <class Element>
constexpr bool kIsOneLine =
    !std::is_same_v<Element, QuarionTetra10> && !std::is_same_v<Element, QuarionShell16> &&
    !std::is_same_v<Element, QuarionBrick20> && !std::is_same_v<Element, QuarionXelem> &&
    !std::is_same_v<Element, QuarionSPHCEL>;

/// The card of a record whose line ends with its nodes, read where it lies: each field behind is
/// blank, as MeshCards reads it.
struct BlankTail {
  static constexpr bool AtLineEnd() { return true; }
  static void Skip(int) {}
  static std::uint32_t Unsigned(std::string_view) { return 0; }
  static double OptionalReal(std::uint32_t) { return kUnsetElementReal; }
  int version() const { return deck_version; }
  int deck_version;
};

/// The fields behind the nodes of a card read where it lies, from the line's own bytes: blanks,
/// and plain numbers in their fixed columns of the narrow width `Narrow`, as MeshCards takes them.
/// Any other field, and a card that its layout does not read to its line end, fails it: that card
/// is left to MeshCards. Each byte up to the line end is taken by a field that holds no line end,
/// so the first line end of the line is `end` when the card is read.
template <std::size_t Narrow>
class PlacedTail {
 public:
  PlacedTail(const char* line, std::size_t cursor, std::size_t end, int version)
      : line_(line), cursor_(cursor), end_(end), version_(version) {}

  [[gnu::always_inline]] bool AtLineEnd() const { return cursor_ == end_; }
  /// Fields whose values the layout does not take: blanks only.
  [[gnu::always_inline]] void Skip(int count) {
    for (int i = 0; i < count; ++i) plain_ &= IsBlank(Take<Narrow>());
  }
  [[gnu::always_inline]] std::uint32_t Unsigned(std::string_view) {
    const std::string_view field = Take<Narrow>();
    std::uint32_t value = 0;
    plain_ &= field.empty() || ReadPlainUnsigned(field, value) || ReadPlainDigits(field, value);
    return value;
  }
  [[gnu::always_inline]] double OptionalReal(std::uint32_t) {
    const std::string_view field = Take<2 * Narrow>();
    double value = kUnsetElementReal;
    // The fixed-point shape of nearly every value in place, any other through the call.
    plain_ &=
        (field.size() == 2 * Narrow &&
         plain_fields_internal::ReadFixedPoint(field.data(), field.data() + field.size(), value)) ||
        ReadPlainReal(field, value) || IsBlank(field);
    return value;
  }
  int version() const { return version_; }

  /// Whether the card was read to its line end, every field plain.
  bool IsRead() const { return plain_ && AtLineEnd(); }

 private:
  template <std::size_t Width>
  [[gnu::always_inline]] std::string_view Take() {
    // A whole field, but at the line end.
    const std::size_t length = end_ - cursor_ >= Width ? Width : end_ - cursor_;
    const std::string_view field(line_ + cursor_, length);
    cursor_ += length;
    return field;
  }
  /// Eight bytes at a time while there are eight.
  [[gnu::always_inline]] static bool IsBlank(std::string_view field) {
    using namespace plain_fields_internal;
    std::size_t at = 0;
    std::uint64_t others = 0;
    for (; at + 8 <= field.size(); at += 8) others |= LoadEight(field.data() + at) ^ kBlanks;
    for (; at < field.size(); ++at) others |= static_cast<unsigned char>(field[at] ^ ' ');
    return others == 0;
  }

  const char* line_;
  std::size_t cursor_;
  std::size_t end_;
  int version_;
  bool plain_ = true;
};

/// The place of the first line end in `line` from `from` up to `last`, both included; `last` + 1
/// if there is none.
inline std::size_t FindLineEnd(const char* line, std::size_t from, std::size_t last) {
#if defined(__SSE2__)
  // Sixteen bytes at a time; the last look ends at `last`, over bytes already seen.
  for (std::size_t at = from; at <= last; at += 16) {
    const std::size_t start = std::min(at, last + 1 - 16);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + start));
    const auto ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))) >>
        (at - start));
    if (ends != 0) return at + static_cast<std::size_t>(std::countr_zero(ends));
  }
  return last + 1;
#else
  std::size_t at = from;
  while (at <= last && !NOXInputFile::IsLineEnd(line[at])) ++at;
  return at;
#endif
}

// The pool is that of the record, for the fields that it keeps apart.

template <class Card, ElementCode Code, std::size_t NodeCount, std::size_t ChunkSize>
void ReadAfterNodes(Card&, ElementRecord<Code, NodeCount, ChunkSize>&, auto&) {}

/// The shell is the last of the pool, its unit already set.
template <class Card, ElementCode Code, std::size_t NodeCount>
[[gnu::always_inline]] inline void ReadAfterNodes(Card& card, ShellRecord<Code, NodeCount>&,
                                                  MeshPool<ShellRecord<Code, NodeCount>>& pool) {
  // As nearly every card of a mesh, one that ends with its nodes: the fields behind are blank.
  if (card.AtLineEnd()) [[likely]]
    return;
  double phi_z = kUnsetElementReal;
  if (card.version() < 2017) {
    card.Skip(7 - NodeCount);
  } else {
    card.Skip(5 - NodeCount);
    phi_z = card.OptionalReal(attribute_key::kPhiZ);
  }
  const double thickness = card.OptionalReal(attribute_key::kThickness);
  SetShellReals(pool, pool.size() - 1, thickness, phi_z);
}

template <class Card>
void ReadAfterNodes(Card& card, QuarionBeam& beam, auto&) {
  if (card.AtLineEnd()) {
    beam.orientation.fill(kUnsetElementReal);
    return;
  }
  for (std::uint32_t axis = 0; axis < 3; ++axis) {
    beam.orientation[axis] = card.OptionalReal(attribute_key::kBeamVx + axis);
  }
}

template <class Card>
void ReadAfterNodes(Card& card, QuarionSpring& spring, auto&) {
  card.Skip(4);
  spring.skew_id = card.Unsigned("skew_ID");
}

template <class Card>
void ReadAfterNodes(Card&, QuarionBrick& brick, auto&) {
  brick.SetSolidKind();
}

template <class Element>
requires kIsOneLine<Element>
void ReadFields(MeshCards& card, Element& element, MeshPool<Element>& pool) {
  card.Nodes(element);
  ReadAfterNodes(card, element, pool);
}

void ReadFields(MeshCards& card, QuarionTetra10& tetra, auto&) {
  if (card.Continue()) card.Nodes(tetra);
}

/// Eight nodes, then a line with those up to `third_line_start`, then a line with the rest.
template <class Element>
void ReadThreeLines(MeshCards& card, Element& element, int third_line_start) {
  card.Nodes(element, 0, 8);
  if (!card.Continue()) return;
  card.Nodes(element, 8, third_line_start);
  if (card.Continue()) card.Nodes(element, third_line_start);
}

void ReadFields(MeshCards& card, QuarionShell16& shell, auto&) { ReadThreeLines(card, shell, 12); }
void ReadFields(MeshCards& card, QuarionBrick20& brick, auto&) { ReadThreeLines(card, brick, 16); }

void ReadFields(MeshCards& card, QuarionXelem& element, auto&) {
  element.node_group_id = card.Unsigned("dependentnodeset");
}

void ReadFields(MeshCards& card, QuarionSPHCEL& cell, auto&) {
  cell.flag = card.Integer("Flag");
  cell.mass = card.Real("MASS");
}

/// Calls `read` with the widths of the fields of the current format as constants, for the plain
/// readers, which fold them into their conversions; not at all for other widths.
template <class Read>
[[gnu::always_inline]] inline void WithPlainWidths(const MeshCards& cards, Read&& read) {
  if (cards.narrow_width() == 10 && cards.wide_width() == 20) {
    read(std::integral_constant<std::size_t, 10>(), std::integral_constant<std::size_t, 20>());
  } else if (cards.narrow_width() == 8 && cards.wide_width() == 16) {
    read(std::integral_constant<std::size_t, 8>(), std::integral_constant<std::size_t, 16>());
  }
}

/// The id and nodes of the element card at `line`, where its fields up to its line end, or all of
/// them, are the id and nodes in plain numbers, as nearly all are: the length of those fields, at
/// whose end either the line ends or further fields begin. 0 for any other card. The line has the
/// bytes of all the fields, and one more, behind it.
template <std::size_t Count>
[[gnu::always_inline]] inline std::size_t ReadPlainElementCard(
    const char* line, std::size_t width, std::array<std::uint32_t, Count>& numbers) {
  // Every field, without a look for the line end among them: a plain field holds none, so where
  // all are plain, the line ends behind them or goes on with the fields behind the nodes.
  bool is_plain = true;
  for (std::size_t i = 0; i + 1 < Count; i += 2) {
    is_plain &= ReadPlainUnsignedPair(line + i * width, width, numbers[i], numbers[i + 1]);
  }
  if constexpr (Count % 2 != 0) {
    is_plain &= ReadPlainUnsigned({line + (Count - 1) * width, width}, numbers[Count - 1]);
  }
  if (is_plain) [[likely]]
    return numbers[0] == 0 ? 0 : Count * width;
  numbers.fill(0);
  // The id, then each node, while the line goes on: two fields at once where both are there.
  std::size_t length = 0;
  for (std::size_t i = 0; i < Count;) {
    if (length != 0 && NOXInputFile::IsLineEnd(line[length])) break;
    if (i + 1 < Count && !NOXInputFile::IsLineEnd(line[length + width])) {
      if (!ReadPlainUnsignedPair(line + length, width, numbers[i], numbers[i + 1])) return 0;
      length += 2 * width;
      i += 2;
      continue;
    }
    if (!ReadPlainUnsigned({line + length, width}, numbers[i])) return 0;
    length += width;
    ++i;
  }
  return numbers[0] == 0 || !NOXInputFile::IsLineEnd(line[length]) ? 0 : length;
}

/// What the elements of a run of cards share.
struct ElementKin {
  std::uint32_t include_id;
  std::uint32_t part_id;
  std::uint32_t unit_id;
};

/// A new element of the pool, of that kin, with the id and nodes of `numbers`.
template <class Element, std::size_t Count>
[[gnu::always_inline]] inline Element& AddElement(MeshPool<Element>& pool, const ElementKin& kin,
                                                  const std::array<std::uint32_t, Count>& numbers) {
  Element& element = pool.Add();
  element.include_id = kin.include_id;
  element.part_id = kin.part_id;
  if constexpr (kHasSideFields<Element>) {
    if (kin.unit_id != 0) SetShellUnit(pool, pool.size() - 1, kin.unit_id);
  }
  element.id = numbers[0];
  std::copy(numbers.begin() + 1, numbers.end(), element.nodes.begin());
  return element;
}

/// The length of the card at `line` whose id and nodes, `length` bytes, are `numbers`, where its
/// fields behind them are those that PlacedTail takes up to its line end, with its element added;
/// 0, and no element, for any other card.
template <std::size_t Narrow, std::size_t MostLength, class Element, std::size_t Count>
[[gnu::noinline]] std::size_t ReadPlacedTail(const char* line, std::size_t length, int version,
                                             MeshPool<Element>& pool, const ElementKin& kin,
                                             const std::array<std::uint32_t, Count>& numbers) {
  // The line goes on to the card's last column, as nearly all such lines do, or ends before.
  // Data past that column is told by MeshCards.
  const std::size_t end = NOXInputFile::IsLineEnd(line[MostLength])
                              ? MostLength
                              : FindLineEnd(line, length + 1, MostLength);
  if (end > MostLength) return 0;
  PlacedTail<Narrow> tail(line, length, end, version);
  ReadAfterNodes(tail, AddElement(pool, kin, numbers), pool);
  if (tail.IsRead()) [[likely]]
    return end;
  pool.RemoveLast();
  return 0;
}

/// The elements of the cards that follow, for as long as they are cards of one line that
/// ReadPlainElementCard reads.
template <class Element>
void ReadPlainElements(MeshCards& cards, MeshPool<Element>& pool, std::uint32_t part_id,
                       std::uint32_t unit_id) {
  using Numbers = std::array<std::uint32_t, 1 + std::tuple_size_v<decltype(Element::nodes)>>;
  const ElementKin kin{cards.include_id(), part_id, unit_id};
  const int version = cards.version();
  BlankTail blank_tail{version};
  WithPlainWidths(cards, [&](auto width, auto) {
    // The fields behind the nodes go on to the card's last column.
    constexpr std::size_t kMostLength = MeshCards::kFieldsPerLine * width;
    static_assert(std::tuple_size_v<Numbers> <= MeshCards::kFieldsPerLine);
    // Cards that end with their nodes go side by side; those with fields behind, in turn.
    const auto convert = [width](const char* line, Numbers& numbers) -> std::size_t {
      numbers = {};
      const std::size_t length = ReadPlainElementCard(line, width, numbers);
      return length != 0 && NOXInputFile::IsLineEnd(line[length]) ? length : 0;
    };
    const auto add = [&](const Numbers& numbers) {
      ReadAfterNodes(blank_tail, AddElement(pool, kin, numbers), pool);
    };
    // A card may end behind its id.
    cards.ReadPlainCards<Numbers>(
        pool, kMostLength, width, convert, add, [&](const char* line) -> std::size_t {
          Numbers numbers{};
          const std::size_t length = ReadPlainElementCard(line, width, numbers);
          if (length == 0) return 0;
          if (!NOXInputFile::IsLineEnd(line[length])) [[unlikely]] {
            return ReadPlacedTail<width, kMostLength>(line, length, version, pool, kin, numbers);
          }
          add(numbers);
          return length;
        });
  });
}

/// The elements of a keyword line that gives no part, as /SHELL or /SHELL/&P of a P of 0, have
/// none: told once for the keyword line, at its first element. A part that was refused, or whose
/// parameter has no value, is told as such.
[[gnu::cold]] void TellNoPart(const FieldReader& fields, const KeywordInteger& part) {
  if (part.refused || (part.parameter && part.parameter->failed)) return;
  const DeckReader& deck = fields.deck();
  deck.ReportError(BlockMessage::kElementsWithoutPart,
                   part.parameter ? Printf("%s names parameter %s, whose value %.15g gives part 0",
                                           deck.keyword_text(), part.parameter->name,
                                           part.parameter->GetRealValue())
                                  : Printf("%s gives no part", deck.keyword_text()));
}

/// A mesh keyword line gives its block's part, a shell's unit, or a node block's unit: the
/// words behind those, as 3/4 of /SHELL/1/2/3/4, have no meaning in the format. They are told,
/// once for the line, rather than passed over without a word. `ids` names what the line gave.
void TellWordsBehindIds(const FieldReader& fields, std::string_view ids) {
  const DeckLine& line = fields.deck().line();
  const std::string_view rest = Trim(line.rest(), "/ \t\r");
  if (rest.empty()) [[likely]]
    return;
  AddBlockMessage(BlockMessage::kWordsBehindKeywordIds, MessageLevel::kWarning,
                  fields.deck().Place(),
                  Printf("%s holds %s behind its %s", fields.deck().keyword_text(), rest, ids));
}

template <class Element>
void ReadElements(FieldReader& fields, std::uint32_t object_class) {
  constexpr bool kHasUnit = kHasSideFields<Element>;
  const KeywordInteger part = fields.ReadIntegerFieldWithParameter();
  const KeywordInteger unit = kHasUnit ? fields.ReadIntegerFieldWithParameter() : KeywordInteger();
  TellWordsBehindIds(fields, kHasUnit ? "part and unit ids" : "part id");

  MeshPool<Element>& pool = fields.model().mesh.template elements<Element>();
  MeshCards cards(fields, type_code::kElement, object_class);
  if (!cards.First()) return;
  bool is_first = true;
  do {
    Element& element = pool.Add();
    cards.NotePlace(pool);
    element.include_id = cards.include_id();
    element.part_id = part.value;
    if constexpr (kHasUnit) {
      if (unit.value != 0) SetShellUnit(pool, pool.size() - 1, unit.value);
    }
    element.id = cards.Id();
    if (element.id == 0) [[unlikely]] {
      if (is_first) cards.HoldComments();
      ReadFields(cards, element, pool);
      pool.RemoveLast();
      continue;
    }
    if (std::exchange(is_first, false)) {
      if (part.value == 0) [[unlikely]]
        TellNoPart(fields, part);
      cards.GiveCommentsTo(static_cast<QuarionElement*>(&element));
      cards.LinkKeywordField(part, "collector", 0);
      cards.LinkKeywordField(unit, {}, attribute_key::kUnit);
    }
    ReadFields(cards, element, pool);
    if constexpr (kIsOneLine<Element>) {
      ReadPlainElements(cards, pool, part.value, unit.value);
    }
  } while (cards.Next());
}

struct ElementKeyword {
  ElementCode code;
  void (*read)(FieldReader&, std::uint32_t);
  /// How parameter uses name the class; see BlockObjectTypeNames.
  std::uint32_t object_class;
};

template <class Element>
constexpr ElementKeyword KeywordOf(std::uint32_t object_class) {
  return {Element::kCode, ReadElements<Element>, object_class};
}

constexpr ElementKeyword kElementKeywords[] = {
    KeywordOf<QuarionBeam>(2),     KeywordOf<QuarionSpring>(3),   KeywordOf<QuarionTruss>(4),
    KeywordOf<QuarionRivet>(6),    KeywordOf<QuarionSh3n>(7),     KeywordOf<QuarionShell>(8),
    KeywordOf<QuarionQuad>(9),     KeywordOf<QuarionBrick>(10),   KeywordOf<QuarionTetra10>(10),
    KeywordOf<QuarionShell16>(10), KeywordOf<QuarionBrick20>(15), KeywordOf<QuarionXelem>(16),
    KeywordOf<QuarionTria>(17),    KeywordOf<QuarionSPHCEL>(26),
};

/// A node card converted where it lies.
struct NodeCard {
  std::uint32_t id;
  std::array<double, 3> position;
};

/// The nodes of the cards that follow, for as long as they are cards of their id and position in
/// plain numbers, as nearly all are.
void ReadPlainNodes(MeshCards& cards, MeshPool<QuarionNODE>& pool, std::uint32_t unit_id) {
  const std::uint32_t include_id = cards.include_id();
  WithPlainWidths(cards, [&](auto narrow, auto wide) {
    constexpr std::size_t kLength = narrow + 3 * wide;
    const auto convert = [narrow, wide](const char* line, NodeCard& card) -> std::size_t {
      // An id whose digits go on into X is read field by field, which tells it.
      if (!NOXInputFile::IsLineEnd(line[kLength]) || !ReadPlainUnsigned({line, narrow}, card.id) ||
          card.id == 0 || IsDigit(line[narrow])) {
        return 0;
      }
      for (std::size_t axis = 0; axis < 3; ++axis) {
        // The fixed-point shape of nearly every coordinate in place, any other through the call.
        const char* const field = line + narrow + axis * wide;
        if (!plain_fields_internal::ReadFixedPoint(field, field + wide, card.position[axis]) &&
            !ReadPlainReal({field, wide}, card.position[axis])) {
          return 0;
        }
      }
      return kLength;
    };
    const auto add = [&](const NodeCard& card) {
      QuarionNODE& node = pool.Add();
      node.include_id = include_id;
      if (unit_id != 0) SetNodeUnit(pool, pool.size() - 1, unit_id);
      node.id = card.id;
      node.position = card.position;
    };
    cards.ReadPlainCards<NodeCard>(pool, kLength, kLength, convert, add,
                                   [&](const char* line) -> std::size_t {
                                     NodeCard card;
                                     const std::size_t length = convert(line, card);
                                     if (length != 0) add(card);
                                     return length;
                                   });
  });
}

}  // namespace

void ReadNodeBlock(FieldReader& fields) {
  const KeywordInteger unit = fields.ReadIntegerFieldWithParameter();
  TellWordsBehindIds(fields, "unit id");

  MeshPool<QuarionNODE>& pool = fields.model().mesh.nodes;
  MeshCards cards(fields, type_code::kNode, 0);
  if (!cards.First()) return;
  bool is_first = true;
  do {
    QuarionNODE& node = pool.Add();
    cards.NotePlace(pool);
    node.include_id = cards.include_id();
    if (unit.value != 0) SetNodeUnit(pool, pool.size() - 1, unit.value);
    node.id = cards.Id();
    if (node.id == 0) [[unlikely]] {
      if (is_first) cards.HoldComments();
      cards.Position(node);
      pool.RemoveLast();
      continue;
    }
    if (std::exchange(is_first, false)) {
      cards.GiveCommentsTo(&node);
      if (unit.value > 0) cards.LinkKeywordField(unit, {}, attribute_key::kUnit);
    }
    cards.Position(node);
    ReadPlainNodes(cards, pool, unit.value);
  } while (cards.Next());
}

void ReadCnodeBlock(FieldReader& fields) {
  const std::string word = fields.deck().line().ReadKeywordToken(100);
  fields.NameFields(Printf("the keyword line %s", fields.deck().keyword_text()));
  const double search_value = fields.ToReal(word, nullptr).value_or(0);
  fields.NameFields({});
  const KeywordInteger unit = fields.ReadIntegerFieldWithParameter();
  TellWordsBehindIds(fields, "value and unit id");

  MeshCards cards(fields, type_code::kNode, 0);
  MeshPool<CnodeRecord>& pool = fields.model().mesh.cnodes;
  for (bool more = cards.First(); more; more = cards.Next()) {
    CnodeRecord& node = pool.Add();
    cards.NotePlace(pool);
    node.include_id = cards.include_id();
    if (unit.value != 0) SetNodeUnit(pool, pool.size() - 1, unit.value);
    node.search_value = search_value;
    node.id = cards.UnlinkedId();
    cards.Position(node);
    if (node.id == 0) [[unlikely]]
      pool.RemoveLast();
  }
}

bool ReadElementBlock(FieldReader& fields, int keyword_code) {
  const auto keyword =
      std::ranges::find(kElementKeywords, ElementCode(keyword_code), &ElementKeyword::code);
  if (keyword == std::end(kElementKeywords)) return false;
  keyword->read(fields, keyword->object_class);
  return true;
}

void ReadShellLevelBlock(FieldReader& fields) {
  DeckReader& deck = fields.deck();
  RawKeyword& keyword = fields.model().raw_keywords.emplace_back();
  keyword.include_id = deck.level().include_id;
  do {
    keyword.lines.emplace_back(deck.line().text());
    deck.ReadNextDeckLine();
  } while (deck.AtCard());
}

}  // namespace quarion
