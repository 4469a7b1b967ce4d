#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/text/strings.hpp"

namespace quarion {

/// Blanks, control characters and every byte from 0x80 on.
constexpr bool IsBlank(char c) { return static_cast<signed char>(c) <= ' '; }
constexpr bool IsSeparator(char c) { return c == ',' || IsBlank(c); }
constexpr bool IsBlankLine(std::string_view text) { return std::ranges::all_of(text, IsBlank); }

/// Where the free-format field after the first one of `text` begins. Blanks or one comma separate
/// fields, so two commas in a row enclose an empty one; those within an inline expression "<...>"
/// do not.
std::size_t NextFreeFieldOffset(std::string_view text);

/// The longest start of `text` of at most `length` bytes that ends with a whole character of
/// UTF-8.
constexpr std::string_view TextWithinColumns(std::string_view text, std::size_t length) {
  if (text.size() <= length) return text;
  // A continuation byte is 10xxxxxx: the character that it belongs to begins before the cut.
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return text.substr(0, length);
}

/// One field of a card line.
struct Field {
  std::string_view text;  ///< Shorter than `width` where the line ends early.
  int width = 0;          ///< 0 for a free-format field, which comes without its separators.
};

/// A card line and the column up to which it has been read. It views the text, and behaves as if
/// that were padded with blanks to the line's length.
class CardLine {
 public:
  /// A line that is at its end.
  CardLine() = default;

  /// Fixed-format text is cut at `length`, and before a character of UTF-8 that the cut would
  /// split, since columns count bytes. Free-format text has no columns and is never cut.
  CardLine(std::string_view text, std::size_t length, bool is_free)
      : text_(is_free ? text : TextWithinColumns(text, length)),
        length_(std::max(length, text_.size())),
        is_free_(is_free) {}

  bool is_free() const { return is_free_; }
  /// The text, cut to the columns of a fixed-format line.
  std::string_view text() const { return text_; }
  std::size_t column() const { return column_; }
  /// The columns of the line, up to which a fixed-format text is read.
  std::size_t length() const { return length_; }
  bool AtEnd() const { return column_ >= length_; }

  /// What has not been read yet, without the padding.
  std::string_view Rest() const { return Slice(text_, column_); }

  void Advance(std::size_t count) { column_ += count; }
  void SkipRest() { column_ = std::max(column_, length_); }

  /// Takes `width` columns, or a free-format field when the width is 0 or the line is free. The
  /// last free field takes the blank rest of the line with it.
  Field Take(int width) {
    if (is_free_ || width < 1) return TakeFreeField();
    const Field field{Slice(text_, column_, width), width};
    column_ += width;
    return field;
  }

  /// Of a free-format line, takes the text up to the next comma, blanks and all.
  Field TakeText();
  /// Takes all that is left as one field.
  Field TakeRest() {
    const Field field{Rest(), 0};
    SkipRest();
    return field;
  }

  /// Once for the line, whether a field was taken since the last call that a blank, not a comma,
  /// parts from the one before it: "7.8e-9 2" between two commas gives two fields. Free lines only.
  bool TakeFieldPartedByBlank() {
    // Past the start of that field only once it has been taken.
    if (parted_at_ >= column_) [[likely]]
      return false;
    parted_at_ = kPartingTold;
    return true;
  }
  /// The text between the two commas around the fields that a blank parts, without its blanks.
  std::string_view BlankPartedText() const;

 private:
  Field TakeFreeField();
  [[gnu::cold, gnu::noinline]] void NoteParting(std::size_t at, std::size_t begin);

  static constexpr std::size_t kNoParting = static_cast<std::size_t>(-1);
  static constexpr std::size_t kPartingTold = kNoParting - 1;

  std::string_view text_;
  std::size_t length_ = 0;
  std::size_t column_ = 0;
  bool is_free_ = false;
  /// Where the first field stands that a blank parts from the one before, at `parting_begin_`.
  std::size_t parted_at_ = kNoParting;
  std::size_t parting_begin_ = 0;
};

/// What a message says of `text`, which stands between two commas and which blanks part into
/// values: how many, and `field`, which takes the second ("field E of *MAT_ELASTIC 1").
std::string DescribeFieldPartedByBlank(std::string_view text, std::string_view field);

/// Whether the unread text of a fixed-format `line` runs on from the field read last, with no blank
/// between them: the field's last column cuts a value that goes on behind it.
bool RunsOnFromField(const CardLine& line);
/// What a message puts behind such data.
inline constexpr std::string_view kRestOfCutValue =
    ", the rest of the value of the field before it, which is read without it";
/// The same, naming that field by the deck's name, `field`; kRestOfCutValue where it is empty.
std::string RestOfCutValue(std::string_view field);

/// What a message puts behind the rest of a title's word that its line's last column cuts.
inline constexpr std::string_view kRestOfCutTitle =
    ", the rest of the title, which is read without it";

/// Whether a title line runs on past its last column, `width`, with no blank between: the column
/// cuts a word of the title, whose rest is told with `kRestOfCutTitle`, as a cut value is.
inline bool RunsOnFromTitle(std::string_view line, std::size_t width) {
  return width > 0 && line.size() > width && line[width - 1] != ' ' && line[width - 1] != '\t' &&
         line[width] != ' ' && line[width] != '\t';
}

/// What is left of `line` from its first piece that holds data on: a piece of ten columns, or a
/// free field, that is more than blanks, commas and zeros, or all of it where it runs on from the
/// field read last (RunsOnFromField). Empty if there is none.
std::string_view UnreadData(CardLine line);

}  // namespace quarion
