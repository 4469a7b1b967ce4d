// The card reader's CARD_LIST: a group of cards, once for each row.

#include <algorithm>
#include <utility>

#include "reader/cards/data_reader.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

int CountLineCards(const std::vector<Card>& cards) {
  return static_cast<int>(std::ranges::count_if(cards, [](const Card& card) {
    return card.kind == CardKind::kCard && !card.has(CardFlag::kNoEnd);
  }));
}

/// Whether the card, or one inside it, reads two elements of the array for each row.
bool ReadsPairsOf(const Card& card, int array) {
  const auto is_pair = [array](const Cell& cell) {
    return cell.kind == CellKind::kPair && cell.attribute == array;
  };
  const auto has_pairs = [array](const std::vector<Card>& cards) {
    return std::ranges::any_of(cards,
                               [array](const Card& inner) { return ReadsPairsOf(inner, array); });
  };
  // Pairs may sit in the card's own cells, in nested cards or in a branch, taken or not, so the
  // search goes down all three.
  return std::ranges::any_of(card.cells, is_pair) || has_pairs(card.cards) ||
         std::ranges::any_of(card.branches, has_pairs, &CardBranch::cards);
}

}  // namespace

CardStatus NOXIDataReader::ReadCardList(const Card& card) {
  // A size of zero or less is the row count negated, not an attribute: -3 reads three rows.
  const bool is_fixed = card.size <= 0;
  const Attribute& size = (*target_)[card.size];
  const std::optional<int> stated = is_fixed ? std::nullopt : target_->FindSize(card.size);
  int count = is_fixed ? -card.size : stated.value_or(0);
  if (!is_fixed && !stated && card.is_free) {
    // The counted rows go into the size attribute before the first row is read, so that a lookup
    // of the size meanwhile finds them.
    count = CountCardListRows(card);
    target_->PutNumber(size, kNoRow, count);
  }
  if (!DataCanHold(count)) return CardStatus::kFailed;
  for (const Card& inner : card.cards) SizeListArrays(inner, std::max(count, 0));

  const bool was_quiet = std::exchange(quiet_, quiet_ || is_fixed);
  CardStatus status = CardStatus::kRead;
  int rows = 0;
  while (rows < count && status == CardStatus::kRead) {
    const std::uint32_t line_before = context_.GetLineNumber();
    auto next = card.cards.begin();
    while (next != card.cards.end() && status == CardStatus::kRead)
      status = ReadCard(*next++, rows);
    if (status == CardStatus::kKeywordEnded) {
      // The keyword ended with cards of this row still to come, so the row is not counted. With 5
      // rows of two cards stated and the end met at the first card of the fourth, `rows` stays 3,
      // and an int size is set to that below.
      if (next != card.cards.end()) {
        ReportIncompleteKeyword();
        break;
      }
      // Without a stated size, an end that moved past no line adds no row.
      if (!stated && context_.GetLineNumber() == line_before) break;
    }
    ++rows;
  }
  quiet_ = was_quiet;

  if (rows != count && !is_fixed && size.value_type == ValueType::kInt) SetListLength(card, rows);
  return status;
}

int NOXIDataReader::CountCardListRows(const Card& card) {
  int lines_per_row = CountLineCards(card.cards);
  for (const Card& inner : card.cards) {
    const CardBranch* branch = target_->TakenBranch(inner.branches, kNoRow);
    if (branch) lines_per_row += CountLineCards(branch->cards);
  }
  if (lines_per_row == 0) return 0;
  // Rounds up, so that a last row short of lines still counts: 7 data lines at 2 a row give (7 + 2
  // - 1) / 2 = 4.
  return (CountDataLines(card.end_tokens) + lines_per_row - 1) / lines_per_row;
}

/// The data lines before the next keyword line, or before a later line that begins with a marker.
int NOXIDataReader::CountDataLines(std::span<const std::string> end_markers) {
  if (end_markers.empty()) return context_.CountDataLines(syntax_);
  int count = 0;
  // Counting only looks ahead: the position is restored below, and the cards then read the same
  // lines.
  context_.PushPosition();
  while (const std::optional<std::string_view> text = context_.ReadLine(false, false)) {
    const auto begins_line = [&](std::string_view marker) {
      return TrimRight(text->substr(0, marker.size()), " ") == TrimRight(marker, " ");
    };
    // The first data line is never taken for a marker, so the count cannot stop at 0 on one.
    if (count > 0 && std::ranges::any_of(end_markers, begins_line)) break;
    if (syntax_.IsKeywordLine(*text) || syntax_.IsDataEndLine(*text)) break;
    count += !syntax_.IsCommentLine(*text);
  }
  context_.PopPosition();
  return count;
}

/// Sets a list's size attribute, and gives the arrays that the instance has of it that many rows.
void NOXIDataReader::SetListLength(const Card& list, int rows) {
  const Attribute& size = (*target_)[list.size];
  // The size must be stored first, since DeclaredSize reads it back from the instance. With 3
  // rows, an array read in pairs gets 6 elements.
  target_->PutNumber(size, kNoRow, rows);
  for (const int user : size.users) {
    const Attribute& array = (*target_)[user];
    const int length =
        ClampToInt(target_->DeclaredSize(array) * (ReadsPairsOf(list, user) ? 2 : 1));
    for (const TableType table : kTableTypes) {
      target_->instance().ResizeArray(table, array.skeyword, length);
    }
  }
}

}  // namespace quarion
