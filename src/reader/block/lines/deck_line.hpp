#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/text/free_fields.hpp"

namespace quarion {

/// One line of a block-format deck, without its line end, and a cursor that the readers move along
/// it. The line only views its text.
class DeckLine {
 public:
  DeckLine() = default;
  explicit DeckLine(std::string_view text)
      : DeckLine(text, text.find(',') != text.npos) {}
  /// For a line of which the caller knows whether it holds a comma.
  DeckLine(std::string_view text, bool has_comma)
      : text_(text),
        whole_size_(text.size()),
        is_free_format_(has_comma && !text.starts_with('$')) {}
  /// A line of which the readers take the first `kept` bytes only; whole_text() still has the rest,
  /// so that data there is told, not lost in silence.
  static DeckLine Cut(std::string_view text, std::size_t kept) {
    DeckLine line(text.substr(0, kept));
    line.whole_size_ = text.size();
    return line;
  }

  /// The line as read, of which text() is the start; the same unless the line was cut.
  std::string_view whole_text() const { return {text_.data(), whole_size_}; }
  /// Whether the cursor is at the end of the whole line, so that no data is left behind it.
  bool AtWholeEnd() const { return cursor_ == whole_size_; }

  std::string_view text() const { return text_; }
  std::string_view rest() const { return {text_.data() + cursor_, text_.size() - cursor_}; }
  std::size_t cursor() const { return cursor_; }
  void SetCursor(std::size_t column) { cursor_ = std::min(column, text_.size()); }

  bool IsKeyword() const { return text_.starts_with('/'); }
  /// A line that begins with exactly two '#' is no comment.
  bool IsCommentLine() const;

  /// Whether commas, not columns, separate the fields.
  bool is_free_format() const { return is_free_format_; }
  void SetFreeFormat(bool is_free) { is_free_format_ = is_free; }

  /// Up to `count` characters, whatever they are.
  std::string_view TakeLineChars(std::size_t count) {
    const std::string_view taken(text_.data() + cursor_, std::min(count, text_.size() - cursor_));
    cursor_ += taken.size();
    return taken;
  }

  /// The next field as written: `width` columns, or what precedes the next comma.
  std::string_view TakeField(std::size_t width) {
    return is_free_format_ ? TakeUpToComma() : TakeLineChars(width);
  }

  void SkipFields(int count, std::size_t width) {
    for (int i = 0; i < count; ++i) TakeField(width);
  }

  /// The next field of a node or element card: `width` columns, or on a free-format line what
  /// stands between blanks and commas, as on the cards that descriptors read. Blanks around a
  /// comma part one field from the next; two commas enclose an empty one.
  std::string_view TakeMeshField(std::size_t width) {
    return is_free_format_ ? TakeSeparatedField() : TakeLineChars(width);
  }
  /// Once for the line, whether the mesh field just taken is one that a blank, not a comma, parts
  /// from the field before it, as "1 2" between two commas gives two fields.
  bool TakeFieldPartedByBlank() { return free_fields_.TakePartedByBlank(cursor_); }
  /// No field of the line is to be told as parted by a blank: the line has been told otherwise.
  void SetPartingTold() { free_fields_.SetTold(); }
  /// The text between the two commas around the fields that a blank parts, without its blanks.
  std::string_view BlankPartedText() const { return free_fields_.PartedText(text_); }

  /// Up to 100 characters without trailing blanks. In decks up to version 44 a title follows a
  /// slash on the keyword line; the slash is dropped.
  std::string_view TakeRestOfLine(int deck_version);

  /// The next word of a keyword line, without any blanks; empty at the end of the line. The cursor
  /// stops before the slash that ends the word.
  std::string ReadKeywordToken(std::size_t max_length = 255);

 private:
  std::string_view TakeUpToComma();
  std::string_view TakeSeparatedField() { return free_fields_.Take(text_, cursor_); }

  std::string_view text_;
  std::size_t whole_size_ = 0;
  std::size_t cursor_ = 0;
  bool is_free_format_ = false;
  FreeFieldTaker free_fields_{false};
};

}  // namespace quarion
