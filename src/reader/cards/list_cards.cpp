// The card reader's lists of a stated length, and what all lists share.

#include <algorithm>
#include <limits>

#include "reader/cards/data_reader.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {

bool NOXIDataReader::ReadListCard(const Card& card, int row) {
  const Attribute* matrix = MultiDimensionalFirstCell(card);
  CardLine line;
  for (const Cell& cell : card.cells) {
    const Attribute& array = matrix ? *matrix : (*target_)[cell.attribute];
    if (!array.is_array()) continue;
    const KdArrayDimension& length = array.dimensions.front();
    if (!matrix && !length.is_static && !target_->FindSize(length.value)) return false;
    const std::int64_t count = matrix ? target_->DeclaredSize(array) : target_->SizeOf(length);
    const RowRange items = matrix && row >= 0 ? RangeOfMatrixRow(array, row) : RowRange{0, count};
    if (!DataCanHold(count - items.first)) return false;
    SizeCellArray(cell, static_cast<int>(count));

    // Lines that would be wider than the reader's are folded; each then begins with `group` items.
    std::int64_t width = std::max(ListLineWidth(card), card.values_per_line);
    std::int64_t group = 1;
    if (card.line_count_attribute > 0) {
      group = target_->FindSize(card.line_count_attribute).value_or(0);
      width = group * GetCellWidth(cell);
      if (width < 1) width = line_length_;
    }
    const bool is_folded = width > line_length_;

    for (std::int64_t item = items.first; item < items.end; ++item) {
      if (line.AtEnd()) {
        const std::optional<std::string_view> text = NextKeywordDataLine();
        if (!text) return false;
        line = ListLine(card, *text, is_folded ? line_length_ : static_cast<int>(width));
        CheckDataPastLine(card, line, *text);
        line.Advance(TakeSharedColumn());
      }
      if (!ReadCell(line, cell, static_cast<int>(item))) return false;
      if (is_folded && (item + 1) % group == 0) line.SkipRest();
    }
  }
  return true;
}

bool NOXIDataReader::ReadCellListCard(const Card& card, int row) {
  const Attribute* matrix = MultiDimensionalFirstCell(card);
  std::int64_t count = matrix ? target_->DeclaredSize(*matrix) : 0;
  if (count == 0) count = card.size < 0 ? -card.size : target_->SizeOf({card.size, false});
  RowRange rows{0, count};
  if (row >= 0) rows = matrix ? RangeOfMatrixRow(*matrix, row) : RowRange{row * count, (row + 1) * count};

  const std::size_t start = TakeSharedColumn();
  if (!DataCanHold(rows.end - rows.first) || rows.end > std::numeric_limits<int>::max()) return false;
  std::optional<std::string_view> text = NextKeywordDataLine();
  if (!text) return true;
  if (row <= 0 || rows.end > 0) SizeListArrays(card, static_cast<int>(rows.end));
  if (rows.first == rows.end) {
    // An empty list has no line of its own.
    if (start == 0) context_.RewindLine();
    return true;
  }

  CardLine line = ListLine(card, *text, ListLineWidth(card));
  CheckDataPastLine(card, line, *text);
  line.Advance(start);
  if (line.AtEnd()) {
    if (text = NextKeywordDataLine(); !text) return true;
    line = ListLine(card, *text, ListLineWidth(card));
    CheckDataPastLine(card, line, *text);
    SkipOffset(line, card);
  }
  return ReadCellListRows(line, card, rows);
}

/// Reads the cells row after row, going on in the next line wherever one ends. A free-format line
/// stands for a whole line of the list, as on any card: the cells that its fields do not reach,
/// up to the line's width, keep their defaults.
bool NOXIDataReader::ReadCellListRows(CardLine line, const Card& card, RowRange rows) {
  const int width = ListLineWidth(card);
  // The columns that the cells taken from this line fill in fixed format.
  std::int64_t filled = static_cast<std::int64_t>(line.column());
  for (std::int64_t row = rows.first; row < rows.end; ++row) {
    for (const Cell& cell : card.cells) {
      const int cell_width = GetCellWidth(cell);
      if (line.AtEnd() && !(line.is_free() && cell_width > 0 && filled + cell_width <= width)) {
        const std::optional<std::string_view> text = NextKeywordDataLine();
        if (!text) return false;
        line = ListLine(card, *text, width);
        CheckDataPastLine(card, line, *text);
        SkipOffset(line, card);
        filled = static_cast<std::int64_t>(line.column());
      }
      filled += cell_width;
      if (line.AtEnd()) continue;
      if (!ReadCell(line, cell, static_cast<int>(row))) return false;
    }
  }
  // The next card begins on a line of its own: what this one holds past the list is not read.
  if (rows.end > rows.first) CheckUnreadListData(line);
  return true;
}

void NOXIDataReader::SizeListArrays(const Card& card, int count) {
  if (card.kind == CardKind::kCellList && card.size > 0 && !MultiDimensionalFirstCell(card) &&
      !target_->FindSize(card.size)) {
    target_->PutNumber((*target_)[card.size], kNoRow, count);
  }
  for (const Cell& cell : card.cells) SizeCellArray(cell, count);
}

void NOXIDataReader::SizeCellArray(const Cell& cell, int count) {
  CardTarget& target = *target_;
  const auto resize = [&](int ikeyword, int size, bool as_flags = false) {
    target.ResizeArray(target[ikeyword], size, as_flags, marks_blank_cells_);
  };
  switch (cell.kind) {
    case CellKind::kValue:
    case CellKind::kDirectionRadio: return resize(cell.attribute, count);
    case CellKind::kPair:
      return resize(cell.attribute, ClampToInt(std::int64_t{2} * count));
    case CellKind::kDirectionFlags:
      for (const int axis : cell.axes) resize(axis, count);
      return;
    case CellKind::kDigits:
      for (const int digit : cell.digits) {
        if (target.IsAttributeActive(digit)) resize(digit, count);
      }
      return;
    case CellKind::kScalarOrObject:
    case CellKind::kFlaggedObject:
    case CellKind::kScalarOrString:
      resize(cell.flag_attribute, count, /*as_flags=*/true);
      for (const int key : {cell.scalar_attribute, cell.object_attribute, cell.string_attribute}) {
        resize(key, count);
      }
      return;
    default: return;
  }
}

const Attribute* NOXIDataReader::MultiDimensionalFirstCell(const Card& card) const {
  if (card.cells.empty()) return nullptr;
  const Attribute& attribute = (*target_)[card.cells.front().attribute];
  return attribute.dimensions.size() > 1 ? &attribute : nullptr;
}

NOXIDataReader::RowRange NOXIDataReader::RangeOfMatrixRow(const Attribute& matrix, int row) const {
  const std::int64_t columns = target_->SizeOf(matrix.dimensions.back());
  return {row * columns, (row + 1) * columns};
}

int NOXIDataReader::ListLineWidth(const Card& card) const {
  if (card.values_per_line < 1) return line_length_;
  // Lines declared longer than the reader's, of fields twice as wide, are read as long as that.
  if (card.values_per_line > line_length_) return card.values_per_line;
  return std::min(EffectiveFieldWidth(card.values_per_line, line_length_), line_length_);
}

/// A text that fills its line keeps its commas, as on a single card.
CardLine NOXIDataReader::ListLine(const Card& card, std::string_view text, int width) const {
  const bool is_free = IsFreeFormatLine(text) &&
                       !(HasLoneTextCell(card) && 2 * GetCellWidth(card.cells.front()) > width);
  return CardLine(text, width, is_free);
}

void NOXIDataReader::SkipOffset(CardLine& line, const Card& card) const {
  if (card.has(CardFlag::kOffset)) line.Take(FieldWidth(FieldFormat::Parse(card.offset().format)));
}

/// Keeps a damaged count from claiming gigabytes: every item of a long list takes a column at least.
bool NOXIDataReader::DataCanHold(std::int64_t count) {
  constexpr std::int64_t kHarmlessCount = 1 << 20;
  return count <= kHarmlessCount ||
         count <= (context_.CountDataLines(syntax_) + std::int64_t{1}) * line_length_;
}

}  // namespace quarion
