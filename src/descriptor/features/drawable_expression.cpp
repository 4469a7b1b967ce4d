/*
 * Turns the text of a formula over drawables into a tree of nodes that can be evaluated in a
 * context and printed. The text first loses its blanks and is cut into tokens that are views into
 * it; the token span is then split recursively at the operator that is applied last. A
 * parenthesised group stays one token until the recursion reaches it and tokenizes its inside. The
 * views have to last only while the tree is built, since the nodes keep numbers, operator
 * characters and references to drawables, but no text.
 */
#include "descriptor/features/drawable_expression.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "descriptor/features/drawable.hpp"
#include "descriptor/model/descriptor.hpp"
#include "runtime/text/error.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using NodePtr = std::unique_ptr<DrExpression_t>;

constexpr std::string_view kOperators = "+-*/^";
// A divisor of smaller magnitude counts as zero, and the quotient is then 0: `5/0` evaluates to 0,
// not to infinity.
constexpr double kSmallestDivisor = 1e-30;
/// Keeps a damaged file from exhausting the stack.
constexpr int kMaxDepth = 500;

class NumberNode final : public DrExpression_t {
 public:
  explicit NumberNode(double value) : value_(value) {}

  double evaluate(const IDrawableContext&) const override { return value_; }
  std::ostream& print(std::ostream& out) const override { return out << value_; }

 private:
  double value_;
};

class DrawableNode final : public DrExpression_t {
 public:
  explicit DrawableNode(const KdDrawable_t& drawable) : drawable_(drawable) {}

  double evaluate(const IDrawableContext& context) const override {
    return drawable_.evaluate(context);
  }
  std::ostream& print(std::ostream& out) const override { return out << drawable_.name; }

 private:
  // Not owned: the drawable must outlive the tree.
  const KdDrawable_t& drawable_;
};

/// Any operator is accepted before an operand, but only the signs have a value.
class PrefixNode final : public DrExpression_t {
 public:
  PrefixNode(char symbol, NodePtr operand) : symbol_(symbol), operand_(std::move(operand)) {}

  double evaluate(const IDrawableContext& context) const override {
    const double value = operand_->evaluate(context);
    if (symbol_ == '-') return -value;
    return symbol_ == '+' ? value : std::numeric_limits<double>::quiet_NaN();
  }

  std::ostream& print(std::ostream& out) const override {
    if (symbol_ == '-') return operand_->print(out << '-');
    return operand_->print(out << "UNKNOWN(") << ')';
  }

 private:
  char symbol_;
  NodePtr operand_;
};

class InfixNode final : public DrExpression_t {
 public:
  InfixNode(NodePtr left, char symbol, NodePtr right)
      : left_(std::move(left)), symbol_(symbol), right_(std::move(right)) {}

  double evaluate(const IDrawableContext& context) const override {
    const double b = right_->evaluate(context);
    const double a = left_->evaluate(context);
    switch (symbol_) {
      case '+':
        return a + b;
      case '-':
        return a - b;
      case '*':
        return a * b;
      case '/':
        // The comparison is false for a NaN divisor, so NaN passes into the quotient and is not
        // turned into 0.
        return std::abs(b) < kSmallestDivisor ? 0.0 : a / b;
      // Symbols come from kOperators, so only `^` is left here. An operator added there without a
      // case of its own would be computed as a power.
      default:
        return std::pow(a, b);
    }
  }

  std::ostream& print(std::ostream& out) const override {
    return right_->print(left_->print(out) << symbol_);
  }

 private:
  NodePtr left_;
  char symbol_;
  NodePtr right_;
};

struct Token {
  enum class Kind { kOperator, kNumber, kDrawable, kGroup };

  bool isOperator() const { return kind == Kind::kOperator; }

  Kind kind;
  /// Of a group, what stands between its parentheses.
  std::string_view text;
};

using Tokens = std::span<const Token>;

/// The length of the parenthesised group that begins `text`.
std::size_t GroupLength(std::string_view text) {
  // The text begins with '(', so the depth is 1 after the first character and returns to 0 at its
  // partner. In `(a*(b+c))-d` the first ')' lowers it from 2 to 1, the second to 0, and the result
  // is 9.
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && --depth == 0) return i + 1;
  }
  throw QE_Error_t("get_operand_list -> missing ')'");
}

/// The number or name that begins `text`; it runs up to the next operator.
Token FirstWord(const KdDescriptor_t& descriptor, std::string_view text) {
  // Tokenize has already ruled out an empty text and a leading operator, so the word has at least
  // one character and `word.front()` is valid.
  const std::string_view word = text.substr(0, text.find_first_of(kOperators));
  // The number is read from the whole text, not from the word: in `1e-5*x` the word stops at `1e`,
  // while the number covers four characters and the search for its end resumes behind them, at
  // `*`.
  const auto number = ReadLeadingReal(text);
  // A name that begins with INF or NAN reads as a number too.
  if ((!number || IsLetter(word.front())) && descriptor.getDrawable(word)) {
    return {Token::Kind::kDrawable, word};
  }
  if (!number) throw QE_Error_t("get_operand_list -> \"%s\" is not a drawable", word);
  // The sign of an exponent is no operator.
  return {Token::Kind::kNumber, text.substr(0, text.find_first_of(kOperators, number.length))};
}

std::vector<Token> Tokenize(const KdDescriptor_t& descriptor, std::string_view text) {
  std::vector<Token> tokens;
  while (!text.empty()) {
    std::size_t length = 1;
    if (Contains(kOperators, text.substr(0, 1))) {
      tokens.push_back({Token::Kind::kOperator, text.substr(0, 1)});
    } else if (text.front() == '(') {
      length = GroupLength(text);
      // A group is at least `()`, so `length - 2` cannot wrap. An empty group passes here and is
      // judged in BuildTree.
      tokens.push_back({Token::Kind::kGroup, text.substr(1, length - 2)});
    } else {
      tokens.push_back(FirstWord(descriptor, text));
      length = tokens.back().text.size();
    }
    text.remove_prefix(length);
  }
  return tokens;
}

/// The infix operator that is applied last. One that follows no operand is a prefix.
std::optional<std::size_t> FindLoosestInfix(Tokens tokens) {
  // The first level with a match wins. Within a level the last match is kept, so `a-b-c` becomes
  // `(a-b)-c`; for `^` the search stops at the first, so `2^3^2` is `2^(3^2)`, which is 512.
  for (const std::string_view level : {"+-", "*/", "^"}) {
    std::optional<std::size_t> found;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      // In `2*-3` the `-` follows another operator and is passed over, which leaves `*` as the
      // split. Starting at 1 passes over a leading operator in the same way.
      if (!tokens[i].isOperator() || tokens[i - 1].isOperator()) continue;
      if (!Contains(level, tokens[i].text)) continue;
      found = i;
      if (level == "^") break;
    }
    if (found) return found;
  }
  return std::nullopt;
}

// Gives null for a span that is empty or holds several tokens without an operator; `operand` turns
// that into an error for the parts of an operator. Each operand and each opened group adds a
// level, so long chains count as well as parentheses: in a sum of 502 plain terms the leftmost
// lies 501 levels down, which exceeds the limit.
NodePtr BuildTree(const KdDescriptor_t& descriptor, Tokens tokens, int depth) {
  if (depth > kMaxDepth) throw QE_Error_t("get_expression -> expression nested too deeply");
  const auto operand = [&](Tokens part, const char* role) {
    NodePtr node = BuildTree(descriptor, part, depth + 1);
    if (!node) throw QE_Error_t("get_expression -> wrong %s", role);
    return node;
  };

  // Infix operators are split off before prefixes are looked at, so `-2^2` has `-2` as its left
  // operand and gives 4.
  if (const auto split = FindLoosestInfix(tokens)) {
    if (*split + 1 == tokens.size()) throw QE_Error_t("get_expression -> binary operator error");
    NodePtr left = operand(tokens.first(*split), "binary operator left expression");
    NodePtr right = operand(tokens.subspan(*split + 1), "binary operator right expression");
    return std::make_unique<InfixNode>(std::move(left), tokens[*split].text[0], std::move(right));
  }
  // No infix operator is left in the span, so all that follows the prefix is its operand; `--a`
  // nests two prefix nodes.
  if (!tokens.empty() && tokens[0].isOperator()) {
    if (tokens.size() == 1) throw QE_Error_t("get_expression -> unary operator error");
    return std::make_unique<PrefixNode>(
        tokens[0].text[0], operand(tokens.subspan(1), "unary operator sub-expression"));
  }
  if (tokens.size() != 1) return nullptr;

  const auto [kind, text] = tokens[0];
  if (kind == Token::Kind::kNumber) return std::make_unique<NumberNode>(LeadingReal(text));
  if (kind == Token::Kind::kDrawable) {
    // FirstWord gives a token this kind only after the same descriptor has found the name, so the
    // result can be dereferenced.
    return std::make_unique<DrawableNode>(*descriptor.getDrawable(text));
  }
  return BuildTree(descriptor, Tokenize(descriptor, text), depth + 1);
}

}  // namespace

std::unique_ptr<DrExpression_t> ParseDrawableExpression(const KdDescriptor_t& descriptor,
                                                        std::string_view text) {
  std::string compact(text);
  // Blanks vanish inside words too, so `1 2` reads as 12; line breaks are kept. The tokens point
  // into `compact`, which therefore has to live until BuildTree returns.
  std::erase_if(compact, [](char c) { return c == ' ' || c == '\t'; });
  return BuildTree(descriptor, Tokenize(descriptor, compact), 0);
}

}  // namespace quarion
