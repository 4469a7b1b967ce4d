#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "descriptor/format/cell.hpp"

// Widths of cells and lines, and texts cut to them.

namespace quarion {

/// The columns that a cell takes in fixed format; 0 when they depend on its value.
int GetCellWidth(const Cell& cell);

/// The attribute that stands for a cell: its value, else its first flag; 0 when it has none.
int GetCellIKeyword(const Cell& cell);

/// `width` if it lies between 1 and `limit`, else `limit`.
constexpr int ChooseWidth(int width, int limit) {
  return width >= 1 && width <= limit ? width : limit;
}

/// Whether the value has at most that many digits. 0 digits are no limit, more than 9 never fit.
bool FitsInDigits(std::uint32_t value, std::uint32_t digits);

/// The `count` characters before position `end`; empty when the text does not reach that far.
std::string_view TailSubstring(std::string_view text, int end, int count);

/// The longest start of the UTF-8 text that has at most `bytes` bytes and ends with a character.
std::string_view WholeCharacters(std::string_view text, int bytes);

/// Pieces of `width` characters without their surrounding blanks or, for width 0, the lines.
std::vector<std::string_view> SplitTextIntoChunks(std::string_view text, int width);

}  // namespace quarion
