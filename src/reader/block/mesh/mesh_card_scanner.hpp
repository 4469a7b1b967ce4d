#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "descriptor/model/type_map.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/lines/field_reader.hpp"
#include "reader/cards/card_line.hpp"
#include "reader/cards/number_text.hpp"
#include "reader/cards/plain_run.hpp"
#include "reader/cards/unread_lines.hpp"
#include "reader/mesh/plain_fields.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/text/numbers.hpp"

// The scanner of node and element cards that the block readers of mesh_cards.cpp share: it takes
// a card's fields in turn, converts plain numbers in place and hands anything else to the
// FieldReader, and reads runs of plain cards where they lie.

namespace quarion::mesh_cards_internal {

/// The cards of one block whose id is blank, as a blank line's is. A block may hold millions of
/// blank lines: the first is told, and the count of all of them is added to its message when the
/// block ends.
class BlankIdCards {
 public:
  BlankIdCards() = default;
  BlankIdCards(const BlankIdCards&) = delete;
  BlankIdCards& operator=(const BlankIdCards&) = delete;
  ~BlankIdCards();

  void Add(const MessagePlace& place);

 private:
  std::size_t first_ = 0;
  int count_ = 0;
  /// Where they stand.
  InstanceRoll roll_;
};

/// What the cards of an element record hold, for the messages about data behind their fields: the
/// node slots on each of its lines, and the fields behind the nodes of its first.
struct RecordLayout {
  enum class Tail { kNone, kShell, kBeam, kSpring, kNodeGroup, kCell };
  std::array<std::uint8_t, 3> nodes_on_line{};
  Tail tail = Tail::kNone;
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
  bool Continue();
  /// The layout of the keyword's element records; a node's is known.
  void SetRecordLayout(const RecordLayout& layout) { layout_ = layout; }

  void GiveCommentsTo(const void* record);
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
  [[gnu::cold, gnu::noinline]] void RefuseRunOnId();
  std::uint32_t UnlinkedId();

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

  std::int32_t Integer(std::string_view attribute);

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
  /// A long run of such cards is converted side by side (ConvertSideBySide): `convert(line,
  /// card)` is `read` without its record, for the cards whose record `add(card)` makes alone, at
  /// least `least_length` bytes each; it gives 0 for any other card, which `read` then takes in
  /// turn, as it does every card behind it. With `kRunsAhead`, the runs of the keyword's blocks
  /// that follow are converted with a short one (ConvertRunsAhead), as for node cards;
  /// without, as for element cards, whose conversion costs less than the crew's hand-over, a run
  /// that does not go on from the bytes before is converted in turn up to the crew's least bytes.
  /// A run behind one that another card ended goes side by side in at most twice its cards.
  template <class Card, bool kRunsAhead, class Pool, class Convert, class Add, class Read>
  [[gnu::always_inline]] void ReadPlainCards(Pool& pool, std::size_t most_length,
                                             std::size_t least_length, Convert&& convert, Add&& add,
                                             Read&& read) {
    const std::string_view ahead = deck_.UnreadBytes();
    // The byte behind a line end tells whether it is a pair.
    if (ahead.size() <= most_length + 1) return;
    const char* const first = ahead.data();
    const char* const last_begin = first + (ahead.size() - most_length - 1);
    const std::size_t first_record = pool.size();
    PlainRun side_by_side{first, nullptr, 0, 0};
    bool converts = true;
    if constexpr (kRunsAhead) {
      const RunsAheadIn blocks{deck_.level().file.get(), keyword_};
      ConvertSideBySide<Card>(last_begin, least_length, "/#$", convert, add, side_by_side, &blocks,
                              most_side_by_side_);
    } else {
      // Cards whose records were made with those of an earlier block, or are made now with those
      // of the blocks of the keyword behind.
      if constexpr (std::is_invocable_r_v<EvenCards, Add&, const BytesAhead&>) {
        const EvenCards taken =
            add(BytesAhead{deck_.level().file.get(), keyword_, first, last_begin});
        if (taken.count != 0) {
          side_by_side.last = first + (taken.count - 1) * taken.stride;
          side_by_side.last_length = taken.length;
          side_by_side.count = static_cast<std::uint32_t>(taken.count);
          side_by_side.at = first + taken.count * taken.stride;
        }
      }
      // A run that the bytes before did not end begins with its first bytes in turn: most runs
      // of a deck of many blocks end within them, without a look for their keyword or a call of
      // the crew. The rest of a longer run goes side by side.
      if (!run_goes_on_) {
        const auto bytes = static_cast<std::size_t>(last_begin - first);
        converts = ConvertInTurn<Card>(
            side_by_side, first + std::min(bytes, plain_run_internal::kLeastBytesSideBySide),
            convert, add);
      }
      if (converts) {
        ConvertSideBySide<Card>(last_begin, least_length, "/#$", convert, add, side_by_side,
                                nullptr, most_side_by_side_);
      }
    }
    // A copy whose address is never taken, so that the loop keeps it in registers across the
    // calls that add records, rather than reloading it behind each.
    PlainRun run = side_by_side;
    if (converts) ConvertInTurn<Card>(run, last_begin, convert, add);
    while (run.at < last_begin) {
      const std::size_t length = read(run.at);
      if (length == 0) break;
      run.Take(length);
    }
    run_goes_on_ = run.at >= last_begin;
    // A run that a card of another kind ended, as a comment, most likely has one as short behind
    // it, and so does a short one that the bytes in memory ended: the next goes side by side in no
    // more than twice its cards, so that a deck of a comment every few cards does not have the
    // records of all the bytes in memory made and undone at each.
    most_side_by_side_ = run_goes_on_ && static_cast<std::size_t>(run.at - first) >=
                                             plain_run_internal::kLeastBytesSideBySide
                             ? kAnyCount
                             : 2 * std::size_t{run.count};
    if (run.count == 0) return;
    EndCard();
    deck_.comments().Release();
    pool.places().NoteConsecutive(first_record, run.count,
                                  {include_id(), deck_.level().file->line_number() + 1},
                                  keyword_line_);
    deck_.TakePlainLines(run.count, run.last - first, run.last_length, run.at - first);
  }

  /// Where `add` takes the cards of a span: converts the cards from `run.at` on that begin before
  /// `until` on this thread, and has their records made a batch at a time, as the crew's are, so
  /// that what the pool learns of each add is learnt once for the batch. False at the first card
  /// that `convert` leaves, which `read` then takes; true, doing nothing, for any other `add`.
  template <class Card, class Convert, class Add>
  [[gnu::always_inline]] static bool ConvertInTurn(PlainRun& run, const char* until,
                                                   Convert& convert, Add& add) {
    if constexpr (std::is_invocable_v<Add&, std::span<const Card>>) {
      std::array<Card, kCardsInTurnBatch> batch;
      while (run.at < until) {
        std::size_t count = 0;
        bool converts = true;
        while (count < batch.size() && run.at < until) {
          const std::size_t length = convert(run.at, batch[count]);
          if (length == 0) {
            converts = false;
            break;
          }
          run.Take(length);
          ++count;
        }
        if (count != 0) add(std::span<const Card>(batch.data(), count));
        if (!converts) return false;
      }
    }
    return true;
  }

  /// Links the current record to the parameter, if any, that gave a number of the keyword line.
  void LinkKeywordField(const KeywordInteger& field, std::string_view attribute,
                        std::uint32_t key) {
    fields_.RecordParameterUse(field, Link(attribute, key));
  }

  /// Ten fields of the narrow width, as the cards of every other keyword have.
  static constexpr std::size_t kFieldsPerLine = 10;
  /// The cards that ReadPlainCards converts on this thread before it makes their records at once.
  static constexpr std::size_t kCardsInTurnBatch = 256;

 private:
  void EndCard() {
    // A card whose line ends with its fields leaves the cursor at the line's end.
    if (!deck_.line().AtWholeEnd()) [[unlikely]]
      NoteUnreadData();
  }
  [[gnu::cold, gnu::noinline]] void NoteUnreadData();
  void TellUnreadData() const;
  /// The deck's name of the field of the current card whose columns end at `column` ("Z" of a
  /// node, "node_ID8" of a brick), by the record's layout; empty for an unused field, any other
  /// column or a line of free format.
  std::string FieldEndingAt(std::size_t column) const;

  bool ReadCardLine() {
    // The markers of plot elements are the only comments that come this far.
    while (deck_.ReadNextDeckLine() && deck_.line().text().starts_with('#')) continue;
    if (!deck_.AtCard()) return false;
    if (deck_.line().is_free_format() && AlignsNumbersInColumns(deck_.line().text())) [[unlikely]]
      TellMixedLine();
    return true;
  }
  [[gnu::cold, gnu::noinline]] void TellMixedLine();
  /// Told once for the card, of the field just taken, which a blank parts from the one before.
  [[gnu::cold, gnu::noinline]] void TellPartedField(std::string_view attribute, std::uint32_t key,
                                                    int index);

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
                                                int index);
  [[gnu::noinline]] double OtherReal(std::string_view field, std::string_view attribute,
                                     std::uint32_t key, double if_empty);

  /// Every unsigned field of a mesh card is an id. A negative one is refused, not taken as 0: a 0
  /// in a node's place would make another shape of the element.
  std::uint32_t CheckedUnsigned(std::string_view number, const FieldLink* link,
                                std::string_view attribute, int index);

  /// The part of a field that its number is read from; blanks within it do not count. A tab
  /// between two characters ends it, as does whatever follows a real number. A field that holds
  /// more than its number is refused, as one whose exponent is cut short: "2<tab>20.0<tab>5.0"
  /// is no node 2 whose coordinates are lost, and "1.5x2" no 1.5. It keeps its default, as a
  /// blank one does, and a refused id makes no record.
  std::string_view NumberPart(std::string_view field, bool is_real, std::string_view attribute,
                              std::uint32_t key, int index = -1);

  /// The field as a message names it, by the name that the deck's column comments give it, and its
  /// record by keyword and id: "X of /NODE 12", "node_ID3 of /SHELL 5", "shell_ID of /SHELL" while
  /// the record has no id. Only the path that refuses a field comes here.
  std::string FieldName(std::string_view attribute, std::uint32_t key, int index) const;
  /// The field of every record of the keyword, "X of /NODE": a fault of it is told at its first
  /// record, with the count of all.
  std::string FieldKey(std::string_view attribute, std::uint32_t key, int index) const;
  /// "X", "node_ID3".
  std::string FieldLabel(std::string_view attribute, std::uint32_t key, int index) const;
  /// The current record's id as the sub-model's offsets make it in the model; 0 before its id.
  std::uint32_t ModelRecordId() const;

  /// The keyword without the part or unit that its line may give, in upper case: "/SHELL".
  std::string KeywordName() const;

  /// The deck's name of a field that the records know by their attribute name.
  std::string DeckFieldName(std::string_view attribute) const;

  /// An id that names a parameter that the deck does not declare makes no record: told once, by
  /// what it names and what it leaves out.
  bool RefusesIdOfUnknownParameter(std::string_view field);

  /// The card makes nothing, and counts among what the model lacks.
  [[gnu::cold, gnu::noinline]] void RefuseCard();

  void TellRefusedCard();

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
  RecordLayout layout_;
  /// The line that Continue moved to last, in its file, and which card of its record it is,
  /// counted from 0 for the first.
  std::uint32_t continued_line_ = 0;
  const void* continued_file_ = nullptr;
  std::size_t continued_card_ = 0;
  BlankIdCards blank_id_cards_;
  KeptLines held_comments_;
  std::string number_;
  /// Whether the last plain run went on to the end of the bytes in memory, so that the cards
  /// behind them most likely go on with it.
  bool run_goes_on_ = false;
  /// The most cards that the next plain run converts side by side; see ReadPlainCards.
  static constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);
  std::size_t most_side_by_side_ = kAnyCount;
};

/// The calls of each of `Calls`, as one object.
template <class... Calls>
struct Overloads : Calls... {
  using Calls::operator()...;
};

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

}  // namespace quarion::mesh_cards_internal
