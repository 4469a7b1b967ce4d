/*
 * Declares the tree node for operators with one operand, which it owns and which must not be null.
 * MakeUnaryNode takes over the operand and is also what cloning, differentiation and folding the
 * tree rely on to keep the operator's code and position.
 */
#pragma once

#include "expr/parser/node.hpp"
#include "expr/parser/rpn_visitor.hpp"

namespace quarion::ParserUtilties_NS {

using namespace ParserCore_NS;

/// A prefix or postfix operator; the code, from `kNegate` to `kPostIncrement`, says which.
class UnaryOperatorNode final : public Node {
 public:
  UnaryOperatorNode(NodeCode code, const Parser& parser, Position position, NodePtr operand)
      : Node(parser, position), code_(code), operand_(Adopt(std::move(operand))) {}

  NodeCode GetCode() const { return code_; }
  const Node& GetOperand() const { return *operand_; }

  NodePtr Clone() const override;
  NodePtr Differentiate(std::string_view variable) const override;
  NodePtr Simplify() override;
  void VisitChildren(std::vector<std::string>& names) const override;
  bool Accept(RPN_Visitor& visitor) const override;

 private:
  ValuePtr DoEvaluate() const override;
  // Fails before anything is stored when the operand is not assignable or not scalar. It is const
  // because only the variable changes, not the node.
  ValuePtr Step() const;

  NodeCode code_;
  NodePtr operand_;
};

inline NodePtr MakeUnaryNode(NodeCode code, const Parser& parser, Position position,
                             NodePtr operand) {
  return std::make_unique<UnaryOperatorNode>(code, parser, position, std::move(operand));
}

}  // namespace quarion::ParserUtilties_NS
