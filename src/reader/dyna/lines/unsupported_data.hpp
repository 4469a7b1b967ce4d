#pragma once

// What a deck holds beyond that which is read. Lines and fields are reported only under the option
// `check_unsupported_fields_lines`.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarion {

struct DynaReadState;

/// Passes over the data lines from the current one on; `where`, if given, says where they stand
/// in the keyword just read, which is otherwise behind its last card.
void ReportUnsupportedDynaDataLines(DynaReadState& state, std::string_view where = {});

/// Notes the fields that are neither blank nor zero in the rest of the current card.
void CheckUnsupportedDynaFields(DynaReadState& state, int fields_read, int columns_left,
                                int field_width);

/// Data lines that nothing reads, where they stand under no keyword or behind the last card of one
/// that takes no more: noted one by one, and told at the first of them with their count.
class UnreadDataLines {
 public:
  /// Notes the current line, if it is a data line, neither blank nor a comment.
  void Note(const DynaReadState& state);
  /// Tells them, warning 100219 for one and 100341 for more; `behind`, where not empty, names the
  /// keyword whose last card they follow, unless they stand before the first keyword of a file.
  /// `where`, where not empty, says instead where they stand in that keyword.
  void Tell(std::string_view behind = {}, std::string_view where = {}) const;

 private:
  std::string file_;
  std::string copy_;
  std::uint32_t line_ = 0;
  std::string text_;
  std::size_t count_ = 0;
  bool at_head_ = false;
};

/// The first two data lines of a keyword passed over, and their lines in its file.
struct LeadingDataLines {
  std::array<std::string, 2> texts;
  std::array<std::uint32_t, 2> lines{};
  std::size_t count = 0;
};

/// Passes over the current keyword, or over the whole of a *MECHANISM_START block. Gives the
/// number of data lines passed, which are neither blank nor a comment (0 for a block), and notes
/// them in `unread` where it is given, and the first of them in `leading`.
std::size_t SkipUnsupportedDynaKeyword(DynaReadState& state, UnreadDataLines* unread = nullptr,
                                       LeadingDataLines* leading = nullptr);

/// "30 data lines", "1 data line", "no data line".
std::string DataLinesOf(std::size_t count);

}  // namespace quarion
