/*
 * Cuts fields from the current line as views into its text and moves the cursor behind them, by
 * columns or by commas.
 */
#include "reader/dyna/lines/dyna_line.hpp"

#include "runtime/text/strings.hpp"

namespace quarion {

// The result needs an owner: `text_` only views what `kept_` holds.
void DynaLine::ToUpperCase() { text_ = kept_ = ToUpper(text_); }

std::string_view DynaLine::TakeUpToComma() {
  if (blanks_part_free_fields_) return TakeSeparatedField();
  const std::string_view field = TakeColumns(FindFieldComma(rest()));
  // Steps over the comma, or takes nothing where the last field ended the line.
  TakeColumns(1);
  return field;
}

void DynaLine::DetectCommaOutsideExpression(std::size_t columns) {
  const std::size_t comma = FindFieldComma(text_);
  is_free_format_ = comma != text_.npos && comma < columns;
}

std::string_view DynaLine::ReadLineField(std::size_t width) {
  return Trim(TakeField(is_long_format() ? 2 * width : width), " ");
}

bool DynaLine::SkipColumns(std::size_t width) {
  if (is_long_format()) {
    // The first width that divides wins, so order matters: 80 counts as five fields of 16 and
    // becomes 100, 40 as four of 10 and becomes 80.
    for (const std::size_t field_width : {16, 10, 8}) {
      if (width % field_width != 0) continue;
      width = width / field_width * kLongWidth;
      break;
    }
  }
  const std::size_t comma = rest().substr(0, width).find(',');
  // Width 0 succeeds even at the line's end.
  return width == 0 || !TakeColumns(comma == text_.npos ? width : comma + 1).empty();
}

}  // namespace quarion
