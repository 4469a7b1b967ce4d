/*
 * Measures cells in columns and cuts texts by bytes. No state is kept, so the calls may come in
 * any order.
 */
#include "writer/field_text.hpp"

#include <algorithm>

#include "runtime/text/strings.hpp"

namespace quarion {

int GetCellWidth(const Cell& cell) {
  switch (cell.kind) {
    case CellKind::kPair:
      return 2 * cell.field.width;
    case CellKind::kConditional:
      // The first branch stands for them all, so the width is right for the others only as far as
      // they are equally wide.
      return cell.branches.empty() ? 0 : GetCellWidth(cell.branches.front().cell);
    case CellKind::kList:
      return cell.index < 0 ? 0 : cell.field.width;
    case CellKind::kNameValue:
      return 0;
    default:
      return cell.field.width;
  }
}

int GetCellIKeyword(const Cell& cell) {
  switch (cell.kind) {
    case CellKind::kValue:
    case CellKind::kDirectionRadio:
    case CellKind::kPair:
      return cell.attribute;
    case CellKind::kDirectionFlags:
      return cell.axes[0];
    case CellKind::kScalarOrObject:
    case CellKind::kFlaggedObject:
    case CellKind::kScalarOrString:
      return cell.flag_attribute;
    default:
      return 0;
  }
}

bool FitsInDigits(std::uint32_t value, std::uint32_t digits) {
  if (digits == 0 || digits > 9) return digits == 0;
  // Each division drops one digit: with 3 digits 999 ends at 0 and fits, while 1234 leaves 1 and
  // does not.
  for (; digits > 0; --digits) value /= 10;
  return value == 0;
}

std::string_view TailSubstring(std::string_view text, int end, int count) {
  if (end > std::ssize(text) || count < 1 || count > end) return {};
  return text.substr(end - count, count);
}

std::vector<std::string_view> SplitTextIntoChunks(std::string_view text, int width) {
  std::vector<std::string_view> chunks;
  while (!text.empty()) {
    // Without a newline left, the minimum takes the rest of the text. An empty line gives an empty
    // piece: "a\n\nb" splits into "a", "" and "b".
    const std::size_t length = width > 0 ? width : std::min(text.find('\n'), text.size());
    chunks.push_back(width > 0 ? Trim(text.substr(0, length), " ") : text.substr(0, length));
    text = Slice(text, width > 0 ? length : length + 1);
  }
  return chunks;
}

std::string_view WholeCharacters(std::string_view text, int bytes) {
  if (std::ssize(text) <= bytes) return text;
  // `text[end]` is the first byte left out. If it continues a character, the cut would split that
  // character, so the end moves back to its start: a two-byte character cut to 1 byte gives an
  // empty text.
  std::size_t end = static_cast<std::size_t>(std::max(bytes, 0));
  // A continuation byte is 10xxxxxx.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace quarion
