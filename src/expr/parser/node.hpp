#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expr/parser/error.hpp"
#include "quarion/math_value.hpp"

namespace quarion {

/// An interned name: equal names are the same pointer.
using Symbol = const std::string*;

}  // namespace quarion

namespace quarion::ParserCore_NS {

class Node;
class Parser;
class RPN_Visitor;

using NodePtr = std::unique_ptr<Node>;

/// What an assignment or an increment stores into.
struct NodeValue {
  Symbol symbol = nullptr;  ///< Null when the target is not a variable.
  std::vector<ValuePtr> subscripts;
  ValuePtr value;  ///< The part that the subscripts pick; null for a whole variable.
};

/// A node of an expression tree. It owns its operands, and evaluation never changes it, so a tree
/// may be evaluated again and again, even from within its own evaluation.
class Node {
 public:
  /// Every operation on a tree recurses, and derivatives grow exponentially; a node that would
  /// pass one of these limits cannot be made.
  static constexpr std::uint32_t kMaxHeight = 2000;
  static constexpr std::uint32_t kMaxSize = 1 << 20;

  Node(const Parser& parser, Position position) : parser_(parser), position_(position) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node() = default;

  const Parser& GetParser() const { return parser_; }
  Position GetTokenPosition() const { return position_; }

  /// The value in the current context; null when a function gave none. Throws only
  /// `AbortException` and `Error`, which gets this node's position unless it has one.
  ValuePtr Evaluate() const;

  /// As `Evaluate`, with the empty value in place of none.
  ValuePtr EvaluateOperand() const;

  /// Names the variable, and the subscripts into it, that this node stands for.
  virtual NodeValue EvaluateAsReference() const;

  virtual NodePtr Clone() const = 0;

  /// The derivative, not simplified. An empty `variable` stands for every variable. By default the
  /// parser's hooks are asked, and the result is null when none answers.
  virtual NodePtr Differentiate(std::string_view variable) const;

  /// Simplifies the operands in place. When this node can be simplified too, returns its
  /// replacement, which may have taken its operands.
  virtual NodePtr Simplify();

  /// Appends the names of the variables below this node that `names` does not hold yet.
  virtual void VisitChildren(std::vector<std::string>& /*names*/) const {}

  /// False when the visitor refused a step.
  virtual bool Accept(RPN_Visitor& visitor) const = 0;

  virtual bool IsZero() const { return false; }
  virtual bool IsOne() const { return false; }
  virtual bool IsConstant() const { return false; }
  virtual bool IsAssignable() const { return false; }

  /// The name when this node is a bare variable, else null.
  virtual Symbol VariableName() const { return nullptr; }

 protected:
  virtual ValuePtr DoEvaluate() const = 0;

  /// Every constructor passes each operand through here, to count it against the limits.
  template <typename T>
  std::unique_ptr<T> Adopt(std::unique_ptr<T> operand) {
    if (operand) Count(*operand);
    return operand;
  }

  void SetTokenPosition(Position position) { position_ = position; }

  /// Throws an `Error` at this node.
  [[noreturn]] void Fail(std::string message) const;

 private:
  void Count(const Node& operand);

  const Parser& parser_;
  Position position_;
  std::uint32_t height_ = 1;
  std::uint32_t size_ = 1;
};

/// Replaces `node` by its simplification, if it has one.
void SimplifyInPlace(NodePtr& node);

/// `node` as a `T`, or null when it is of another class.
template <typename T>
const T* NodeAs(const Node& node) {
  return dynamic_cast<const T*>(&node);
}

}  // namespace quarion::ParserCore_NS
