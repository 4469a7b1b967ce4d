#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "runtime/text/strings.hpp"

namespace quarion {

/// A field of a line whose fields are parted by commas, and by blanks as a comma parts them.
struct FreeField {
  std::string_view text;
  /// Where the field begins in its line.
  std::size_t begin = 0;
  /// Whether blanks, and no comma, stand between it and the next field.
  bool parted_by_blanks = false;
};

/// Takes the field at `cursor` of `line`, and the blanks and the one comma behind it. With
/// `keep_inline_expressions`, a field that opens with "<" runs to its ">", blanks and commas and
/// all.
inline FreeField TakeFreeField(std::string_view line, std::size_t& cursor,
                               bool keep_inline_expressions) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  const auto skip_blanks = [&] {
    while (cursor < line.size() && is_blank(line[cursor])) ++cursor;
  };
  skip_blanks();
  FreeField field{.text = {}, .begin = cursor};
  if (keep_inline_expressions && cursor < line.size() && line[cursor] == '<') {
    const std::size_t close = line.find('>', cursor);
    cursor = close == line.npos ? line.size() : close + 1;
  }
  while (cursor < line.size() && line[cursor] != ',' && !is_blank(line[cursor])) ++cursor;
  field.text = line.substr(field.begin, cursor - field.begin);
  skip_blanks();
  if (cursor < line.size() && line[cursor] == ',') {
    ++cursor;
  } else {
    field.parted_by_blanks = cursor < line.size();
  }
  return field;
}

/// Where the first comma of `text` stands that divides fields: one within an inline expression
/// "<...>" is part of it. npos when there is none.
inline std::size_t FindFieldComma(std::string_view text) {
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    const std::size_t open = text.substr(0, comma).find('<', start);
    if (open == text.npos) return comma;
    const std::size_t close = text.find('>', open);
    if (close == text.npos) return text.npos;
    start = close + 1;
  }
}

/// The fields of one free-format line as a cursor takes them, and the first of them that a blank,
/// not a comma, parts from the one before, which is told once for the line.
class FreeFieldTaker {
 public:
  explicit FreeFieldTaker(bool keep_inline_expressions)
      : keep_inline_expressions_(keep_inline_expressions) {}

  /// For a new line.
  void Reset() { parted_at_ = kNoParting; }

  /// The field at `cursor` of `line`; see TakeFreeField.
  std::string_view Take(std::string_view line, std::size_t& cursor) {
    const FreeField field = TakeFreeField(line, cursor, keep_inline_expressions_);
    if (field.parted_by_blanks) [[unlikely]] {
      NoteParting(cursor, field.begin);
    }
    return field.text;
  }

  /// Once for the line, whether the field just taken, the cursor now at `cursor`, is the one that
  /// a blank parts from the field before it.
  bool TakePartedByBlank(std::size_t cursor) {
    // Past the start of that field only once it has been taken.
    if (parted_at_ >= cursor) [[likely]]
      return false;
    parted_at_ = kTold;
    return true;
  }
  /// No field of the line is to be told as parted by a blank: the line has been told otherwise.
  void SetTold() { parted_at_ = kTold; }

  /// The text of `line` between the two commas around the fields that a blank parts, without its
  /// blanks.
  std::string_view PartedText(std::string_view line) const {
    const std::string_view from = line.substr(std::min(parting_begin_, line.size()));
    const std::size_t comma = keep_inline_expressions_ ? FindFieldComma(from) : from.find(',');
    return Trim(from.substr(0, std::min(comma, from.size())), " \t");
  }

 private:
  static constexpr std::size_t kNoParting = static_cast<std::size_t>(-1);
  static constexpr std::size_t kTold = kNoParting - 1;

  [[gnu::cold, gnu::noinline]] void NoteParting(std::size_t cursor, std::size_t begin) {
    if (parted_at_ != kNoParting) return;
    parted_at_ = cursor;
    parting_begin_ = begin;
  }

  bool keep_inline_expressions_;
  /// Where the first field stands that a blank parts from the one before, at `parting_begin_`.
  std::size_t parted_at_ = kNoParting;
  std::size_t parting_begin_ = 0;
};

}  // namespace quarion
