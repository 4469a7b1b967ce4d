#include "reader/parameters/fortran_expression.hpp"

#include <vector>

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

enum class TokenKind { kOperand, kOpen, kClose, kPower, kSign, kOther };

struct Token {
  TokenKind kind;
  std::string text;
  /// The white space before it, kept so that the text reads as it was written.
  std::string_view space;
};

constexpr bool IsNameCharacter(char c) { return IsLetterOrDigit(c) || c == '_'; }

bool StartsNumber(std::string_view text, size_t at) {
  return IsDigit(text[at]) || (text[at] == '.' && at + 1 < text.size() && IsDigit(text[at + 1]));
}

/// A number from `at`, with an exponent letter D or d read as e.
std::string ReadNumber(std::string_view text, size_t& at) {
  std::string number;
  while (at < text.size() && (IsDigit(text[at]) || text[at] == '.')) number += text[at++];
  if (at + 1 >= text.size() || std::string_view("eEdD").find(text[at]) == std::string_view::npos)
    return number;
  size_t digits = at + 1;
  if (text[digits] == '+' || text[digits] == '-') ++digits;
  if (digits >= text.size() || !IsDigit(text[digits])) return number;
  number += (text[at] == 'd' || text[at] == 'D') ? 'e' : text[at];
  number.append(text.substr(at + 1, digits - at - 1));
  at = digits;
  while (at < text.size() && IsDigit(text[at])) number += text[at++];
  return number;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t at = 0;
  while (at < text.size()) {
    const size_t space_begin = at;
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at == text.size()) break;
    const std::string_view space = text.substr(space_begin, at - space_begin);
    const char c = text[at];
    const size_t begin = at;
    TokenKind kind = TokenKind::kOther;
    std::string token;
    if (StartsNumber(text, at)) {
      kind = TokenKind::kOperand;
      token = ReadNumber(text, at);
    } else if (IsNameCharacter(c)) {
      kind = TokenKind::kOperand;
      while (at < text.size() && IsNameCharacter(text[at])) ++at;
    } else if (c == '\'' || c == '"') {
      kind = TokenKind::kOperand;
      const size_t close = text.find(c, at + 1);
      at = close == std::string_view::npos ? text.size() : close + 1;
    } else if (text.substr(at, 2) == "**" || c == '^') {
      kind = TokenKind::kPower;
      at += c == '^' ? 1 : 2;
      token = "^";
    } else {
      if (c == '(' || c == '[' || c == '{') kind = TokenKind::kOpen;
      if (c == ')' || c == ']' || c == '}') kind = TokenKind::kClose;
      if (c == '+' || c == '-') kind = TokenKind::kSign;
      ++at;
    }
    if (token.empty()) token = std::string(text.substr(begin, at - begin));
    tokens.push_back({kind, std::move(token), space});
  }
  return tokens;
}

/// Writes the tokens again, with parentheses where Fortran's order of power and sign differs
/// from the engine's.
class Rewriter {
 public:
  explicit Rewriter(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  std::string Text() {
    std::string text;
    while (!AtEnd()) {
      text += Expression();
      if (!AtEnd()) text += Take();  // a closing bracket without its opening one
    }
    return text;
  }

 private:
  struct Chain {
    std::string text;
    bool has_power = false;
  };

  bool AtEnd() const { return next_ == tokens_.size(); }
  bool NextIs(TokenKind kind) const { return !AtEnd() && tokens_[next_].kind == kind; }
  bool NextBeginsOperand() const { return NextIs(TokenKind::kOperand) || NextIs(TokenKind::kOpen); }
  std::string Take() {
    const Token& token = tokens_[next_++];
    return std::string(token.space) + token.text;
  }

  /// Up to the closing bracket of the level, which is left to the caller.
  std::string Expression() {
    std::string text;
    bool awaits_operand = true;
    while (!AtEnd() && !NextIs(TokenKind::kClose)) {
      if (awaits_operand && NextIs(TokenKind::kSign)) {
        text += Take();
        text += Signed();
        awaits_operand = false;
      } else if (awaits_operand && NextBeginsOperand()) {
        text += PowerChain().text;
        awaits_operand = false;
      } else {
        text += Take();
        awaits_operand = true;
      }
    }
    return text;
  }

  /// What follows a sign: the sign applies to the whole power.
  std::string Signed() {
    if (!NextBeginsOperand()) return {};
    Chain chain = PowerChain();
    return chain.has_power ? "(" + chain.text + ")" : chain.text;
  }

  Chain PowerChain() {
    Chain chain{.text = Primary()};
    if (!NextIs(TokenKind::kPower)) return chain;
    chain.has_power = true;
    chain.text += Take();
    if (NextIs(TokenKind::kSign)) {
      chain.text += Take();
      chain.text += Signed();
    } else if (NextBeginsOperand()) {
      chain.text += PowerChain().text;
    }
    return chain;
  }

  /// An operand with the brackets that follow it (the arguments of a function), or an expression
  /// in brackets.
  std::string Primary() {
    std::string text;
    if (NextIs(TokenKind::kOperand)) text = Take();
    while (NextIs(TokenKind::kOpen)) {
      text += Take();
      text += Expression();
      if (NextIs(TokenKind::kClose)) text += Take();
    }
    return text;
  }

  std::vector<Token> tokens_;
  size_t next_ = 0;
};

}  // namespace

std::string RewriteFortranExpression(std::string_view text) {
  return Rewriter(Tokenize(text)).Text();
}

}  // namespace quarion
