/*
 * Declares the nodes without children: number and string literals, and names that refer to
 * variables or functions. Literals are constant and evaluate to what they store. Both kinds of
 * name share a base that holds the symbol, its derivative and its use as a target of assignment,
 * and they differ in evaluation and in how they meet a visitor.
 */
#pragma once

#include <string>
#include <string_view>

#include "expr/parser/node.hpp"

namespace quarion::MathParser_NS {

using namespace ParserCore_NS;

class DoubleValueNode final : public Node {
 public:
  DoubleValueNode(const Parser& parser, Position position, double number)
      : Node(parser, position), number_(number) {}

  double GetNumber() const { return number_; }

  NodePtr Clone() const override;
  NodePtr Differentiate(std::string_view variable) const override;
  bool Accept(RPN_Visitor& visitor) const override;
  bool IsZero() const override { return number_ == 0; }
  bool IsOne() const override { return number_ == 1; }
  bool IsConstant() const override { return true; }

 private:
  ValuePtr DoEvaluate() const override;

  double number_;
};

class StringValueNode final : public Node {
 public:
  StringValueNode(const Parser& parser, Position position, std::string text)
      : Node(parser, position), text_(std::move(text)) {}

  const std::string& GetText() const { return text_; }

  NodePtr Clone() const override;
  NodePtr Differentiate(std::string_view variable) const override;
  bool Accept(RPN_Visitor& visitor) const override;
  // An empty string counts as zero; no string counts as one through this class.
  bool IsZero() const override { return text_.empty(); }
  bool IsConstant() const override { return true; }

 private:
  ValuePtr DoEvaluate() const override;

  std::string text_;
};

/// A name in an expression.
class ReferenceNode : public Node {
 public:
  ReferenceNode(const Parser& parser, Position position, std::string_view name);

  Symbol GetSymbol() const { return symbol_; }

  // Gives the symbol with no subscripts and no value. `SquareBracesNode` starts from this and adds
  // its subscripts.
  NodeValue EvaluateAsReference() const override { return {symbol_, {}, nullptr}; }
  NodePtr Differentiate(std::string_view variable) const override;
  bool IsAssignable() const override { return true; }

 private:
  Symbol symbol_;
};

class VariableReferenceNode final : public ReferenceNode {
 public:
  using ReferenceNode::ReferenceNode;

  NodePtr Clone() const override;
  void VisitChildren(std::vector<std::string>& names) const override;
  bool Accept(RPN_Visitor& visitor) const override;
  // Lets a subscript reach the variable through the symbol table instead of evaluating its base.
  Symbol VariableName() const override { return GetSymbol(); }

 private:
  ValuePtr DoEvaluate() const override;
};

/// A function's name, until the argument list after it turns both into a call.
class FunctionReferenceNode final : public ReferenceNode {
 public:
  using ReferenceNode::ReferenceNode;

  NodePtr Clone() const override;
  // A bare function name has no replayed form, and the false result ends the walk of an enclosing
  // list.
  bool Accept(RPN_Visitor&) const override { return false; }

 private:
  // There is no value until a call is made, so callers must expect null here.
  ValuePtr DoEvaluate() const override { return nullptr; }
};

/// A number at the position of `origin`.
NodePtr MakeNumberAt(const Node& origin, double number);

}  // namespace quarion::MathParser_NS
