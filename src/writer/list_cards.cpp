// The card writer's cards of many values and many lines.

#include <algorithm>
#include <utility>

#include "runtime/text/numbers.hpp"
#include "writer/card_writer.hpp"
#include "writer/field_text.hpp"

namespace quarion {
namespace {

/// Decides where the lines of a CELL_LIST card end.
class CellListLines {
 public:
  /// `used` columns of the first line are taken by the card before.
  CellListLines(const Card& card, int line_length, int used)
      : length_(ChooseWidth(card.values_per_line, line_length)),
        position_(used < length_ ? used : 0),
        is_break_pending_(used >= length_) {
    // A card before that has filled the line leaves a break pending, so the first cell placed
    // begins a new line.
    int widthless_cells = 0;
    for (const Cell& cell : card.cells) {
      widthless_cells += GetCellWidth(cell) == 0;
      if (card.has(CardFlag::kBlockTogether)) row_width_ += GetCellWidth(cell);
    }
    if (widthless_cells == 0 || row_width_ > 0) return;
    // Cells without a width are reckoned at that of a real.
    constexpr int kRealWidth = 20;
    // With a line length of 80, two such cells give 80 / 40 = 2, and five give 0, which the next
    // step raises to 1. A card that sets its own usable length gets 1 as well.
    rows_per_line_ = widthless_cells > 1 ? line_length / (kRealWidth * widthless_cells) : 5;
    if (length_ == card.values_per_line || rows_per_line_ < 1) rows_per_line_ = 1;
  }

  void BeginRow() {
    // At position 0 a new line would gain nothing, so a row wider than the line is let through and
    // broken between its cells. Rows of 30 columns on a line of 80 put two on it; the third would
    // end at 90 and moves on.
    if (row_width_ == 0 || position_ == 0 || Fits(row_width_)) return;
    is_break_pending_ = true;
    position_ = 0;
  }

  /// Places a cell, and tells whether it begins a new line.
  bool Place(int width, int row, bool ends_row) {
    const bool must_break =
        !Fits(width) || (ends_row && rows_per_line_ > 0 && (row + 1) % rows_per_line_ == 0);
    position_ = must_break ? width : position_ + width;
    // The pending break is used up here, so that it ends one line only, even when the cell itself
    // needs a break too.
    return std::exchange(is_break_pending_, false) || must_break;
  }

  void Skip(int width) { position_ += width; }
  bool Fits(int width) const { return position_ + width <= length_; }
  bool FitsRow() const { return Fits(row_width_); }

 private:
  int length_;
  int position_;
  bool is_break_pending_;
  int row_width_ = 0;      // When rows are kept whole.
  int rows_per_line_ = 0;  // When widths cannot tell.
};

}  // namespace

void CardWriter::EndOpenLine() {
  // A list that has just filled its last line has already ended it; a second end would leave a
  // blank line.
  if (fields_.is_line_open()) fields_.EndLine();
}

void CardWriter::WriteListCard(const Card& card, int row) {
  std::int64_t length = card.values_per_line > 0 ? card.values_per_line : options().line_length;
  std::int64_t position = 0;
  for (const Cell& cell : card.cells) {
    const int width = GetCellWidth(cell);
    if (card.line_count_attribute > 0 && width > 0) {
      // The count is multiplied in 64 bits, as it comes from the data. A count of 8 with cells of
      // 10 columns ends the line after each 8 values, and a count of 0 after each value.
      length = std::int64_t{keyword_.Count(card.line_count_attribute)} * width;
    }
    const Attribute& attribute = keyword_[GetCellIKeyword(cell)];
    // A matrix written within a row gives only the items of that row; any other attribute gives
    // all its elements.
    const IndexRange items = row >= 0 && attribute.dimensions.size() > 1
                                 ? keyword_.MatrixRow(attribute, row)
                                 : IndexRange{0, keyword_.ElementCount(attribute)};
    for (int item = items.first; item < items.end; ++item) {
      fields_.WrapBefore(width);
      // Unlike the column, the position runs on over wrapped lines, so a group of 160 columns
      // fills two lines of 80 before it ends.
      position += width;
      const bool ends_group = position >= length;
      // Looks one field ahead, since the flag must be set before the cell is written. With a width
      // of 10 and a line of 80, the field at column 70 is the last: 70 + 20 is more than 80.
      const bool ends_line = ends_group || fields_.column() + 2 * width > options().line_length ||
                             (item + 1 == items.end && &cell == &card.cells.back());
      fields_.set_last_field(fields_.is_free() && ends_line);
      cells_.WriteCell(cell, attribute.is_array() ? item : kNoRow);
      if (ends_group) {
        position = 0;
        fields_.EndLine();
      }
    }
  }
  EndOpenLine();
}

void CardWriter::WriteCellListCard(const Card& card, int row) {
  const IndexRange rows = keyword_.RowsOf(card, row);
  CellListLines lines(card, options().line_length, fields_.column());
  for (int item = rows.first; item < rows.end; ++item) {
    lines.BeginRow();
    for (const Cell& cell : card.cells) {
      const bool ends_row = &cell == &card.cells.back();
      // `Place` has counted the cell itself; only the columns of the offset text are added here.
      if (lines.Place(GetCellWidth(cell), item, ends_row)) lines.Skip(ContinueCellList(card));
      if (fields_.is_free()) {
        // The cell after the last one of a row is the first of the next row. Whether it still fits
        // decides if this cell gets a separator.
        const Cell& next = ends_row ? card.cells.front() : *(&cell + 1);
        fields_.set_last_field(!lines.Fits(GetCellWidth(next)) ||
                               (ends_row && (item + 1 == rows.end || !lines.FitsRow())));
      }
      cells_.WriteCell(cell, item);
    }
  }
  EndOpenLine();
}

/// Begins a continuation line, and returns the columns that its offset text takes.
int CardWriter::ContinueCellList(const Card& card) {
  fields_.EndLine();
  if (!card.has(CardFlag::kOffset)) return 0;
  const int width = FieldFormat::Parse(card.offset().format).width;
  // The cell before may have left the flag set, which would cost the offset text its separator.
  fields_.set_last_field(false);
  fields_.WritePadded(card.offset().text, width, false);
  fields_.EndField();
  return width;
}

void CardWriter::WriteObjectListCard(const Card& card) {
  const ObjectList& list = card.object_list();
  const FieldSpec format(list.format);
  const int length = ChooseWidth(card.values_per_line, options().line_length);
  const int first_count = keyword_.Count(list.first_size);
  // The sum is formed in 64 bits, as two large counts may exceed an int.
  const std::int64_t count = std::int64_t{first_count} + keyword_.Count(list.second_size);
  if (count > 0 && !list.comment.empty()) {
    fields_.WriteLiteral(list.comment);
    fields_.EndLine();
  }
  for (std::int64_t item = 0; item < count; ++item) {
    // The second array follows the first and is written negated. With sizes 2 and 3, item 3 is
    // element 1 of the second array.
    const bool negated = item >= first_count;
    const double id = keyword_.Number(negated ? list.second_array : list.first_array,
                                      static_cast<int>(negated ? item - first_count : item));
    fields_.WrapBefore(format.width());
    fields_.WriteIdField(format, TruncateToUnsigned(id), negated);
    const bool is_full = fields_.column() >= length;
    fields_.set_last_field(is_full || item + 1 == count);
    // Without a width there are no blanks to part the ids, so they get a separator in fixed format
    // too.
    fields_.EndField(format.width() == 0);
    if (is_full) fields_.EndLine();
  }
  EndOpenLine();
}

void CardWriter::WriteCardListCard(const Card& card) {
  const int rows = keyword_.RowsOf(card).end;
  if (rows == 0 || !HasRequiredArrays(card)) return;
  layouts_.clear();
  // The cards are laid out once, before the loop, and that layout serves all rows.
  const std::vector<const Card*> cards = LayOutRow(card, keyword_, layouts_);
  for (int row = 0; row < rows; ++row) {
    for (const Card* inner : cards) WriteCard(*inner, row);
  }
}

bool CardWriter::HasRequiredArrays(const Card& list) const {
  const IKeywordSet& required = keyword_.descriptor().getDefinition(kAllDomains, "MAINS_EXPORT");
  bool has_all = true;
  ForEachCard(list.cards, [&](const Card& card) {
    for (const Cell& cell : card.cells) {
      const Attribute& array = keyword_[cell.attribute];
      // One required array without data is enough to drop the whole list of cards. Scalars and
      // arrays that are not in the set have no say.
      if (array.is_array() && required.contains(array.ikeyword)) has_all &= keyword_.Holds(array);
    }
  });
  return has_all;
}

}  // namespace quarion
