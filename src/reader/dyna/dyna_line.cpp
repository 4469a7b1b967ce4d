/*
 * Cuts a card line into fields by moving one cursor over its text, either at commas and blanks or
 * by column widths. Each take starts where the last one ended, so fields have to be asked for in
 * card order.
 */
#include "reader/dyna/dyna_line.hpp"

#include "runtime/text/strings.hpp"

namespace quarion {

void DynaLine::ToUpperCase() { text_ = kept_ = ToUpper(text_); }

std::string_view DynaLine::TakeUpToComma() {
  if (blanks_part_free_fields_) return TakeSeparatedField();
  const std::string_view field = TakeColumns(FindFieldComma(rest()));
  // Steps over the comma itself, so that the next field begins behind it.
  TakeColumns(1);
  return field;
}

std::string_view DynaLine::TakeSeparatedField() {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  const auto skip_blanks = [&] {
    while (cursor_ < text_.size() && is_blank(text_[cursor_])) ++cursor_;
  };
  skip_blanks();
  const std::size_t begin = cursor_;
  // The blanks and commas of an inline expression "<...>" are its own.
  if (cursor_ < text_.size() && text_[cursor_] == '<') {
    const std::size_t close = text_.find('>', cursor_);
    // An expression that is never closed takes the rest of the line.
    cursor_ = close == text_.npos ? text_.size() : close + 1;
  }
  while (cursor_ < text_.size() && text_[cursor_] != ',' && !is_blank(text_[cursor_])) ++cursor_;
  const std::string_view field = text_.substr(begin, cursor_ - begin);
  // Blanks before a comma belong to the separator: "12 , 7" gives "12" and leaves the cursor
  // behind the comma.
  skip_blanks();
  if (cursor_ < text_.size() && text_[cursor_] == ',') {
    ++cursor_;
  } else if (cursor_ < text_.size()) [[unlikely]] {
    // Blanks, and no comma, stand before the next field.
    NoteParting(begin);
  }
  return field;
}

void DynaLine::NoteParting(std::size_t begin) {
  // Only the first parting of a line is kept.
  if (parted_at_ != kNoParting) return;
  parted_at_ = cursor_;
  parting_begin_ = begin;
}

std::string_view DynaLine::BlankPartedText() const {
  const std::string_view from = text_.substr(std::min(parting_begin_, text_.size()));
  return Trim(from.substr(0, std::min(FindFieldComma(from), from.size())), " \t");
}

std::string_view DynaLine::ReadLineField(std::size_t width) {
  return Trim(TakeField(is_long_format() ? 2 * width : width), " ");
}

bool DynaLine::SkipColumns(std::size_t width) {
  if (is_long_format()) {
    // The first width that divides evenly decides the number of fields: 80 counts as five of 16,
    // 40 as four of 10.
    for (const std::size_t field_width : {16, 10, 8}) {
      if (width % field_width != 0) continue;
      width = width / field_width * kLongWidth;
      break;
    }
  }
  // A comma within these columns ends the skip just behind it.
  const std::size_t comma = rest().substr(0, width).find(',');
  return width == 0 || !TakeColumns(comma == text_.npos ? width : comma + 1).empty();
}

}  // namespace quarion
