/*
 * Turns the characters of the base reader into words, quoted strings, numbers and operators. Each
 * reader first skips blanks and comments, takes characters until one cannot belong to its token,
 * and steps back over that one for the next reader. Most characters come through the getNextChar
 * that hides comments; quoted strings and the test for the end of the file use the base version,
 * which shows them. Failures end in throwError, which adds the file and line.
 */
#include "runtime/messages/parser_base.hpp"

#include <array>

#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

// Numbers in the section PARSER.
constexpr int kNoQuote = 2;
constexpr int kLocationFrame = 3;
constexpr int kNoInteger = 4;
constexpr int kNoDouble = 5;
constexpr int kNoOperator = 6;
constexpr int kNoBoolean = 7;

// A table of the characters that end a word, worked out at compile time. Bytes from 127 up stay
// false, so the bytes of UTF-8 letters belong to words. Slash and '#' are absent because they end
// no word: they either open a comment, which is skipped, or count as text.
constexpr auto kEndsWord = [] {
  using Parser = KdParserBase_t;
  std::array<bool, 256> ends{};
  for (char c = 0; c < 127; ++c) {
    ends[c] = Parser::isComparisonChar(c) || Parser::isLogicalChar(c) || Parser::isBlank(c) ||
              Parser::isSeparator(c) || Parser::isBracket(c);
  }
  return ends;
}();

}  // namespace

bool KdParserBase_t::skipComment(char c) {
  const std::string_view rest = unread();
  if (rest.empty()) return false;
  if (c == '#' || rest[0] == '/') {
    skipLine();
    return true;
  }
  if (rest[0] != '*') return false;
  const std::size_t close = rest.find("*/", 1);
  // An unclosed comment moves the position to the end before the throw, so the error gives the
  // last line and not the one where the comment opens.
  setPosition(getPosition() + (close == std::string_view::npos ? rest.size() : close + 2));
  if (close == std::string_view::npos) throwEndOfFile();
  return true;
}

char KdParserBase_t::skipBlanks() {
  char c = getNextChar();
  while (isBlank(c)) c = getNextChar();
  return c;
}

char KdParserBase_t::peek() {
  const char c = skipBlanks();
  stepBack();
  return c;
}

bool KdParserBase_t::accept(char c) {
  if (skipBlanks() == c) return true;
  // Only the refused character is given back; the blanks and comments before it stay consumed.
  stepBack();
  return false;
}

std::string KdParserBase_t::readWord(bool allow_blanks) {
  const auto ends_word = [allow_blanks](char c) {
    return kEndsWord[static_cast<unsigned char>(c)] && !(allow_blanks && isBlank(c));
  };
  char c = skipBlanks();
  if (ends_word(c)) {
    stepBack();
    return {};
  }
  // Most words hold no comment and are taken in one piece: `c` and the characters behind it that
  // can neither end a word nor start a comment.
  const std::string_view rest = unread();
  std::size_t length = 0;
  while (length < rest.size() && !ends_word(rest[length]) && rest[length] != '/' &&
         rest[length] != '#') {
    ++length;
  }
  // The first character is already consumed and stands just before the unread text, hence the step
  // back by one and the extra length.
  std::string word(rest.data() - 1, length + 1);
  setPosition(getPosition() + length);
  for (c = getNextChar(); !ends_word(c); c = getNextChar()) word += c;
  stepBack();
  return word;
}

std::string KdParserBase_t::readQuotedString(char quote) {
  if (skipBlanks() != quote) throwTokenError(kNoQuote, "Quoted string not found", "");

  // Most strings hold no escape, and are taken in one piece.
  const std::string_view rest = unread();
  std::size_t plain = 0;
  while (plain < rest.size() && rest[plain] != quote && rest[plain] != '\\') ++plain;
  std::string text(rest.substr(0, plain));
  setPosition(getPosition() + plain);

  // Reads through the base class, so that "//" and '#' inside the quotes are text. A string that
  // is never closed runs into the end of the file, which throws.
  for (char c; (c = KdReadBase_t::getNextChar()) != quote;) {
    if (c == '\\') {
      c = KdReadBase_t::getNextChar();
      if (c == 'n' || c == 't') {
        c = c == 'n' ? '\n' : '\t';
      } else if (c != '"' && c != '\\') {
        // An unknown escape keeps its backslash: \d stays as two characters.
        text += '\\';
      }
    }
    text += c;
  }
  return text;
}

int KdParserBase_t::readInt() {
  const std::string word = readWord();
  const auto number = ReadLeadingInteger(word);
  if (!number) throwTokenError(kNoInteger, "\"%s\" is not an integer", word);
  return ClampToInt(number.value);
}

double KdParserBase_t::readDouble() {
  const std::string word = readWord();
  const auto number = ReadLeadingReal(word);
  if (!number) throwTokenError(kNoDouble, "\"%s\" is not a double", word);
  return number.value;
}

bool KdParserBase_t::readBool() {
  const std::string word = readWord();
  if (word != "TRUE" && word != "FALSE") throwMessage(MessageSection::kParser, kNoBoolean, word);
  return word == "TRUE";
}

std::string KdParserBase_t::readComparisonOperator() {
  std::string text = isComparisonChar(peek()) ? std::string(1, getNextChar()) : readWord();
  if (text.size() == 1 && isComparisonChar(text[0])) {
    // Tries two characters and falls back to one: "<=" is taken whole, but for "<5" the 5 is given
    // back and "<" remains. A lone "=" is no comparison and throws.
    text += getNextChar();
    if (!isComparison(text)) {
      text.pop_back();
      stepBack();
    }
  }
  if (!isComparison(text)) throwMessage(MessageSection::kParser, kNoOperator, text);
  return text;
}

std::string KdParserBase_t::readLogicalOperator() {
  std::string text = isLogicalChar(peek()) ? std::string(1, getNextChar()) : readWord();
  if (text == "&" || text == "|") {
    // Both characters must be there: "&&" is returned, while "&x" gives the x back and fails below
    // with "&". A "!" stands alone and skips this step.
    if (getNextChar() == text[0]) return text + text;
    stepBack();
  }
  if (!isLogicalOperator(text)) throwMessage(MessageSection::kParser, kNoOperator, text);
  return text;
}

bool KdParserBase_t::isEndOfFile(bool no_skip) {
  while (!no_skip && !isAtEnd()) {
    const char c = KdReadBase_t::getNextChar();
    // A '#' as the very last character opens no comment for skipComment, so it is passed over here
    // like a blank.
    if (isBlank(c) || (c == '#' && isAtEnd())) continue;
    if ((c == '/' || c == '#') && skipComment(c)) continue;
    stepBack();
    break;
  }
  return isAtEnd();
}

void KdParserBase_t::throwError(std::string_view message) const {
  if (usesBuiltInTexts()) {
    throw QE_Error_t("In file \"%s\", at line %d:\nERROR: %s", getFileName(), getLineNumber(),
                     message);
  }
  throw QE_Error_t(KernelMessage(MessageSection::kParser, kLocationFrame, getFileName(),
                                 getLineNumber(), message));
}

void KdParserBase_t::throwTokenError(int number, std::string_view built_in,
                                     std::string_view word) const {
  // While the message files are being read, the texts must not come from the table that they fill.
  if (usesBuiltInTexts()) throwError(built_in, word);
  throwMessage(MessageSection::kParser, number, word);
}

}  // namespace quarion
