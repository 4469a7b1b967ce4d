#include "expr/template/cursor.hpp"

#include <string>

#include "runtime/text/strings.hpp"

namespace quarion::templates {
namespace {

constexpr bool IsQuote(char c) { return c == '"' || c == '`'; }

constexpr char CloserOf(char c) { return c == '(' ? ')' : c == '[' ? ']' : c == '{' ? '}' : '\0'; }

}  // namespace

void Cursor::SkipSpace() { Skip(kWhiteSpace); }

bool Cursor::Accept(char c) {
  SkipSpace();
  return Peek() == c && Take() == c;
}

bool Cursor::AtLetter() {
  SkipSpace();
  return IsLetter(Peek());
}

std::string_view Cursor::ReadWord() {
  SkipSpace();
  const std::size_t start = position_;
  while (IsWordCharacter(Peek())) Advance();
  return Since(start);
}

std::string_view Cursor::ReadUntil(std::string_view characters) {
  const std::size_t start = position_;
  MoveTo(text_.find_first_of(characters, position_));
  return Since(start);
}

std::string_view Cursor::ReadExpression() {
  const std::size_t start = position_;
  while (!AtEnd() && std::string_view("},);\n").find(Peek()) == std::string_view::npos) {
    if (position_ > start && AtComment()) break;
    if (IsQuote(Peek())) {
      SkipString(true);
    } else if (CloserOf(Peek()) != '\0') {
      SkipBrackets(Comments::kEndTheBracket);
    } else {
      SkipCharacter();
    }
  }
  return Since(start);
}

void Cursor::SkipBrackets(Comments comments) {
  for (std::string closers(1, CloserOf(Take())); !closers.empty() && !AtEnd();) {
    if (AtComment() && comments == Comments::kRunToLineEnd) {
      ReadUntil("\n");
    } else if (AtComment() || Peek() == closers.back()) {
      closers.pop_back();
      Advance();
    } else if (IsQuote(Peek())) {
      SkipString(false);
    } else if (CloserOf(Peek()) != '\0') {
      closers += CloserOf(Take());
    } else {
      SkipCharacter();
    }
  }
}

void Cursor::SkipToStatementEnd() {
  ReadUntil(";\n");
  if (Peek() == ';') Advance();
}

bool Cursor::AtComment() const {
  return Peek() == '\'' && position_ > 0 && IsSpace(text_[position_ - 1]);
}

void Cursor::SkipString(bool ends_with_line) {
  const char quote = Take();
  while (!AtEnd()) {
    const char c = Take();
    if (c == quote || (c == '\n' && ends_with_line)) return;
    if (c == '\\' || c == '\x01') Advance();
  }
}

/// A backslash takes a line end with it.
void Cursor::SkipCharacter() {
  if (Take() != '\\') return;
  if (Peek() == '\r' && Peek(1) == '\n') Advance();
  if (Peek() == '\n') Advance();
}

}  // namespace quarion::templates
