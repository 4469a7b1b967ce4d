#pragma once

#include <cstddef>
#include <string_view>

namespace quarion::templates {

/// A place in a template's text. Past the end it sees zero characters.
class Cursor {
 public:
  explicit Cursor(std::string_view text = {}, std::size_t position = 0)
      : text_(text), position_(position) {}

  std::string_view text() const { return text_; }
  std::size_t position() const { return position_; }
  std::string_view Rest() const { return text_.substr(position_); }
  std::string_view Since(std::size_t start) const { return text_.substr(start, position_ - start); }

  bool AtEnd() const { return position_ == text_.size(); }
  char Peek(std::size_t ahead = 0) const {
    return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
  }

  void MoveTo(std::size_t position) {
    position_ = position < text_.size() ? position : text_.size();
  }
  void MoveToEnd() { position_ = text_.size(); }
  void Advance(std::size_t count = 1) { MoveTo(position_ + count); }
  char Take() {
    const char c = Peek();
    Advance();
    return c;
  }

  void Skip(std::string_view characters) { MoveTo(text_.find_first_not_of(characters, position_)); }
  void SkipSpace();

  /// Each of these first skips white space.
  bool Accept(char c);
  bool AtLetter();
  std::string_view ReadWord();

  /// Moves to the first of `characters`, or to the end, and returns what it passed.
  std::string_view ReadUntil(std::string_view characters);

  /// Moves to where the expression here ends: a '}', ',', ')', ';', line end or comment outside
  /// brackets and strings. Returns the expression.
  std::string_view ReadExpression();

  /// What a quote after white space means inside brackets.
  enum class Comments { kEndTheBracket, kRunToLineEnd };

  /// Moves past the bracket that opens here, and all that is in it.
  void SkipBrackets(Comments comments);

  /// Moves past the next ';', or to the end of the line.
  void SkipToStatementEnd();

 private:
  bool AtComment() const;
  void SkipString(bool ends_with_line);
  void SkipCharacter();

  std::string_view text_;
  std::size_t position_;
};

constexpr bool IsWordCharacter(int c) {
  return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace quarion::templates
