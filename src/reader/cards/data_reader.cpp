#include "reader/cards/data_reader.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "descriptor/format/card_labels.hpp"
#include "reader/cards/assign_card.hpp"
#include "reader/cards/number_text.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

CardStatus StatusOf(bool was_read) { return was_read ? CardStatus::kRead : CardStatus::kFailed; }

/// Sets a flag for the time of a scope.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag), before_(std::exchange(flag, true)) {}
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;
  ~ScopedFlag() { flag_ = before_; }

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

NOXIDataReader::NOXIDataReader(NOXIReadContext& context, const ISyntaxInfos& syntax,
                               int line_length, int mode)
    : context_(context), syntax_(syntax), line_length_(line_length), mode_(mode) {}

std::unique_ptr<NOXIDataReader> NOXIDataReader::Clone() const {
  return std::make_unique<NOXIDataReader>(context_, syntax_, line_length_, mode_);
}

void NOXIDataReader::BeginKeyword(bool second_reading) {
  second_reading_ = second_reading;
  deferred_ = false;
}

void NOXIDataReader::SetCurrentObject(const FileFormat& format, NOXPreObject& instance,
                                      KdModelFactory_t* factory, const IDescriptor& descriptor) {
  target_.emplace(instance, descriptor, factory);
  format_ = &format;
  allows_parameters_.reset();
  shared_column_ = 0;
  array_progress_.clear();
  card_to_note_ = nullptr;
  incomplete_told_ = false;
}

// ---- The walk over the cards

bool NOXIDataReader::ReadFileFormat(const FileFormat& format, NOXPreObject& instance,
                                    KdModelFactory_t* factory, const IDescriptor& descriptor,
                                    std::size_t first_card, int start_column) {
  SetCurrentObject(format, instance, factory, descriptor);
  CardStatus status = start_column > 0 ? ReadCardAt(first_card, start_column) : CardStatus::kRead;
  if (status == CardStatus::kRead && first_card < format.cards.size()) {
    status = ReadCardSequence(std::span(format.cards).subspan(first_card), kNoRow);
  }
  return status != CardStatus::kFailed;
}

CardStatus NOXIDataReader::ReadCardAt(std::size_t& index, int start_column) {
  if (!target_) return CardStatus::kFailed;
  if (index >= format_->cards.size()) return CardStatus::kKeywordEnded;
  const Card& card = format_->cards[index];
  if (card.kind != CardKind::kComment && card.kind != CardKind::kCard &&
      card.kind != CardKind::kHeader) {
    return CardStatus::kFailed;
  }
  ++index;
  if (card.kind != CardKind::kComment) shared_column_ = std::max(start_column, 0);
  return card.kind == CardKind::kHeader ? StatusOf(ReadHeaderCard(card, kNoRow))
                                        : DispatchCard(card, kNoRow);
}

CardStatus NOXIDataReader::ReadCardSequence(std::span<const Card> cards, int row) {
  sequences_.emplace_back(cards, 0);
  const std::size_t level = sequences_.size() - 1;
  CardStatus status = CardStatus::kRead;
  for (std::size_t index = 0; index < cards.size() && status == CardStatus::kRead; ++index) {
    sequences_[level].second = index;
    status = ReadCard(cards[index], row);
  }
  sequences_.resize(level);
  return status;
}

CardStatus NOXIDataReader::ReadCard(const Card& card, int row) {
  if (card.kind == CardKind::kBlank) return ReadBlankCard();
  const CardStatus status = DispatchCard(card, row);
  if (deferred_) return CardStatus::kAbandoned;
  if (status != CardStatus::kFailed) return status;
  ReportFailedCard();
  return CardStatus::kAbandoned;
}

CardStatus NOXIDataReader::DispatchCard(const Card& card, int row) {
  if (card_lines_) {
    card_to_note_ = &card;
    row_to_note_ = row;
  }
  switch (card.kind) {
    case CardKind::kCard:
    case CardKind::kPreread:
      return ReadCards(card, row);
    case CardKind::kComment:
      return StatusOf(ReadCommentCard(card, row));
    case CardKind::kList:
      return StatusOf(ReadListCard(card, row));
    case CardKind::kCellList:
      return StatusOf(card.is_free ? ReadFreeCellListCard(card) : ReadCellListCard(card, row));
    case CardKind::kCardList:
      return ReadCardList(card);
    case CardKind::kObjectList:
      return StatusOf(ReadObjectListCard(card));
    case CardKind::kSubobjects:
      return StatusOf(ReadSubobjectsCard(card));
    case CardKind::kIf: {
      const CardBranch* branch = target_->TakenBranch(card.branches, row);
      return branch ? ReadCardSequence(branch->cards, row) : CardStatus::kRead;
    }
    case CardKind::kHeader:
      // Without a copy of its keyword line, the instance reads that line again.
      if (target_->instance().GetAuxString().empty() && !is_subobject_reader_) {
        context_.RewindLine();
      }
      return StatusOf(ReadHeaderCard(card, kNoRow));
    case CardKind::kAssign:
      if (!ExecuteAssignCard(card.assignment(), *target_, row, context_, syntax_)) {
        DeferIfPossible();
      }
      return CardStatus::kRead;
    case CardKind::kBlank:
    case CardKind::kFreeFormatCard:
      break;
  }
  return CardStatus::kRead;
}

double NOXIDataReader::CurrentNumber(std::string_view skeyword) const {
  if (!target_) return 0;
  const int ikeyword = target_->descriptor().getIKeyword(std::string(skeyword));
  if (ikeyword < 1) return 0;
  double number = 0;
  std::string text;
  target_->instance().GetValueByIKeyword(target_->descriptor(), ikeyword, kNoRow, number, text);
  return number;
}

// ---- Cards of one line

CardStatus NOXIDataReader::ReadCards(const Card& card, int row) {
  const std::size_t start = TakeSharedColumn();
  const bool is_optional = card.free_attribute > 0;
  if (is_optional) context_.PushPosition();
  const std::optional<std::string_view> text = NextDataLine();
  const bool is_data = text && !syntax_.IsKeywordLine(*text);

  if (is_optional) {
    const bool present = is_data && !syntax_.IsDataEndLine(*text);
    present ? context_.DropPosition() : context_.PopPosition();
    target_->PutFlag((*target_)[card.free_attribute], kNoRow, present);
    if (!present) return CardStatus::kKeywordEnded;
  } else if (!text) {
    if (quiet_) return CardStatus::kKeywordEnded;
    return LeavesOutTrailingCards(row) ? ReadLeftOutCard(card, start, row) : CardStatus::kFailed;
  } else if (!is_data && start == 0) {
    // Told at the keyword's last line read, not at the next keyword's, which may be in another
    // file.
    context_.RewindLine();
    if (quiet_) return CardStatus::kKeywordEnded;
    if (LeavesOutTrailingCards(row)) return ReadLeftOutCard(card, start, row);
    ReportIncompleteKeyword();
    return CardStatus::kKeywordEnded;
  }
  return ReadCardCells(card, *text, start, row);
}

/// The deck gives each field of the card blank: its defaults hold, and the cards behind it keep
/// theirs.
CardStatus NOXIDataReader::ReadLeftOutCard(const Card& card, std::size_t start, int row) {
  std::vector<std::string> zeros;
  AddLeftOutZeros(card, zeros);
  ReadCardCells(card, {}, start, row);
  if (card_lines_) card_lines_->NoteLeftOut(card);
  // Every card behind it is left out too, of this sequence and of those around it, and told with
  // it: the branches that its values take, and no rows of lists.
  const auto add_sequence = [&](auto& self, std::span<const Card> cards) -> void {
    for (const Card& later : cards) {
      if (later.kind == CardKind::kCard && later.free_attribute == 0) {
        AddLeftOutZeros(later, zeros);
        if (card_lines_) card_lines_->NoteLeftOut(later);
      } else if (later.kind == CardKind::kIf) {
        if (const CardBranch* branch = target_->TakenBranch(later.branches, row))
          self(self, branch->cards);
      }
    }
  };
  for (auto level = sequences_.rbegin(); level != sequences_.rend(); ++level) {
    if (level->second + 1 < level->first.size())
      add_sequence(add_sequence, level->first.subspan(level->second + 1));
  }
  CheckIdOfLeftOutCards(card);
  // An instance refused for its blank id has no values to tell of.
  if (!zeros.empty() && !refused_id_) OnLeftOutCard(zeros, target_->instance());
  return CardStatus::kKeywordEnded;
}

void NOXIDataReader::AddLeftOutZeros(const Card& card, std::vector<std::string>& zeros) const {
  for (const Cell& cell : card.cells) {
    if (cell.kind != CellKind::kValue) continue;
    const Attribute& attribute = (*target_)[cell.attribute];
    if (attribute.value_type != ValueType::kFloat ||
        target_->descriptor().hasDefaultValue(cell.attribute)) {
      continue;
    }
    zeros.push_back(CardLabel(format_->cards, &cell)
                        .value_or(target_->descriptor().getSKeyword(cell.attribute)));
  }
}

/// The cards behind a left-out one are left out too, and so is an id that one of them holds: the
/// instance has none, as with a blank id field. A *PART without any card, whose title card is the
/// first left out, was a part 0, which the converter gave an id of its own.
void NOXIDataReader::CheckIdOfLeftOutCards(const Card& card) {
  const std::span<const Card> cards = format_->cards;
  const NOXPreObject& instance = target_->instance();
  if (refused_id_ || instance.GetId() != 0 || instance.HasIdParameter() || &card < cards.data() ||
      &card >= cards.data() + cards.size()) {
    return;
  }
  for (const Card& later : cards.subspan(&card - cards.data() + 1)) {
    if (later.kind != CardKind::kCard) continue;
    const auto id = std::ranges::find(later.cells, CellKind::kId, &Cell::kind);
    if (id == later.cells.end()) continue;
    const NamedField named(*this, &*id, "id");
    refused_id_ = OnBlankId(CurrentFieldName(), std::nullopt);
    return;
  }
}

CardStatus NOXIDataReader::ReadCardCells(const Card& card, std::string_view text, std::size_t start,
                                         int row) {
  CardLine line = MakeCardLine(card, text, start);
  line.Advance(start);
  if (line.is_free() && card.kind == CardKind::kCard && start == 0 &&
      AlignsNumbersInColumns(text) && HoldsOnlyNumbers(card)) {
    OnMixedLine(text);
  }
  for (const Cell& cell : card.cells) {
    if (!ReadCell(line, cell, row, card.kind == CardKind::kCard)) return CardStatus::kFailed;
  }
  if (card.kind == CardKind::kPreread || card.has(CardFlag::kNoEnd)) {
    shared_column_ = card.kind == CardKind::kPreread ? start : line.column();
    context_.RewindLine();
  } else {
    CheckUnreadData(card, line, text);
  }
  return CardStatus::kRead;
}

namespace {

/// The commas of `text` that separate fields: those outside an inline expression.
std::size_t FieldCommas(std::string_view text) {
  std::size_t commas = 0;
  int depth = 0;
  for (const char c : text) {
    if (c == '<') ++depth;
    if (c == '>' && depth > 0) --depth;
    if (c == ',' && depth == 0) ++commas;
  }
  return commas;
}

/// The data that a card leaves unread, with the columns that hold it on a line of fixed columns,
/// from the first field that holds some, or the places of its fields on a line of fields parted
/// by commas, so that a line of another layout shows where its extra fields stand.
std::string UnreadWithColumns(std::string_view text, std::string_view unread, bool is_free) {
  const std::string_view data = Trim(unread);
  if (data.empty() || unread.data() < text.data() ||
      data.data() + data.size() > text.data() + text.size()) {
    return std::string(data);
  }
  if (is_free) {
    const std::string_view before =
        text.substr(0, static_cast<std::size_t>(data.data() - text.data()));
    const std::size_t first = FieldCommas(before) + 1;
    const std::size_t last = first + FieldCommas(data);
    return first == last ? Printf("%s (field %zu of the line)", std::string(data).c_str(), first)
                         : Printf("%s (fields %zu to %zu of the line)", std::string(data).c_str(),
                                  first, last);
  }
  const std::size_t first = static_cast<std::size_t>(unread.data() - text.data()) + 1;
  const std::size_t last = static_cast<std::size_t>(data.data() - text.data()) + data.size();
  return Printf("%s (columns %zu to %zu)", std::string(data).c_str(), first, last);
}

/// ", which NFAIL1, NFAIL4 and PSNFAIL of another layout of the card give": the fields that the
/// unread data stands in, where the comment over the card names them past its last cell (`labels`,
/// from the field after its `cells`, each `width` columns of a fixed line); empty where it names
/// none of them.
std::string NamedByOtherLayout(const std::vector<std::string>& labels, std::string_view text,
                               std::string_view unread, bool is_free, std::size_t cells,
                               std::size_t width) {
  const std::string_view data = Trim(unread);
  if (labels.empty() || data.empty() || data.data() < text.data() ||
      data.data() + data.size() > text.data() + text.size() || (!is_free && width == 0)) {
    return {};
  }
  const auto offset = static_cast<std::size_t>(data.data() - text.data());
  // Fields counted from 0, the first past the card's own.
  std::size_t first = 0, last = 0;
  if (is_free) {
    first = FieldCommas(text.substr(0, offset));
    last = first + FieldCommas(data);
  } else {
    first = offset / width;
    last = (offset + data.size() - 1) / width;
  }
  std::vector<std::string_view> named;
  for (std::size_t field = std::max(first, cells); field <= last; ++field) {
    if (field - cells < labels.size() && !labels[field - cells].empty())
      named.push_back(labels[field - cells]);
  }
  if (named.empty() || first < cells) return {};
  std::string names;
  for (std::size_t at = 0; at < named.size(); ++at) {
    if (at != 0) names += at + 1 == named.size() ? " and " : ", ";
    names += named[at];
  }
  return ", which " + names + " of another layout of the card " +
         (named.size() == 1 ? "gives" : "give");
}

}  // namespace

void NOXIDataReader::CheckUnreadData(const Card& card, const CardLine& line,
                                     std::string_view text) {
  if (!tells_data_past_line_ && !line.is_free() && text.size() > line.length()) [[unlikely]]
    OnLinePastCard(text, line.length(), line.column() == line.length() ? LastReadFieldLabel() : "");
  CardLine rest = line;
  if (tells_data_past_line_ && !line.is_free() && text.size() > line.column()) {
    // A number that the last column cuts is told by what follows it, not read short in silence.
    rest = CardLine(text, text.size(), false);
    rest.Advance(line.column());
  }
  const std::string_view unread = UnreadData(rest);
  if (unread.empty()) return;
  std::string told = UnreadWithColumns(text, unread, line.is_free());
  // A line of another layout of the card, whose fields the comment over it names.
  if (format_ && told.ends_with(')')) {
    const std::string named = NamedByOtherLayout(
        LabelsPastCells(format_->cards, card), text, unread, line.is_free(), card.cells.size(),
        static_cast<std::size_t>(std::max(card.cells.back().field.width, 0)));
    if (!named.empty()) told.insert(told.size() - 1, named);
  }
  if (RunsOnFromField(rest)) told += RestOfCutValue(LastReadFieldLabel());
  ReportUnexpected(ReadText::kUnreadData, told);
}

void NOXIDataReader::CheckUnreadListData(const CardLine& line) {
  const std::string_view unread = UnreadData(line);
  if (!unread.empty()) [[unlikely]]
    ReportUnexpected(ReadText::kUnreadData, UnreadWithColumns(line.text(), unread, line.is_free()));
}

void NOXIDataReader::CheckDataPastLine(const Card& card, const CardLine& line,
                                       std::string_view text) {
  if (line.is_free() || text.size() <= line.length()) [[likely]]
    return;
  if (!tells_data_past_line_)
    return OnLinePastCard(text, line.length(), ListFieldEndingAt(card, line.length()));
  CardLine rest(text, text.size(), false);
  rest.Advance(line.length());
  const std::string_view unread = UnreadData(rest);
  if (unread.empty()) return;
  std::string told = UnreadWithColumns(text, unread, line.is_free());
  if (RunsOnFromField(rest)) told += RestOfCutValue(ListFieldEndingAt(card, line.length()));
  ReportUnexpected(ReadText::kUnreadData, told);
}

CardStatus NOXIDataReader::ReadBlankCard() {
  TakeSharedColumn();
  const std::optional<std::string_view> text = NextDataLine();
  if (text && !syntax_.IsKeywordLine(*text)) return CardStatus::kRead;
  ReportFailedCard();
  return text ? CardStatus::kAbandoned : CardStatus::kFailed;
}

bool NOXIDataReader::ReadCommentCard(const Card& card, int row) {
  if (card.cells.size() < 2) return true;
  while (const std::optional<std::string_view> text = context_.ReadLine(false, false)) {
    if (!syntax_.IsCommentLine(*text)) {
      context_.RewindLine();
      break;
    }
    if (!text->starts_with(card.cells.front().text)) continue;
    CardLine line = MakeLine(*text, /*may_be_free=*/false);
    return std::ranges::all_of(card.cells,
                               [&](const Cell& cell) { return ReadCell(line, cell, row); });
  }
  return true;
}

bool NOXIDataReader::ReadHeaderCard(const Card& card, int row) {
  std::optional<std::string_view> text = target_->instance().GetAuxString();
  if (!text->empty()) {
    syntax_.NoteLine(*text);
  } else if (text = NextDataLine(); !text) {
    return false;
  }
  text = TrimRight(*text);
  if (is_subobject_reader_) target_->instance().SetInputFullType(*text);

  CardLine line = MakeLine(*text, !HasLoneTextCell(card));
  line.Advance(TakeSharedColumn());
  const ScopedFlag in_header(in_header_);
  int columns = 0;
  for (auto cell = card.cells.begin(); cell != card.cells.end(); ++cell) {
    const auto next = cell + 1;
    const bool is_last = next == card.cells.end();
    if (cell->kind != CellKind::kLiteral) {
      const bool before_literal = !is_last && next->kind == CellKind::kLiteral;
      ReadHeaderCell(line, *cell, before_literal ? next->text : std::string_view(), row);
    } else if (!ReadTextCell(line, *cell, /*in_card=*/false)) {
      break;  // The line ends before the optional part of the header.
    }
    columns += cell->field.width;
    if (!is_last && syntax_.HasHeaderContinuation() &&
        columns > syntax_.GetHeaderContinuationLimit()) {
      if (text = NextKeywordDataLine(); !text) return false;
      line = MakeLine(*text);
      SkipContinuationMark(line);
      columns = 0;
    }
  }
  return true;
}

void NOXIDataReader::ReadHeaderCell(CardLine& line, const Cell& cell, std::string_view next_literal,
                                    int row) {
  const std::size_t length =
      next_literal.empty() ? std::string_view::npos : line.Rest().find(next_literal);
  if (length != std::string_view::npos) {
    CardLine field(line.Rest().substr(0, length), length, line.is_free());
    ReadCell(field, cell, row);
    line.Advance(length);
  } else if (!ReadCell(line, cell, row)) {
    line.SkipRest();
  }
}

// ---- Messages

void NOXIDataReader::ReportFailedCard() {
  context_.RewindLine();
  const std::optional<std::string_view> text = NextDataLine();
  const bool is_missing = !text || syntax_.IsKeywordLine(*text);
  context_.DisplayAtPosition(
      ReadSeverity::kError,
      GetReadMessageText(is_missing ? ReadText::kCardMissing : ReadText::kCardUnreadable));
  if (is_missing) context_.RewindLine();
}

namespace {

/// The keyword as the deck names it: an LS-DYNA instance keeps its keyword line's name, a block
/// instance its kernel type, which is its keyword.
std::string DeckKeyword(const NOXPreObject& instance) {
  const std::string_view line = instance.GetAuxString();
  if (line.starts_with('*')) return std::string(line.substr(0, line.find(' ')));
  // A block keyword as the deck writes it, /RBODY and not the kernel's /RIGIDBODY/RBODY.
  return instance.GetInputFullType().empty() ? instance.GetKernelFullType()
                                             : instance.GetInputFullType();
}

/// The entity as the deck gives it: its keyword, its id when it has one, and its title; by the id
/// it takes in the model as well where that differs.
std::string DeckEntity(const NOXPreObject& instance, std::uint32_t model_id) {
  // A title written to the right of its columns is shown without its blanks.
  return NameWithModelId(DeckKeyword(instance), instance.GetId(), model_id,
                         Trim(instance.GetTitle()));
}

}  // namespace

void NOXIDataReader::ReportIncompleteKeyword() {
  // A list's card and the list itself may each find the keyword where a card is expected.
  if (std::exchange(incomplete_told_, true)) return;
  const NOXPreObject& instance = target_->instance();
  if (!RowConsequence().empty()) {
    // A row for an element that lacks cards gives it no state of its own: it is left out as a
    // refused one is, and its points are never made of what the deck does not give.
    NoteRefusedField();
    OnIncompleteKeyword(owner_name_, GetReadMessageText(ReadText::kRowIncomplete, RowName()) +
                                         GetReadMessageText(ReadText::kKeywordWhereCardExpected) +
                                         std::string(RowConsequence()));
    return;
  }
  const std::string keyword = DeckKeyword(instance);
  OnIncompleteKeyword(keyword,
                      GetReadMessageText(ReadText::kKeywordIncomplete, keyword, instance.GetId()) +
                          GetReadMessageText(ReadText::kKeywordWhereCardExpected));
}

void NOXIDataReader::OnIncompleteKeyword(std::string_view /*keyword*/, const std::string& text) {
  context_.DisplayAtPosition(ReadSeverity::kError, text);
}

void NOXIDataReader::ReportUnexpected(ReadText text, std::string_view data) {
  const NOXPreObject& instance = target_->instance();
  OnUnexpectedData(text, DeckKeyword(instance),
                   GetReadMessageText(text,
                                      is_subobject_reader_ && !owner_name_.empty()
                                          ? RowName()
                                          : DeckEntity(instance, ModelIdOf(instance)),
                                      Trim(data)));
}

void NOXIDataReader::OnUnexpectedData(ReadText /*what*/, std::string_view /*keyword*/,
                                      const std::string& text) {
  context_.DisplayAtPosition(ReadSeverity::kWarning, text);
}

// ---- Lines and their geometry

std::optional<std::string_view> NOXIDataReader::NextDataLine() {
  std::optional<std::string_view> text;
  do {
    text = context_.ReadLine(/*follow_end=*/true, /*interpret=*/true);
  } while (text && syntax_.IsCommentLine(*text));
  // The first line that a card takes is its own; the lines of a list after it are the list's.
  if (card_to_note_) [[unlikely]] {
    if (text && !syntax_.IsKeywordLine(*text))
      card_lines_->Note(*card_to_note_, row_to_note_, CardLineNumber());
    card_to_note_ = nullptr;
  }
  return text;
}

/// The next data line if it is the current keyword's; any other is left unread.
std::optional<std::string_view> NOXIDataReader::NextKeywordDataLine() {
  const std::optional<std::string_view> text = NextDataLine();
  if (text && !syntax_.IsKeywordLine(*text)) return text;
  context_.RewindLine();
  return std::nullopt;
}

std::size_t NOXIDataReader::TakeSharedColumn() { return std::exchange(shared_column_, 0); }

bool NOXIDataReader::IsFreeFormatLine(std::string_view text) const {
  return syntax_.IsFreeFormatLine(text.substr(0, line_length_));
}

bool NOXIDataReader::HoldsOnlyNumbers(const Card& card) const {
  return std::ranges::all_of(card.cells, [this](const Cell& cell) {
    if (cell.kind == CellKind::kBlank || cell.kind == CellKind::kId) return true;
    return cell.kind == CellKind::kValue &&
           (*target_)[cell.attribute].value_type != ValueType::kString;
  });
}

/// Such a card's line is never split, so that its text keeps its commas.
bool NOXIDataReader::HasLoneTextCell(const Card& card) const {
  return card.cells.size() == 1 &&
         (*target_)[card.cells.front().attribute].value_type == ValueType::kString;
}

CardLine NOXIDataReader::MakeLine(std::string_view text, bool may_be_free) const {
  return CardLine(text, line_length_, may_be_free && IsFreeFormatLine(text));
}

/// A card whose fields reach past the reader's line, as those of a form with fields twice as wide
/// do, is read up to its last field. A text read ahead is a field of the card that it decides, and
/// is cut at its comma as at its columns, so that a condition finds it alike in both.
CardLine NOXIDataReader::MakeCardLine(const Card& card, std::string_view text,
                                      std::size_t start) const {
  std::size_t length = static_cast<std::size_t>(line_length_);
  if (text.size() > length) {
    std::size_t end = start;
    for (const Cell& cell : card.cells) end += static_cast<std::size_t>(GetCellWidth(cell));
    length = std::max(length, end);
  }
  const bool keeps_commas = card.kind != CardKind::kPreread && HasLoneTextCell(card);
  return CardLine(text, length, !keeps_commas && IsFreeFormatLine(text));
}

void NOXIDataReader::SkipContinuationMark(CardLine& line) const {
  const int length = syntax_.GetContinuationMarkLength();
  if (length < 1) return;
  const bool has_separator = line.Rest().find(syntax_.GetSeparator()) != std::string_view::npos;
  line.Advance(line.is_free() ? 1 + has_separator : length);
}

int NOXIDataReader::EffectiveFieldWidth(int width, int line_length) const {
  return width > 0 && width <= line_length ? width : line_length;
}

/// 0 for a format without a width, whose field is free in any line.
int NOXIDataReader::FieldWidth(const FieldFormat& format) const {
  return format.width > 0 ? EffectiveFieldWidth(format.width, line_length_) : 0;
}

int NOXIDataReader::GetCellWidth(const Cell& cell) const {
  switch (cell.kind) {
    case CellKind::kLiteral:
      // A run of blanks stands for an unused field, and so widens with the fields.
      return IsBlankLine(cell.text) ? FieldWidth(cell.field) : cell.field.width;
    case CellKind::kConditional:
      return cell.branches.empty() ? 0 : GetCellWidth(cell.branches.front().cell);
    case CellKind::kPair:
      return 2 * FieldWidth(cell.field);
    default:
      return FieldWidth(cell.field);
  }
}

}  // namespace quarion
