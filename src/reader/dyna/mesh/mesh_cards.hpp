#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "descriptor/model/type_map.hpp"
#include "reader/cards/data_reader.hpp"
#include "reader/cards/number_text.hpp"
#include "reader/cards/plain_run.hpp"
#include "reader/cards/unread_lines.hpp"
#include "reader/dyna/includes/include_offsets.hpp"
#include "reader/dyna/lines/data_past_card.hpp"
#include "reader/dyna/lines/field_readers.hpp"
#include "reader/dyna/lines/line_reader.hpp"
#include "reader/dyna/mesh/mesh_card_layouts.hpp"
#include "reader/dyna/mesh/plain_mesh_cards.hpp"
#include "reader/dyna/parameters/parameter_references.hpp"
#include "reader/mesh/plain_fields.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

/// The cards of one node or element keyword, field by field, each into a member of a pooled
/// record. This is the reader's hot path: a plain number is converted in place, and only anything
/// else goes to the field readers.
class DynaMeshCards {
 public:
  /// A field's attribute, by number or by name, as a parameter lists its use.
  struct Attribute {
    Attribute(int number) : id(number) {}
    Attribute(const char* text) : name(text) {}

    std::uint32_t id = 0;
    std::string_view name;
  };

  /// The width of an integer field.
  static constexpr std::size_t kNarrow = plain_mesh_cards::kNarrow;

  /// To be made while the keyword line is current.
  explicit DynaMeshCards(DynaReadState& state)
      : state_(state),
        line_(state.line),
        keyword_(ToUpper(state.keyword_name)),
        keyword_line_(state.file().input->line_number()),
        keyword_name_(state.keyword_name),
        record_file_(state.file().input->display_name()),
        record_copy_(state.file().copy),
        record_include_(state.include_id()),
        outer_record_(std::exchange(state.mesh_record, &record_)) {
    line_.SetBlanksPartFreeFields(true);
  }
  ~DynaMeshCards() {
    line_.SetBlanksPartFreeFields(false);
    state_.mesh_record = outer_record_;
  }
  DynaMeshCards(const DynaMeshCards&) = delete;
  DynaMeshCards& operator=(const DynaMeshCards&) = delete;

  DynaReadState& state() const { return state_; }
  DynaLine& line() const { return line_; }
  /// In upper case.
  const std::string& keyword() const { return keyword_; }
  bool KeywordHas(std::string_view option) const { return Contains(keyword_, option); }

  /// Calls `read` on each first card of the keyword; it returns with the line behind the record's
  /// last card current. A blank line begins no record.
  /// A record whose own id is blank, 0 or refused is taken back: its card makes nothing.
  void ForEachRecord(auto read) {
    state_.comments.Release();
    Skip();
    while (state_.AtCard()) {
      is_reported_ = false;
      if (IsBlank()) {
        PassDynaBlankLines(state_);
        Skip();
        continue;
      }
      remove_last_ = nullptr;
      late_field_count_ = state_.late_fields.size();
      if (line_.is_free_format() && AlignsNumbersInColumns(line_.text())) [[unlikely]]
        TellDynaMixedLine(state_);
      try {
        read();
      } catch (...) {
        pending_count_ = 0;
        if (remove_last_) TakeBackRecord();
        throw;
      }
      NoteCardLines();
      if (remove_last_ && record_.is_refused) [[unlikely]]
        LeaveOutRefused();
      else if (remove_last_ && !HasValidId()) [[unlikely]]
        RefuseRecord();
      else if (record_names_no_part_) [[unlikely]]
        NoteRecordWithoutPart();
      record_names_no_part_ = false;
    }
    TellUnreadData();
    TellRecordsWithoutPart();
  }

  /// Adds a record for the current line.
  template <class Record>
  Record& Add() {
    MeshPool<Record>& pool = PoolOf<Record>();
    const std::uint32_t include_id = state_.include_id();
    Record& record = pool.AddIn(include_id);
    // Where a node was removed, the new one does not take its position.
    if constexpr (std::is_same_v<Record, DynaNODE>)
      state_.model.mesh.SetPositionOfNew(pool.size() - 1, {});
    record_line_ = state_.file().input->line_number();
    pool.places().Note(pool.size() - 1, {include_id, record_line_}, keyword_line_);
    if (include_id != record_include_) [[unlikely]]
      NoteRecordFile(include_id);
    MakeCurrent(record);
    return record;
  }

  /// Makes the record, the last added, the one that the current card's fields and messages are
  /// about.
  template <class Record>
  void MakeCurrent(Record& record) {
    MeshPool<Record>& pool = PoolOf<Record>();
    record_id_ = &record.id;
    if constexpr (requires { record.nodes; }) {
      nodes_ = record.nodes;
    } else {
      nodes_ = {};
    }
    refused_id_.clear();
    record_id_waits_ = false;
    remove_last_ = [](DynaMesh& mesh) {
      // The storage of the record serves the next one.
      // The codes of the last node, if any, are the last codes.
      if constexpr (std::is_same_v<Record, DynaNODE>) {
        std::vector<DynaNodeCodes>& codes = mesh.node_codes;
        if (!codes.empty() && codes.back().node_index + 1 == mesh.nodes.size()) codes.pop_back();
      }
      if constexpr (std::is_base_of_v<GeneralElement, Record>)
        mesh.element_card_lines.Forget(PoolOf<Record>(mesh).back());
      PoolOf<Record>(mesh).RemoveLast();
    };
    record_ = {.leave_out = [](DynaMesh& mesh,
                               std::size_t position) { PoolOf<Record>(mesh).LeaveOut(position); },
               .keys_changed = [](DynaMesh& mesh) { PoolOf<Record>(mesh).KeysChanged(); },
               .position = pool.size() - 1};
    NoteCardLines();
    cards_taken_ = 0;
    element_ = nullptr;
    if constexpr (std::is_base_of_v<GeneralElement, Record>) {
      element_ = &record;
      entity_type_ = type_code::kElement;
      sub_type_ = static_cast<std::uint32_t>(record.family);
    }
  }

  /// Notes where the cards named since the current record's first stand.
  [[gnu::always_inline]] void NoteCardLines() {
    if (pending_count_ != 0) [[unlikely]]
      NotePendingCardLines();
  }
  void NotePendingCardLines() {
    for (const PendingCard& each : std::span(pending_).first(pending_count_)) {
      state_.model.mesh.element_card_lines.Note(*each.element, each.card, each.row, each.ordinal,
                                                each.offset);
    }
    pending_count_ = 0;
  }

  /// Out of line, so that the string's copy takes no registers from the path of every record.
  [[gnu::cold, gnu::noinline]] void NoteRecordFile(std::uint32_t include_id) {
    record_include_ = include_id;
    record_file_ = state_.file().input->display_name();
    record_copy_ = state_.file().copy;
  }

  /// Ends the current card and reads the next line.
  void Next() {
    // A card whose line ends with its fields leaves the cursor at the line's end.
    if (line_.cursor() != line_.text().size()) [[unlikely]]
      NoteUnreadData();
    ReadNextDynaLine(state_);
    ++cards_taken_;
  }
  /// Moves over a line that the model has no place for.
  void Skip() {
    ReadNextDynaLine(state_);
    ++cards_taken_;
  }

  /// Whether the current line can be a further card of the record, which is an error to leave out.
  bool Continues() {
    if (state_.AtCard()) {
      // Wide fields put the first comma further right than the line reader looks.
      line_.DetectFreeFormat(std::string_view::npos);
      return true;
    }
    // At the record's first card: an include may have ended since.
    if (!std::exchange(is_reported_, true)) {
      AddDynaMessageText(MessageLevel::kError,
                         {.context1 = keyword_name_,
                          .fileName = record_file_,
                          .line = record_line_,
                          .copy = record_copy_},
                         Printf("A line of %s is missing", RecordName(*record_id_)));
    }
    return false;
  }

  // A blank field leaves these at 0.

  void Id(std::uint32_t& member) {
    const std::string_view field = line_.TakeIntegerField(kNarrow);
    if (line_.TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedId(member);
    if (&member == record_id_) return RecordId(field, member, kAsNode);
    if (!field.empty() && !ReadPlain(field, member)) StoreId(field, member);
  }
  void Ids(std::span<std::uint32_t> members) {
    // Most cards give their node ids in full columns, and end after the last one given.
    const std::size_t whole = line_.WholeStandardFields(kNarrow, members.size());
    for (std::uint32_t& member : members.first(whole)) {
      const std::string_view field = line_.TakeWholeColumns(kNarrow);
      if (!ReadPlain(field, member)) StoreId(field, member);
    }
    if (line_.IsPastFixedColumns()) return;
    for (std::uint32_t& member : members.subspan(whole)) Id(member);
  }
  /// `label` is the deck's name of the field, for the messages about it.
  template <class Member>
  void Integer(Member& member, std::size_t width = kNarrow, std::string_view label = {}) {
    const std::string_view field = line_.TakeIntegerField(width);
    if (line_.TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField(label);
    if (!field.empty() && !ReadPlain(field, member)) [[unlikely]] {
      const DynaFieldLabel named(state_, FieldOfRecord(label), FieldKey(label), RecordModelId());
      StoreDynaInteger(state_, field, member);
    }
  }
  void Real(double& member, Attribute attribute, std::size_t width = kWide) {
    const std::string_view field = line_.TakeRealField(width);
    if (line_.TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField(LabelOf(attribute));
    if (field.empty() || ReadPlainReal(field, member)) [[likely]]
      return;
    const DynaFieldLink link = Link(attribute);
    const DynaFieldLabel named(state_, FieldOfRecord(LabelOf(attribute)),
                               FieldKey(LabelOf(attribute)), RecordModelId());
    StoreDynaReal(state_, field, member, &link);
  }

  /// The same, for a coordinate of a node's position.
  void Real(PackedPosition& position, std::uint32_t axis, Attribute attribute) {
    const std::string_view field = line_.TakeRealField(kWide);
    if (line_.TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField(LabelOf(attribute));
    if (field.empty()) return;
    double value = position[axis];
    if (!ReadPlainReal(field, value)) [[unlikely]] {
      const DynaFieldLink link = Link(attribute);
      const DynaFieldLabel named(state_, FieldOfRecord(LabelOf(attribute)),
                                 FieldKey(LabelOf(attribute)), RecordModelId());
      StoreDynaReal(state_, field, value, {&position, axis}, &link);
    }
    position.Set(axis, value);
  }

  // A blank field leaves these unset.

  template <class Member>
  void OptionalInteger(Member& member, std::size_t width = kNarrow, std::string_view label = {}) {
    member = kDynaUnsetInteger;
    Integer(member, width, label);
  }
  template <class Member>
  void LinkedInteger(Member& member, Attribute attribute) {
    const std::string_view field = line_.TakeIntegerField(kNarrow);
    if (line_.TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField(LabelOf(attribute));
    member = kDynaUnsetInteger;
    if (field.empty() || ReadPlain(field, member)) [[likely]]
      return;
    const DynaFieldLink link = Link(attribute);
    const DynaFieldLabel named(state_, FieldOfRecord(LabelOf(attribute)),
                               FieldKey(LabelOf(attribute)), RecordModelId());
    StoreDynaInteger(state_, field, member, &link);
  }
  void OptionalReal(double& member, Attribute attribute, std::size_t width = kWide) {
    member = kDynaUnsetReal;
    Real(member, attribute, width);
  }
  /// Names the field that the next read of the current card takes, "THICK2 of layer 4", in the
  /// messages about it while the result lives.
  [[nodiscard]] DynaFieldLabel NameField(std::string_view label) const {
    return DynaFieldLabel(state_, FieldOfRecord(label), FieldKey(label), RecordModelId());
  }
  /// A real field whose value no parameter's use records, `label` naming it in the messages
  /// about it. A blank one leaves the member.
  void UnlinkedReal(double& member, std::string_view label, std::size_t width) {
    const std::string_view field = line_.TakeRealField(width);
    if (field.empty() || ReadPlainReal(field, member)) [[likely]]
      return;
    const DynaFieldLabel named(state_, FieldOfRecord(label), FieldKey(label), RecordModelId());
    StoreDynaReal(state_, field, member);
  }
  /// Integer fields that the model has no place for: a bad one is told as any other, but none is
  /// kept, nor waits for a parameter.
  void UnkeptIntegers(std::size_t count, std::size_t width = kNarrow) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view field = line_.TakeIntegerField(width);
      if (line_.TakeFieldPartedByBlank()) [[unlikely]]
        TellPartedField({});
      const std::string_view text = Trim(field, " \t");
      std::uint32_t value = 0;
      if (text.empty() || ReadPlain(field, value) || text.starts_with('&') ||
          text.starts_with("-&") || text.starts_with('<')) {
        continue;
      }
      const DynaFieldLabel named(state_, FieldOfRecord({}), FieldKey({}), RecordModelId());
      ToDynaInteger(state_, field);
    }
  }

  /// Fields whose attributes are numbered in a row.
  void OptionalReals(std::span<double> members, int first_attribute, std::size_t width = kWide) {
    for (double& member : members) OptionalReal(member, first_attribute++, width);
  }

  /// The element's own id.
  void ElementId(std::uint32_t& member) {
    const std::string_view field = line_.TakeIntegerField(kNarrow);
    if (line_.TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField("EID");
    RecordId(field, member, kAsElement);
  }
  /// EID and PID. A blank, 0 or refused PID leaves 0, which no part has: the elements of the
  /// keyword that name none are told once, at the first of them. A parameter that gives no part,
  /// now or after the read, leaves the element out, told at its card.
  void Head(GeneralElement& element) {
    ElementId(element.id);
    const std::string_view field = line_.TakeIntegerField(kNarrow);
    if (line_.TakeFieldPartedByBlank()) [[unlikely]]
      TellPartedField("PID");
    element.part_id = 0;
    bool is_reference = false;
    if (!field.empty() && !ReadPlain(field, element.part_id)) [[unlikely]] {
      const DynaFieldLink link = Link("collector");
      const DynaFieldLabel named(state_, FieldOfRecord("PID"), FieldKey("PID"));
      const MakingField making(*this, DynaFieldRecord::Field::kPart);
      StoreDynaInteger(state_, field, element.part_id, &link);
      const std::string_view text = Trim(field, " \t");
      is_reference = text.starts_with('&') || text.starts_with("-&") || text.starts_with('<');
    }
    record_names_no_part_ = element.part_id == 0 && !is_reference;
  }

  // A card in the standard fixed columns whose fields are all plain numbers, as nearly every card
  // of a large mesh is, is read in one pass over its bytes: its fields are checked and converted
  // together and the cursor goes to the line's end. Any other card gives false, with nothing
  // read, and goes field by field.

  /// NID, X, Y and Z of a card that ends behind Z, or behind a TC, or an RC, of 0: a code of 0
  /// fixes nothing, as a blank one does, and none is kept.
  bool ReadPlainNodeCard(DynaNODE& node, PackedPosition& node_position) {
    constexpr std::size_t kLength = kNarrow + 3 * kWide;
    const std::string_view text = line_.text();
    if ((text.size() != kLength && text.size() != kLength + kNarrow &&
         text.size() != kLength + 2 * kNarrow) ||
        !IsStandardCard() || !plain_mesh_cards::GivesNoCodes(text.data(), text.size())) {
      return false;
    }
    std::uint32_t id = 0;
    std::array<double, 3> position;
    if (!plain_mesh_cards::ReadPlainId(text.substr(0, kNarrow), id) || IsDigit(text[kNarrow]) ||
        !plain_mesh_cards::ReadPlainPosition(text.data() + kNarrow, position)) {
      return false;
    }
    node.id = id;
    node_position = position;
    line_.SetCursor(text.size());
    return true;
  }
  /// After a card that ReadPlainNodeCard took, the next line as a further node where it lies in
  /// the input, when it is such a card too, ended by its line end: its bytes are blanks, digits,
  /// signs, points and exponents, so it holds no line end, comma, tab or mark of an enciphered
  /// block, and the line reader would hand it out as it stands. False, with nothing read, for any
  /// other line, which then goes to the line reader.
  bool ReadNextPlainNodeCard() {
    NOXInputFile* const input = InputOfPlainCards();
    if (!input) return false;
    const std::string_view ahead = input->Ahead();
    const std::size_t length = plain_mesh_cards::PlainNodeCardLength(ahead);
    std::uint32_t id = 0;
    std::array<double, 3> position;
    if (length == 0 || !plain_mesh_cards::ReadPlainNode(ahead.data(), id, position)) return false;
    line_.Set(input->TakeLineOfLength(length));
    line_.SetCursor(length);
    Add<DynaNODE>().id = id;
    state_.model.mesh.OwnPositionAt(state_.model.mesh.nodes.size() - 1) = position;
    return true;
  }
  /// After a card that ReadPlainNodeCard took, the run of further plain node cards where they lie,
  /// converted side by side (ConvertSideBySide) where it is long, the rest in turn, and taken as
  /// ReadNextPlainNodeCard would take each; the cards at the end of the input's block, which
  /// ConvertInTurn cannot see behind, are left to it.
  void ReadPlainNodeRun() {
    NOXInputFile* const input = InputOfPlainCards();
    if (!input) return;
    const std::string_view ahead = input->Ahead();
    const char* const end = ahead.data() + ahead.size();
    struct NodeCard {
      std::uint32_t id;
      std::uint32_t length;
      std::array<double, 3> position;
    };
    const auto convert = [end](const char* line, NodeCard& card) -> std::size_t {
      const std::size_t length =
          plain_mesh_cards::PlainNodeCardLength({line, static_cast<std::size_t>(end - line)});
      if (length == 0 || !plain_mesh_cards::ReadPlainNode(line, card.id, card.position)) return 0;
      card.length = static_cast<std::uint32_t>(length);
      return length;
    };
    MeshPool<DynaNODE>& pool = PoolOf<DynaNODE>();
    const std::size_t first = pool.size();
    const std::uint32_t include_id = state_.include_id();
    DynaMesh& mesh = state_.model.mesh;
    // Inlined at both calls: a call for each node costs more than it does.
    const auto add = [&](const NodeCard& card) __attribute__((always_inline)) {
      pool.AddIn(include_id).id = card.id;
      mesh.SetPositionOfNew(pool.size() - 1, card.position);
    };
    PlainRun run{ahead.data(), nullptr, 0, 0};
    ConvertSideBySide<NodeCard>(end, kNarrow + 3 * kWide, "*$", convert, add, run);
    ConvertInTurn<NodeCard>(end, convert, add, run);
    TakeRun<DynaNODE>(run, ahead.data(), first);
  }
  /// Names the layout of the current line, a card behind the record's first, for the messages
  /// about data behind its fields; `first_row` is the place among the record's layers of the
  /// card's first, counted from 1, or 0 where the card holds none.
  void NameCard(MeshCard card, std::size_t first_row = 0) {
    named_card_ = card;
    named_first_row_ = first_row;
    named_card_line_ = state_.file().input->line_number();
    // The element messages of the conversion name the card's line, once the record has all the
    // options that its cards give it.
    if (element_ && pending_count_ < pending_.size()) {
      pending_[pending_count_++] = {element_, card, first_row, cards_taken_,
                                    named_card_line_ - record_line_};
    }
  }
  /// Where the current record's node fields are read into, when that is not the record itself:
  /// messages name each field by its place there (N1 for the first).
  void NameNodeSlots(std::span<const std::uint32_t> slots) { nodes_ = slots; }
  /// EID, PID and the node ids of a card that ends behind one of the nodes, none of them 0.
  bool ReadPlainElementCard(GeneralElement& element, std::span<std::uint32_t> nodes) {
    const std::string_view text = line_.text();
    const std::size_t count = text.size() / kNarrow;
    if (count < 3 || count > 2 + std::min(nodes.size(), kMostNodes) ||
        text.size() % kNarrow != 0 || !IsStandardCard()) {
      return false;
    }
    std::array<std::uint32_t, 2 + kMostNodes> ids;
    if (!plain_mesh_cards::ReadPlainIds(text.data(), count, ids)) return false;
    element.id = ids[0];
    element.part_id = ids[1];
    std::copy_n(ids.begin() + 2, count - 2, nodes.begin());
    line_.SetCursor(text.size());
    return true;
  }
  /// After a card that ReadPlainElementCard took, the next line as the card of a further element
  /// of the class where it lies in the input, when it is such a card too, ended by its line end
  /// (see ReadNextPlainNodeCard); null, with nothing read, for any other line.
  template <class Element>
  Element* ReadNextPlainElementCard() {
    constexpr std::size_t kMostFields =
        2 + std::min(std::tuple_size_v<decltype(Element::nodes)>, kMostNodes);
    NOXInputFile* const input = InputOfPlainCards();
    if (!input) return nullptr;
    const std::string_view ahead = input->Ahead();
    const std::size_t count = plain_mesh_cards::PlainElementFieldCount<kMostFields>(ahead);
    std::array<std::uint32_t, 2 + kMostNodes> ids;
    if (count == 0 || !plain_mesh_cards::ReadPlainIds(ahead.data(), count, ids)) return nullptr;
    line_.Set(input->TakeLineOfLength(count * kNarrow));
    line_.SetCursor(count * kNarrow);
    Element& element = Add<Element>();
    element.id = ids[0];
    element.part_id = ids[1];
    std::copy_n(ids.begin() + 2, count - 2, element.nodes.begin());
    return &element;
  }
  /// After a card that ReadPlainElementCard took, the run of further plain cards of the class
  /// where they lie, converted side by side (ConvertSideBySide) where it is long, the rest in
  /// turn, and taken as ReadNextPlainElementCard would take each; `each` is called with each
  /// element made. The cards at the end of the input's block are left to ReadNextPlainElementCard.
  template <class Element, class Each>
  void ReadPlainElementRun(Each&& each) {
    constexpr std::size_t kMostFields =
        2 + std::min(std::tuple_size_v<decltype(Element::nodes)>, kMostNodes);
    NOXInputFile* const input = InputOfPlainCards();
    if (!input) return;
    const std::string_view ahead = input->Ahead();
    const char* const end = ahead.data() + ahead.size();
    struct ElementCard {
      std::uint32_t count;
      std::array<std::uint32_t, 2 + kMostNodes> ids;
    };
    const auto convert = [end](const char* line, ElementCard& card) -> std::size_t {
      const std::size_t count = plain_mesh_cards::PlainElementFieldCount<kMostFields>(
          {line, static_cast<std::size_t>(end - line)});
      if (count == 0 || !plain_mesh_cards::ReadPlainIds(line, count, card.ids)) return 0;
      card.count = static_cast<std::uint32_t>(count);
      return count * kNarrow;
    };
    MeshPool<Element>& pool = PoolOf<Element>();
    const std::size_t first = pool.size();
    const std::uint32_t include_id = state_.include_id();
    const auto add = [&](const ElementCard& card) {
      Element& element = pool.AddIn(include_id);
      element.id = card.ids[0];
      element.part_id = card.ids[1];
      std::copy_n(card.ids.begin() + 2, card.count - 2, element.nodes.begin());
      each(element);
    };
    PlainRun run{ahead.data(), nullptr, 0, 0};
    ConvertSideBySide<ElementCard>(end, 3 * kNarrow, "*$", convert, add, run);
    ConvertInTurn<ElementCard>(end, convert, add, run);
    TakeRun<Element>(run, ahead.data(), first);
  }

  /// Goes on with the cards of `run` on the reading thread, up to the first that `convert` does
  /// not take: those that the crew left, or all of them where it has one thread.
  template <class Card, class Convert, class Add>
  static void ConvertInTurn(const char* end, Convert& convert, Add& add, PlainRun& run) {
    Card card;
    while (run.at < end) {
      const std::size_t length = convert(run.at, card);
      if (length == 0) break;
      add(card);
      run.Take(length);
    }
  }
  /// Takes the lines of the cards of `run`, which began at `begin` of the input ahead, after
  /// their records were added from pool position `first` on, as Add would have taken each in
  /// turn: each record stands at its own line, and the last is the current one.
  template <class Record>
  void TakeRun(const PlainRun& run, const char* begin, std::size_t first) {
    if (run.count == 0) return;
    NOXInputFile& input = *state_.file().input;
    const std::uint32_t first_line = input.line_number() + 1;
    line_.Set(input.TakeLines(run.count, static_cast<std::size_t>(run.last - begin),
                              run.last_length, static_cast<std::size_t>(run.at - begin)));
    line_.SetCursor(run.last_length);
    MeshPool<Record>& pool = PoolOf<Record>();
    const std::uint32_t include_id = state_.include_id();
    pool.places().NoteConsecutive(first, run.count, {include_id, first_line}, keyword_line_);
    record_line_ = input.line_number();
    if (include_id != record_include_) [[unlikely]]
      NoteRecordFile(include_id);
    MakeCurrent(pool.back());
  }

  /// The input whose cards may be taken where they lie, ahead of the line reader: not while the
  /// cards are in a wider format, skipped, or inside an enciphered block. Null then.
  NOXInputFile* InputOfPlainCards() const {
    if (line_.format() != DynaFieldFormat::kStandard || state_.skip_mode ||
        state_.file().open_keyword) {
      return nullptr;
    }
    return state_.file().input.get();
  }

  DynaFieldLink Link(Attribute attribute, int index = -1) const {
    return {entity_type_, sub_type_, *record_id_, attribute.id, attribute.name, index};
  }
  /// Stores a real field taken before the fields behind it, whose link says more of the record
  /// than its place: a bad one is told by its field, as any other.
  void StoreTakenReal(std::string_view field, double& member, Attribute attribute,
                      const DynaFieldLink& link) {
    if (field.empty() || ReadPlainReal(field, member)) [[likely]]
      return;
    const DynaFieldLabel named(state_, FieldOfRecord(LabelOf(attribute)),
                               FieldKey(LabelOf(attribute)), RecordModelId());
    StoreDynaReal(state_, field, member, &link);
  }

 private:
  static constexpr std::uint32_t kLargestId = 2147483647;
  static constexpr std::size_t kWide = plain_mesh_cards::kWide;
  /// The most node ids that a first card of an element gives in plain fields.
  static constexpr std::size_t kMostNodes = plain_mesh_cards::kMostNodes;
  /// Those of the cards of every other keyword.
  static constexpr std::size_t kLineLength = 80;
  static constexpr std::size_t kLongLineLength = 160;

  [[gnu::cold, gnu::noinline]] void NoteUnreadData() {
    const std::size_t length = line_.is_long_format() ? kLongLineLength : kLineLength;
    unread_.Note(line_.text(), line_.cursor(), length, line_.is_free_format(),
                 state_.file().input->display_name(), state_.file().input->line_number(),
                 RecordModelId(), state_.file().copy, FieldEndingAt(line_.cursor()));
    // Cards of wide integers run past the columns of the standard format, as far as they are read.
    const std::size_t read = std::max(length, line_.cursor());
    if (!line_.is_free_format() && line_.text().size() > read) TellDataPastCard(read);
  }
  /// Told at the keyword's first card that holds data past its columns, and counted there.
  void TellDataPastCard(std::size_t length) {
    const std::string shown =
        DescribeDataPastCard(keyword_name_, line_.text(), length, FieldEndingAt(length));
    if (shown.empty()) return;
    state_.field_faults.Tell(GetDynaReaderMessages(),
                             static_cast<std::uint32_t>(DynaMessage::kDataPastCard),
                             state_.Place(), "past " + keyword_name_, shown,
                             MessageLevel::kWarning);
  }
  void TellUnreadData() const {
    if (unread_.count() == 0) return;
    // Named as the deck names it, as the cards read by their descriptor are.
    AddDynaMessageText(MessageLevel::kWarning, unread_.Place(keyword_name_),
                       unread_.Text(keyword_name_));
  }

  /// The deck's name of the field of the current card whose columns end at `column`, by the
  /// keyword's layout of a record's first card (RC of a node, N8 of a shell) or that of the card
  /// that the record's reader named, in the columns of the line's format: "B2 of layer 4" where
  /// the card holds rows of the record. Empty for any other card or column, or an unused field,
  /// whose value a message names by its place.
  [[gnu::cold, gnu::noinline]] std::string FieldEndingAt(std::size_t column) const {
    if (line_.is_free_format()) return {};
    const std::uint32_t line = state_.file().input->line_number();
    const bool is_named = line == named_card_line_;
    const std::span<const MeshCardField> fields = is_named ? CardLayout(named_card_)
                                                  : line == record_line_
                                                      ? FirstCardLayout(keyword_)
                                                      : std::span<const MeshCardField>();
    std::size_t end = 0;
    for (const MeshCardField& field : fields) {
      // Long lines give every field 20 columns; wide integers, at least 10 to those of 8, which
      // are the integers.
      end += line_.is_long_format()                                                 ? 20
             : line_.format() == DynaFieldFormat::kWideIntegers && field.width < 10 ? 10
                                                                                    : field.width;
      if (end != column) continue;
      if (field.label.empty() || !is_named || named_first_row_ == 0)
        return std::string(field.label);
      return Printf("%s of layer %zu", field.label, named_first_row_ + field.row);
    }
    return {};
  }

  enum IdKind { kAsNode, kAsElement };

  /// The current record's own id. Ids run from 1 to the largest 32-bit signed integer.
  [[gnu::always_inline]] void RecordId(std::string_view field, std::uint32_t& member, IdKind kind) {
    if (field.empty() || !ReadPlain(field, member) || member == 0 ||
        (kind == kAsNode && MayRunOn(field))) [[unlikely]]
      OtherRecordId(field, member, kind);
  }
  [[gnu::noinline]] void OtherRecordId(std::string_view field, std::uint32_t& member,
                                       IdKind kind) {
    const std::string_view text = Trim(field, " \t");
    if (text.empty()) return void(refused_id_ = "blank");
    if (kind == kAsNode && RunsOnIntoX(field)) return RefuseRunOnId(member);
    if (!ReadPlain(field, member)) {
      const std::string_view label = kind == kAsNode ? "NID" : "EID";
      const DynaFieldLabel named(state_, FieldOfRecord(label), FieldKey(label), RecordModelId());
      const MakingField making(*this, DynaFieldRecord::Field::kOwnId);
      kind == kAsNode ? StoreDynaId(state_, field, member)
                      : StoreDynaInteger(state_, field, member);
      // A parameter declared further on gives the id after the read, or leaves the record out.
      if (making.Waits() || (record_.is_refused && !record_.has_refused_field)) return;
      // "2x" is told as no integer: the card makes nothing rather than a node or element 2.
      if (!HoldsDynaInteger(state_, field, kind == kAsNode)) return void(refused_id_ = text);
    }
    if (member == 0 || member > kLargestId ||
        (member == kLargestId && IsDynaIntegerBeyondRange(field))) {
      refused_id_ = text;
    }
  }
  bool HasValidId() const { return (*record_id_ != 0 || record_id_waits_) && refused_id_.empty(); }

  // A node's id whose digits fill its columns and go on through those of X, which then holds no
  // point, sign or exponent, is a number written past its columns: as one it is no id, and the X
  // that its digits give is no coordinate. "123456789012345678901234567890" makes no node
  // 12345678 at 9.01e15.

  /// Whether the field just taken, an id in plain digits, may be such an id.
  bool MayRunOn(std::string_view field) const {
    return field.size() == kNarrow && line_.cursor() < line_.text().size() &&
           IsDigit(line_.text()[line_.cursor()]) && !line_.is_free_format();
  }
  bool RunsOnIntoX(std::string_view field) const {
    if (!MayRunOn(field) || line_.format() != DynaFieldFormat::kStandard) return false;
    const std::string_view x = line_.text().substr(line_.cursor(), kWide);
    return x.size() == kWide && std::ranges::all_of(x, IsDigit);
  }
  [[gnu::cold, gnu::noinline]] void RefuseRunOnId(std::uint32_t& member) {
    // The messages about its other fields name no node 12345678 either.
    member = 0;
    const std::string_view line = line_.text();
    const std::size_t start = line.find_first_not_of(' ');
    const std::string_view run =
        line.substr(start, line.find_first_not_of("0123456789", start) - start);
    const DynaFieldLabel named(state_, FieldOfRecord("NID"), FieldKey("NID"));
    state_.ReportFieldFault(
        DynaMessage::kBadInteger,
        Printf("%s in %s, whose digits run on through the columns of X; as one number it is no id "
               "from 1 to 2147483647",
               run, state_.field_label));
    refused_id_ = run;
  }

  /// While it lives, the field being read gives the current record its id, part or node: a
  /// parameter that gives it none leaves the record out.
  class MakingField {
   public:
    MakingField(DynaMeshCards& cards, DynaFieldRecord::Field field)
        : cards_(cards), late_count_(cards.state_.late_fields.size()) {
      cards.record_.field = field;
      cards.state_.field_record = &cards.record_;
    }
    ~MakingField() { cards_.state_.field_record = nullptr; }
    MakingField(const MakingField&) = delete;
    MakingField& operator=(const MakingField&) = delete;

    /// Whether the field waits for a parameter that is declared further on.
    bool Waits() const {
      const bool waits = cards_.state_.late_fields.size() > late_count_;
      if (waits && cards_.record_.field == DynaFieldRecord::Field::kOwnId) {
        cards_.record_id_waits_ = true;
      }
      return waits;
    }

   private:
    DynaMeshCards& cards_;
    std::size_t late_count_;
  };

  /// "field N2 of *ELEMENT_SHELL 7", or "a field of ..." where the deck's name is not known; the
  /// record by its keyword alone while it has no id.
  /// The same field of every record of the keyword, "field X of *NODE".
  [[gnu::cold, gnu::noinline]] std::string FieldKey(std::string_view label) const {
    return label.empty() ? "a field of " + keyword_name_
                         : Printf("field %s of %s", label, keyword_name_);
  }
  [[gnu::cold, gnu::noinline]] std::string FieldOfRecord(std::string_view label) const {
    const std::string record = RecordName(record_id_ ? *record_id_ : 0);
    return label.empty() ? "a field of " + record : Printf("field %s of %s", label, record);
  }
  /// The id in the model of the record being read; 0 before its id or for a refused one.
  [[gnu::cold, gnu::noinline]] std::uint32_t RecordModelId() const {
    return record_id_ && *record_id_ != 0 ? ModelIdOfRecord(*record_id_) : 0;
  }
  /// The id that a record's id, as its card writes it, takes in the model once the offsets of the
  /// transforms around its file are added: a particle is known by its node.
  [[gnu::cold, gnu::noinline]] std::uint32_t ModelIdOfRecord(std::uint32_t id) const {
    const bool is_node = keyword_.starts_with("*NODE") || keyword_.starts_with("*ELEMENT_SPH");
    return DynaModelId(state_.model, record_include_, id,
                       is_node ? type_code::kNode : type_code::kElement);
  }
  /// "*ELEMENT_SHELL 7", or "*ELEMENT_SHELL 107 (7 as written, moved by the offset 100)" in a
  /// transformed include; the keyword alone for an id of 0.
  [[gnu::cold, gnu::noinline]] std::string RecordName(std::uint32_t id) const {
    return NameWithModelId(keyword_name_, id, ModelIdOfRecord(id));
  }

  /// The deck's name of an id field of the record: NID, N1 for its first node, or none.
  std::string IdLabel(const std::uint32_t& member) const {
    if (&member == record_id_) return "NID";
    const bool is_node = &member >= nodes_.data() && &member < nodes_.data() + nodes_.size();
    return is_node ? "N" + std::to_string(&member - nodes_.data() + 1) : "";
  }
  /// The same for an id field, whose label is made only then: the field readers build no text.
  [[gnu::cold, gnu::noinline]] void TellPartedId(const std::uint32_t& member) {
    TellPartedField(IdLabel(member));
  }
  /// Told once for the card, of the field just taken, which a blank parts from the one before.
  [[gnu::cold, gnu::noinline]] void TellPartedField(std::string_view label) {
    TellDynaFieldPartedByBlank(state_, line_.BlankPartedText(), FieldOfRecord(label),
                               FieldKey(label));
  }

  /// A node id of the record as the deck names it: N1 for the first.
  [[gnu::cold, gnu::noinline]] void StoreId(std::string_view field, std::uint32_t& member) {
    const bool is_node = &member >= nodes_.data() && &member < nodes_.data() + nodes_.size();
    const std::string label = is_node ? "N" + std::to_string(&member - nodes_.data() + 1) : "";
    const DynaFieldLabel named(state_, FieldOfRecord(label), FieldKey(label), RecordModelId());
    std::optional<MakingField> making;
    if (is_node) making.emplace(*this, DynaFieldRecord::Field::kNode);
    StoreDynaId(state_, field, member);
  }

  static std::string_view LabelOf(Attribute attribute) {
    return DynaMeshFieldName(attribute.id, attribute.name);
  }

  /// The roll names each by the id it takes in the model, as the conversion's rolls do, so that
  /// the copies of a file that transforms include more than once are told apart.
  [[gnu::cold, gnu::noinline]] void NoteRecordWithoutPart() {
    if (no_part_count_++ == 0) {
      no_part_first_ = RecordName(*record_id_);
      no_part_line_ = record_line_;
      no_part_file_ = record_file_;
    }
    if (no_part_roll_.IsFull()) return no_part_roll_.Count();
    no_part_roll_.Add(ModelIdOfRecord(*record_id_), record_file_, record_line_, {}, record_copy_);
  }
  void TellRecordsWithoutPart() const {
    if (no_part_count_ == 0) return;
    const std::string others =
        no_part_count_ == 1
            ? std::string("it is")
            : Printf("it and the other elements of its keyword whose PID names none, %u in all, are",
                     no_part_count_);
    no_part_roll_.AppendTo(AddReaderMessageAt(
        GetDynaReaderMessages(), static_cast<std::uint32_t>(DynaMessage::kElementsWithoutPart),
        MessageLevel::kError,
        {.context1 = keyword_name_, .fileName = no_part_file_, .line = no_part_line_},
        no_part_first_, others));
  }

  /// A record of a field refused is left out as any instance of one is, and counted; its card's
  /// own error told it. One whose id is refused as well is told as making nothing.
  [[gnu::cold, gnu::noinline]] void LeaveOutRefused() {
    if (record_.has_refused_field && !HasValidId()) return RefuseRecord();
    // The cards that name it are told where it stands, and nothing made takes its id.
    const bool is_node = keyword_.starts_with("*NODE");
    if (*record_id_ != 0)
      state_.model.refused_records.Add(
          {.id = ModelIdOfRecord(*record_id_),
           .include_id = record_include_,
           .line = record_line_,
           .kind = is_node ? RefusedRecords::Kind::kNode : RefusedRecords::Kind::kElement,
           .keyword = keyword_name_});
    TakeBackRecord();
  }
  [[gnu::cold, gnu::noinline]] void RefuseRecord() {
    if (refused_id_.empty()) refused_id_ = "0";
    state_.field_faults.Tell(GetDynaReaderMessages(),
                             static_cast<std::uint32_t>(DynaMessage::kCardRefused),
                             {.context1 = keyword_name_,
                              .fileName = record_file_,
                              .line = record_line_,
                              .copy = record_copy_},
                             "card " + keyword_name_, ShownInMessage(refused_id_));
    TakeBackRecord();
  }
  /// Undoes the current card's record, and forgets its fields that wait for a parameter: they
  /// would write to the record that takes its place.
  void TakeBackRecord() {
    remove_last_(state_.model.mesh);
    ++state_.model.unread_instances;
    state_.late_fields.Truncate(late_field_count_);
  }

  bool IsStandardCard() const {
    return !line_.is_free_format() && line_.format() == DynaFieldFormat::kStandard &&
           line_.cursor() == 0;
  }
  bool IsBlank() const {
    return (line_.text().empty() || !IsDigit(line_.text().back())) && line_.IsBlank();
  }

  template <class Record>
  static MeshPool<Record>& PoolOf(DynaMesh& mesh) {
    if constexpr (std::is_same_v<Record, DynaNODE>) {
      return mesh.nodes;
    } else {
      return mesh.elements<Record>();
    }
  }
  template <class Record>
  MeshPool<Record>& PoolOf() const {
    return PoolOf<Record>(state_.model.mesh);
  }

  /// Converts blanks followed by at most eight digits. `field` is not empty.
  template <class Member>
  [[gnu::always_inline]] static bool ReadPlain(std::string_view field, Member& member) {
    std::array<char, 8> padded;
    if (field.size() < padded.size()) {
      padded.fill(' ');
      std::ranges::copy(field, padded.end() - field.size());
      field = {padded.data(), padded.size()};
    } else if (field.size() == 20 && field.starts_with("          ")) {
      field.remove_prefix(10);
    }
    std::uint32_t value = 0;
    if (field.back() == ' ' || !ReadPlainUnsigned(field, value)) return false;
    member = static_cast<Member>(value);
    return true;
  }

  DynaReadState& state_;
  DynaLine& line_;
  const std::string keyword_;
  /// Where a record stands when its own line would cost too much to keep.
  const std::uint32_t keyword_line_;
  const std::string keyword_name_;
  /// Where the current record's first card stands.
  std::string record_file_;
  /// Which copy of that file, as `MessagePlace::copy` gives it.
  std::string record_copy_;
  std::uint32_t record_include_;
  std::uint32_t record_line_ = 0;
  std::uint32_t entity_type_ = type_code::kNode;
  std::uint32_t sub_type_ = 0;
  const std::uint32_t* record_id_ = nullptr;
  /// The current record where it is an element, and the cards of it taken since its first.
  const GeneralElement* element_ = nullptr;
  std::uint32_t cards_taken_ = 0;
  /// The cards named of the current element, which NoteCardLines notes.
  struct PendingCard {
    const GeneralElement* element;
    MeshCard card;
    std::size_t row;
    std::uint32_t ordinal;
    std::uint32_t offset;
  };
  std::array<PendingCard, 8> pending_{};
  std::size_t pending_count_ = 0;
  /// The node ids of the current record; none for a node.
  std::span<const std::uint32_t> nodes_;
  /// The text of the current record's id when it is refused.
  std::string refused_id_;
  /// The record of the mesh keyword around this one's read, if any.
  DynaFieldRecord* outer_record_;
  /// Whether the current record's id waits for a parameter declared further on.
  bool record_id_waits_ = false;
  /// The current record, for the fields that give it its id, part or nodes.
  DynaFieldRecord record_;
  /// The count of fields waiting for parameters before the current card.
  std::size_t late_field_count_ = 0;
  /// Takes back the record that the current card added; null before it adds one.
  void (*remove_last_)(DynaMesh&) = nullptr;
  bool is_reported_ = false;
  UnreadLines unread_;
  /// The card behind a record's first that its reader named last, the line that holds it, and the
  /// place of its first layer (NameCard).
  MeshCard named_card_ = MeshCard::kBeamThickness;
  std::uint32_t named_card_line_ = 0;
  std::size_t named_first_row_ = 0;
  /// Whether the current record's PID names no part; the first such record, its file, the count
  /// of them, and which they are.
  bool record_names_no_part_ = false;
  std::string no_part_first_;
  std::uint32_t no_part_line_ = 0;
  std::string no_part_file_;
  std::uint32_t no_part_count_ = 0;
  InstanceRoll no_part_roll_;
};

}  // namespace quarion
