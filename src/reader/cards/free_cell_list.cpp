// The card reader's FREE_CELL_LIST: as many rows as the keyword's lines hold.

#include <algorithm>
#include <utility>

#include "reader/cards/data_reader.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

bool HasData(const CardLine& line) { return !std::ranges::all_of(line.Rest(), IsSeparator); }

/// Without blanks at the ends, and with one for each run of them inside.
std::string Squeezed(std::string_view text) {
  std::string squeezed(Trim(text, " "));
  const auto repeats =
      std::ranges::unique(squeezed, [](char a, char b) { return a == ' ' && b == ' '; });
  squeezed.erase(repeats.begin(), repeats.end());
  return squeezed;
}

}  // namespace

bool NOXIDataReader::ReadFreeCellListCard(const Card& card) {
  bool uncountable = in_subobject_list_;
  const int line_limit =
      context_.CountDataLines(syntax_) - CountRemainingCardLines(card, uncountable);
  if (line_limit < 1) {
    if (TakeSharedColumn() > 0) NextDataLine();
    return true;
  }

  std::int64_t row_width = 0;
  for (const Cell& cell : card.cells) row_width += GetCellWidth(cell);
  if (const int line_width = ListLineWidth(card); row_width > line_width) {
    const int rows = static_cast<int>(std::int64_t{line_limit} * line_width / row_width);
    if (rows == 0) return true;
    SizeListArrays(card, rows);
    const std::string_view text = NextDataLine().value_or("");
    CardLine line = ListLine(card, text, line_width);
    CheckDataPastLine(card, line, text);
    line.Advance(TakeSharedColumn());
    return ReadCellListRows(line, card, {0, rows});
  }

  const bool gives_size = !target_->FindSize(card.size) && !MultiDimensionalFirstCell(card);
  int rows = 0;
  const bool was_read = ReadFreeCellListLines(card, line_limit, uncountable, rows);
  if (rows > 0) {
    if (gives_size) SetListLength(card, rows);
    SizeListArrays(card, rows);
  }
  return was_read;
}

/// Reads in one pass: the arrays grow with the rows, and the caller gives them their final size.
bool NOXIDataReader::ReadFreeCellListLines(const Card& card, int line_limit, bool test_lines,
                                           int& rows) {
  // Of a list whose lines hold a fixed number of rows, the rows that the last line read left
  // blank: they are rows of defaults once a later line of the list follows.
  int slots = 0;
  if (card.has(CardFlag::kBlankSlots)) {
    int row_width = 0;
    for (const Cell& cell : card.cells) row_width += GetCellWidth(cell);
    slots = row_width > 0 ? ListLineWidth(card) / row_width : 0;
  }
  int blank_slots = 0;
  for (int line_count = 0; line_count < line_limit; ++line_count) {
    const std::optional<std::string_view> text = NextKeywordDataLine();
    if (!text) break;
    if (line_count > 0 && test_lines && !ContinuesCellList(card, *text)) {
      context_.RewindLine();
      break;
    }
    CardLine line = ListLine(card, *text, ListLineWidth(card));
    CheckDataPastLine(card, line, *text);
    if (line_count > 0 && card.has(CardFlag::kOffset)) {
      SkipOffset(line, card);
    } else if (shared_column_ > 0) {
      line.Advance(TakeSharedColumn());
    } else {
      SkipContinuationMark(line);
    }

    if (blank_slots > 0 && HasData(line)) {
      rows += std::exchange(blank_slots, 0);
      SizeListArrays(card, rows);
    }
    // A list whose only line is blank has one row of defaults.
    const int first_row = rows;
    int on_line = 0;
    for (bool forced = line_limit == 1; forced || HasData(line); forced = false) {
      if (rows == 0) SizeListArrays(card, 1);
      const std::size_t column = line.column();
      // A row is named by the labels of its own columns on the line (B2END).
      list_position_ = on_line++;
      const bool read = ReadFreeCellListRow(line, card, rows++);
      list_position_ = -1;
      if (!read) return false;
      if (line.column() == column) break;
    }
    if (card_lines_) [[unlikely]]
      card_lines_->NoteRows(card, first_row, on_line, CardLineNumber());
    blank_slots += std::max(slots - on_line, 0);
  }
  return true;
}

/// A row ends with its line. In free format the cells that are left get nothing.
bool NOXIDataReader::ReadFreeCellListRow(CardLine& line, const Card& card, int row) {
  for (const Cell& cell : card.cells) {
    if (line.AtEnd()) break;
    if (!ReadCell(line, cell, row)) return false;
  }
  return true;
}

/// Judges by its first field whether a line is the list's or belongs to what follows.
bool NOXIDataReader::ContinuesCellList(const Card& card, std::string_view text) {
  CardLine line = ListLine(card, text, ListLineWidth(card));
  if (card.has(CardFlag::kOffset)) {
    const int width = FieldWidth(FieldFormat::Parse(card.offset().format));
    const std::string offset = Squeezed(line.Take(width).text);
    return offset.empty() || offset == Squeezed(card.offset().text);
  }
  if (card.cells.empty()) return false;
  const Cell& first_cell = card.cells.front();
  const Field field = line.Take(GetCellWidth(first_cell));
  const std::string_view value = Trim(field.text, " ");
  if (value.empty()) return false;

  const bool holds_texts = first_cell.field.conversion == 's';
  if (const std::optional<ParameterReference> reference = ReadParameterField(field)) {
    // The cell will defer the keyword, or record the reference, if the name is not known yet.
    const Parameter* parameter = FindParameter(reference->name);
    return !parameter || (parameter->type == ParameterType::kText) == holds_texts;
  }
  if (holds_texts) return !IsDigit(value.front());
  return value.starts_with('<') || static_cast<bool>(ReadLeadingFortranReal(value));
}

/// The lines that the cards after `card` will take, as far as that can be told beforehand. A card
/// in the branch of a condition is followed by the rest of that branch and then by what follows
/// the condition; the list of a composite part's plies, in the branch of its short form, is
/// followed by nothing, so its rows run to the keyword's end.
int NOXIDataReader::CountRemainingCardLines(const Card& card, bool& uncountable) const {
  int lines = 0;
  const bool is_found = CountLinesAfter(format_->cards, card, lines, uncountable);
  uncountable = uncountable || !is_found;
  return lines;
}

/// Adds the lines of the cards after `card` among `cards`, within the taken branches of
/// conditions as well. Whether `card` was among them.
bool NOXIDataReader::CountLinesAfter(std::span<const Card> cards, const Card& card, int& lines,
                                     bool& uncountable) const {
  bool is_after = false;
  for (const Card& other : cards) {
    if (is_after) {
      lines += CountCardLines(other, uncountable);
    } else if (&other == &card) {
      is_after = true;
    } else if (other.kind == CardKind::kIf) {
      const CardBranch* branch = target_->TakenBranch(other.branches, kNoRow);
      is_after = branch && CountLinesAfter(branch->cards, card, lines, uncountable);
    }
  }
  return is_after;
}

int NOXIDataReader::CountCardLines(const Card& card, bool& uncountable) const {
  if (card.kind == CardKind::kCard) return card.has(CardFlag::kNoEnd) ? 0 : 1;
  if (card.kind == CardKind::kComment || card.kind == CardKind::kAssign) return 0;
  if (card.kind != CardKind::kIf) {
    uncountable = true;
    return 0;
  }
  int lines = 0;
  if (const CardBranch* branch = target_->TakenBranch(card.branches, kNoRow)) {
    for (const Card& inner : branch->cards) lines += CountCardLines(inner, uncountable);
  }
  return lines;
}

}  // namespace quarion
