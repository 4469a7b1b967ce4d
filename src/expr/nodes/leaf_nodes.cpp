/*
 * Evaluates, copies, differentiates and replays the leaves of an expression tree. Numbers and
 * strings carry their own value, while a name holds an interned symbol, and a variable's value is
 * fetched from the symbol table at each evaluation. Copies and derivatives keep the position of
 * the node they come from.
 */
#include "expr/nodes/leaf_nodes.hpp"

#include <algorithm>

#include "expr/parser/rpn_visitor.hpp"
#include "expr/parser/symbol_table.hpp"

namespace quarion::MathParser_NS {

NodePtr MakeNumberAt(const Node& origin, double number) {
  return std::make_unique<DoubleValueNode>(origin.GetParser(), origin.GetTokenPosition(), number);
}

ValuePtr DoubleValueNode::DoEvaluate() const { return MakeScalar(number_); }

NodePtr DoubleValueNode::Clone() const { return MakeNumberAt(*this, number_); }

NodePtr DoubleValueNode::Differentiate(std::string_view) const { return MakeNumberAt(*this, 0); }

bool DoubleValueNode::Accept(RPN_Visitor& visitor) const {
  return visitor.Visit(NodeCode::kValue, ParserVariant(number_));
}

ValuePtr StringValueNode::DoEvaluate() const { return MakeString(text_); }

NodePtr StringValueNode::Clone() const {
  return std::make_unique<StringValueNode>(GetParser(), GetTokenPosition(), text_);
}

NodePtr StringValueNode::Differentiate(std::string_view) const { Fail(kIllegalDifferentiation); }

bool StringValueNode::Accept(RPN_Visitor& visitor) const {
  return visitor.Visit(NodeCode::kValue, ParserVariant(text_));
}

ReferenceNode::ReferenceNode(const Parser& parser, Position position, std::string_view name)
    : Node(parser, position), symbol_(SymbolTable().InternSymbol(name)) {}

NodePtr ReferenceNode::Differentiate(std::string_view variable) const {
  // By `x`, the name x gives 1 and y gives 0. An empty variable name matches every reference, so
  // both give 1.
  return MakeNumberAt(*this, variable.empty() || variable == *symbol_ ? 1 : 0);
}

ValuePtr VariableReferenceNode::DoEvaluate() const {
  return SymbolTable().GetVariable(GetSymbol());
}

NodePtr VariableReferenceNode::Clone() const {
  return std::make_unique<VariableReferenceNode>(GetParser(), GetTokenPosition(), *GetSymbol());
}

void VariableReferenceNode::VisitChildren(std::vector<std::string>& names) const {
  // Keeps the names unique and in order of first appearance: x * y + x yields x, y. The caller's
  // earlier entries count too.
  if (std::ranges::find(names, *GetSymbol()) == names.end()) names.push_back(*GetSymbol());
}

bool VariableReferenceNode::Accept(RPN_Visitor& visitor) const {
  return visitor.Visit(NodeCode::kVariable, ParserVariant(*GetSymbol()));
}

NodePtr FunctionReferenceNode::Clone() const {
  return std::make_unique<FunctionReferenceNode>(GetParser(), GetTokenPosition(), *GetSymbol());
}

}  // namespace quarion::MathParser_NS
