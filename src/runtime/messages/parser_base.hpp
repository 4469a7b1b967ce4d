#pragma once

#include <string>
#include <string_view>

#include "runtime/messages/kernel_messages.hpp"
#include "runtime/messages/read_base.hpp"
#include "runtime/text/error.hpp"

namespace quarion {

/// The token reader under every configuration-file parser. Comments ('#' or "//" to the end of the
/// line, and "/* */") vanish without leaving a blank. A reader leaves the character that stops it
/// unread, and every failure is a `QE_Error_t` that names the file and the line.
class KdParserBase_t : public KdReadBase_t {
 public:
  using KdReadBase_t::KdReadBase_t;

  static constexpr bool isSeparator(char c) { return c == ':' || c == ';' || c == ','; }
  static constexpr bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\0';
  }
  static constexpr bool isEqualSign(char c) { return c == '='; }
  static constexpr bool isBracket(char c) {
    return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
  }
  static constexpr bool isComparisonChar(char c) {
    return c == '<' || c == '=' || c == '>' || c == '!';
  }
  static constexpr bool isComparison(std::string_view text) {
    return text == "==" || text == "!=" || text == ">" || text == ">=" || text == "<" ||
           text == "<=";
  }
  static constexpr bool isLogicalChar(char c) { return c == '!' || c == '|' || c == '&'; }
  static constexpr bool isLogicalOperator(std::string_view text) {
    return text == "!" || text == "||" || text == "&&";
  }

  /// The next character outside comments.
  char getNextChar() {
    char c = KdReadBase_t::getNextChar();
    while ((c == '/' || c == '#') && skipComment(c)) c = KdReadBase_t::getNextChar();
    return c;
  }

  /// Consumes and returns the next character that is not blank.
  char skipBlanks();

  /// Skips blanks and returns the character after them, leaving it unread.
  char peek();

  /// Skips blanks, and consumes the character after them if it is `c`.
  bool accept(char c);

  /// Up to the next separator, bracket, operator character or (unless allowed) blank; may be empty.
  std::string readWord(bool allow_blanks = false);

  /// The text between two quotes, with \", \\, \n and \t resolved.
  std::string readQuotedString(char quote = '"');

  /// The number at the start of the next word; the rest of the word is dropped.
  int readInt();
  double readDouble();

  /// "TRUE" or "FALSE".
  bool readBool();

  std::string readComparisonOperator();
  std::string readLogicalOperator();

  /// Whether only blanks and comments remain; with `no_skip`, whether nothing does.
  bool isEndOfFile(bool no_skip = false);

  [[noreturn]] void throwError(std::string_view message) const;

  template <typename First, typename... Rest>
  [[noreturn]] void throwError(std::string_view format, const First& first,
                               const Rest&... rest) const {
    throwError(Printf(format, first, rest...));
  }

  /// `throwError` with a numbered text of the message files.
  template <typename... Arguments>
  [[noreturn]] void throwMessage(MessageSection section, int number,
                                 const Arguments&... arguments) const {
    throwError(KernelMessage(section, number, arguments...));
  }

 private:
  /// Skips the comment that `c`, just read, opens; false when it opens none.
  bool skipComment(char c);

  [[noreturn]] void throwTokenError(int number, std::string_view built_in,
                                    std::string_view word) const;
};

}  // namespace quarion
