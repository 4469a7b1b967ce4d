#pragma once

#include <cstddef>
#include <string_view>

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

}  // namespace quarion
