/*
 * Evaluates, copies and walks the operands of a conditional. Evaluation picks one branch, while
 * the other operations go through all three operands in the order condition, true branch, false
 * branch.
 */
#include "expr/nodes/conditional_node.hpp"

#include <algorithm>

#include "expr/parser/rpn_visitor.hpp"
#include "expr/parser/value_operations.hpp"

namespace quarion::MathParser_NS {

ValuePtr ConditionalNode::DoEvaluate() const {
  const auto& [condition, if_true, if_false] = operands_;
  // Any value that is not zero counts as true, so 2 ? a : b gives a.
  const bool holds = !IsZeroValue(*condition->EvaluateOperand());
  return (holds ? if_true : if_false)->Evaluate();
}

NodePtr ConditionalNode::Clone() const {
  return std::make_unique<ConditionalNode>(GetParser(), GetTokenPosition(), operands_[0]->Clone(),
                                           operands_[1]->Clone(), operands_[2]->Clone());
}

NodePtr ConditionalNode::Simplify() {
  for (NodePtr& operand : operands_) SimplifyInPlace(operand);
  // Null keeps this node, even when its condition has become a constant.
  return nullptr;
}

void ConditionalNode::VisitChildren(std::vector<std::string>& names) const {
  for (const NodePtr& operand : operands_) operand->VisitChildren(names);
}

bool ConditionalNode::Accept(RPN_Visitor& visitor) const {
  // The visitor gets both branches before the operator code, and a false from any visit ends the
  // walk.
  return std::ranges::all_of(operands_, [&](const auto& node) { return node->Accept(visitor); }) &&
         visitor.Visit(NodeCode::kConditional, {});
}

}  // namespace quarion::MathParser_NS
