/*
 * Builds the node tree in one pass over the tokens, with index_ as the shared cursor. ParseLevel
 * reads an operand through ParsePrimary and then folds in the operators that bind tightly enough;
 * the tails call it again for their right-hand operands. Nodes are created from the leaves up,
 * each taking ownership of its operands. Run accepts the tree only if no token is left over.
 */
#include <utility>

#include "expr/parser/parser.hpp"

namespace quarion::ParserCore_NS {
namespace {

/// Precedence climbing: the work depends on the tokens, not on how many levels the grammar has.
class TreeBuilder {
 public:
  explicit TreeBuilder(TokenList tokens) : tokens_(std::move(tokens)) {}

  NodePtr Run() && {
    NodePtr root = ParseLevel(0);
    if (Peek()) FailHere();
    return root;
  }

 private:
  const Token* Peek() const { return index_ < tokens_.size() ? &tokens_[index_] : nullptr; }

  /// Running out of tokens is reported at position 0.
  [[noreturn]] void FailHere() const { throw Error(kSyntaxError, Peek() ? Peek()->position : 0); }

  bool NextOpens(Role role) const {
    return Peek() && !Peek()->is_closing && Peek()->rule->GetRole() == role;
  }

  bool NextCloses(const Token& opener) const {
    return Peek() && Peek()->is_closing && Peek()->rule == opener.rule;
  }

  static const Operator& OperatorOf(const Token& token) {
    return static_cast<const Operator&>(*token.rule);
  }

  // Moves the text out of the token, so each token can make only one node. Its rule stays usable,
  // and operands that are not passed are null.
  template <typename... Operands>
  static NodePtr Create(Token& token, Position position, Operands... operands) {
    return token.rule->Create({position, std::move(token.text), {std::move(operands)...}});
  }

  /// Parses as long as the operators are of level `lowest` or bind tighter.
  NodePtr ParseLevel(Level lowest) {
    // Counts active calls, so `a + b + c` with a left-grouping operator stays shallow while each
    // right-grouping operator goes one deeper. A nested call follows a consumed token, so index_ -
    // 1 is valid once the limit is hit. The count is not restored on a throw, which abandons the
    // whole builder.
    if (++nesting_ > Parser::kMaxNesting) {
      throw Error(kNestedTooDeeply, tokens_[index_ - 1].position);
    }
    NodePtr left = ParsePrimary();
    while ((NextOpens(Role::kBinary) || NextOpens(Role::kTrinary)) &&
           OperatorOf(*Peek()).GetLevel() >= lowest) {
      Token& token = tokens_[index_++];
      left = token.rule->GetRole() == Role::kBinary ? BinaryTail(token, std::move(left))
                                                    : TrinaryTail(token, std::move(left));
    }
    --nesting_;
    return left;
  }

  NodePtr BinaryTail(Token& token, NodePtr left) {
    const Operator& rule = OperatorOf(token);
    const bool groups_right = rule.GetAssociativity() == Associativity::kRight;
    // One level higher makes the right operand stop at an equal operator: `a - b - c` returns to
    // the loop after `b` and becomes `(a - b) - c`. At the same level the recursion takes the
    // rest, giving `a ^ (b ^ c)` for a right-grouping `^`.
    NodePtr right = ParseLevel(rule.GetLevel() + (groups_right ? 0 : 1));
    return Create(token, token.position, std::move(left), std::move(right));
  }

  NodePtr TrinaryTail(Token& token, NodePtr condition) {
    // Both later operands must bind tighter than the operator itself, so a chain groups to the
    // left: `a ? b : c ? d : e` becomes `(a ? b : c) ? d : e`.
    const Level above = OperatorOf(token).GetLevel() + 1;
    NodePtr middle = ParseLevel(above);
    if (!NextCloses(token)) {
      // A stray operand, such as the `c` in `a ? b c : d`, is reported where it stands; other
      // failures are reported at position 0.
      if (NextOpens(Role::kLiteral) || NextOpens(Role::kReference)) FailHere();
      throw Error(kSyntaxError, 0);
    }
    ++index_;
    NodePtr last = ParseLevel(above);
    return Create(token, token.position, std::move(condition), std::move(middle), std::move(last));
  }

  NodePtr ParsePrimary() {
    if (NextOpens(Role::kLiteral)) {
      Token& token = tokens_[index_++];
      return Create(token, token.position);
    }
    if (NextOpens(Role::kReference)) {
      Token& token = tokens_[index_++];
      return Postfix(Create(token, token.position));
    }
    if (NextOpens(Role::kPrefix)) {
      Token& token = tokens_[index_++];
      // The operand takes in only binary and trinary operators above the prefix operator's level:
      // at level 5, those from level 6 up. Another prefix operator may follow directly, whatever
      // its level, since ParsePrimary does not compare levels.
      return Create(token, token.position, ParseLevel(OperatorOf(token).GetLevel() + 1));
    }
    if (NextOpens(Role::kGroup)) {
      Token& token = tokens_[index_++];
      // Starts again at level 0, so inside a group even the loosest operators are taken in.
      NodePtr contents = ParseLevel(0);
      Close(token);
      return Postfix(Create(token, token.position, std::move(contents)));
    }
    FailHere();
  }

  /// Calls, subscripts and postfix operators chain, and all take their operand's position.
  NodePtr Postfix(NodePtr operand) {
    while (NextOpens(Role::kPostfix) || NextOpens(Role::kFollowingGroup)) {
      Token& token = tokens_[index_++];
      NodePtr contents;
      if (token.rule->GetRole() == Role::kFollowingGroup) {
        // An empty group, as in `f()`, skips the parse and leaves the contents null.
        if (Peek() && !NextCloses(token)) contents = ParseLevel(0);
        if (!Peek()) throw Error("Syntax Error", 0);
        Close(token);
      }
      // Read before the operand is moved into the new node, since the move leaves the pointer
      // null.
      const Position position = operand->GetTokenPosition();
      operand = Create(token, position, std::move(operand), std::move(contents));
    }
    return operand;
  }

  void Close(const Token& opener) {
    // Contents that stop early end here: in `(a b)` the error points at `b`.
    if (!NextCloses(opener)) FailHere();
    ++index_;
  }

  TokenList tokens_;
  std::size_t index_ = 0;
  int nesting_ = 0;
};

}  // namespace

NodePtr Parser::BuildTree(TokenList tokens) const { return TreeBuilder(std::move(tokens)).Run(); }

}  // namespace quarion::ParserCore_NS
