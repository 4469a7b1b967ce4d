#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reader/cards/input_file.hpp"
#include "reader/cards/number_text.hpp"
#include "reader/mesh/plain_fields.hpp"
#include "runtime/text/strings.hpp"

// The node and element cards of an LS-DYNA deck in plain numbers, read where they lie in the
// input: the shapes that the mesh cards' fast path takes before any field reader, and nothing
// else.

namespace quarion::plain_mesh_cards {

/// The width of an integer field, and of a real one, in the standard format.
inline constexpr std::size_t kNarrow = 8;
inline constexpr std::size_t kWide = 16;
/// The most node ids that a first card of an element gives in plain fields.
inline constexpr std::size_t kMostNodes = 8;

inline bool GivesNoCodes(const char* text, std::size_t length);
inline bool ReadPlainNumber(std::string_view field, std::uint32_t& number);

/// Blanks followed by digits that end the field, which make an id other than 0.
inline bool ReadPlainId(std::string_view field, std::uint32_t& id) {
  return field.back() != ' ' && ReadPlainUnsigned(field, id) && id != 0;
}

/// The three coordinate fields at `fields`: the fixed-point shape of nearly every one in place,
/// three at once, any other through the call, field by field.
[[gnu::always_inline]] inline bool ReadPlainPosition(const char* fields,
                                                     std::array<double, 3>& position) {
  if (plain_fields_internal::ReadThreeFixedPoints(fields, kWide, position)) [[likely]]
    return true;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (!ReadPlainReal({fields + axis * kWide, kWide}, position[axis])) return false;
  }
  return true;
}

/// The fields of the element card at the start of `ahead`, from three up to `kMostFields`, when
/// its line ends behind one of them and has a byte behind its end; 0 for any other card. Fields
/// of plain ids hold no line end, so the first one found behind a field is the line's.
template <std::size_t kMostFields>
inline std::size_t PlainElementFieldCount(std::string_view ahead) {
  for (std::size_t count = 3;; ++count) {
    if (ahead.size() < count * kNarrow + 2) return 0;
    if (NOXInputFile::IsLineEnd(ahead[count * kNarrow])) return count;
    if (count == kMostFields) return 0;
  }
}
/// The length of the node card at the start of `ahead` when it ends with its position, or with
/// TC, or TC and RC, of 0, and its line end has a byte behind it; 0 for any other card.
inline std::size_t PlainNodeCardLength(std::string_view ahead) {
  constexpr std::size_t kLength = kNarrow + 3 * kWide;
  // The byte behind the line end tells whether the two make one line end.
  if (ahead.size() < kLength + 2) return 0;
  if (NOXInputFile::IsLineEnd(ahead[kLength])) return kLength;
  // TC, or TC and RC, of 0: their bytes, digits and blanks, hold no line end.
  const std::size_t length =
      ahead.size() >= kLength + kNarrow + 2 && NOXInputFile::IsLineEnd(ahead[kLength + kNarrow])
          ? kLength + kNarrow
          : kLength + 2 * kNarrow;
  if (ahead.size() < length + 2 || !NOXInputFile::IsLineEnd(ahead[length]) ||
      !GivesNoCodes(ahead.data(), length)) {
    return 0;
  }
  return length;
}
/// The id and position of a node card in plain numbers at `text`; false for any other.
inline bool ReadPlainNode(const char* text, std::uint32_t& id, std::array<double, 3>& position) {
  // An id whose digits go on into X is read field by field, which tells it.
  return ReadPlainId({text, kNarrow}, id) && !IsDigit(text[kNarrow]) &&
         ReadPlainPosition(text + kNarrow, position);
}

/// Whether the fields of a node card of `length` bytes at `text` behind its position, TC and RC
/// or either, are 0 in plain digits.
inline bool GivesNoCodes(const char* text, std::size_t length) {
  for (std::size_t at = kNarrow + 3 * kWide; at < length; at += kNarrow) {
    std::uint32_t code = 0;
    if (!ReadPlainNumber({text + at, kNarrow}, code) || code != 0) return false;
  }
  return true;
}

/// Blanks followed by digits that end each of the two fields of the sixteen bytes at `at`, side
/// by side: their numbers, which may be 0.
inline bool ReadTwoPlainNumbers(const char* at, std::uint32_t& first, std::uint32_t& second) {
  return at[kNarrow - 1] != ' ' && at[2 * kNarrow - 1] != ' ' &&
         ReadPlainUnsignedPair(at, kNarrow, first, second);
}
/// The same for one field.
inline bool ReadPlainNumber(std::string_view field, std::uint32_t& number) {
  return field.back() != ' ' && ReadPlainUnsigned(field, number);
}

/// The EID, PID and nodes of the `count` fields at `text`, at least three, two at a time where
/// they can. The EID, PID and N1 are ReadPlainId's: a solid's card without N1 gives its nodes on
/// the next line. A further node may be 0, as the general reader takes it: cards give the
/// unused nodes of an element so, such as a shell's N5 to N8.
inline bool ReadPlainIds(const char* text, std::size_t count,
                         std::array<std::uint32_t, 2 + kMostNodes>& ids) {
  std::size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    if (!ReadTwoPlainNumbers(text + i * kNarrow, ids[i], ids[i + 1])) return false;
  }
  if (i != count && !ReadPlainNumber({text + i * kNarrow, kNarrow}, ids[i])) return false;
  return ids[0] != 0 && ids[1] != 0 && ids[2] != 0;
}

}  // namespace quarion::plain_mesh_cards
