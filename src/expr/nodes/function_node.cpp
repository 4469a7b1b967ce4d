/*
 * Copies, simplifies, searches and replays a function call by passing the work on to its argument
 * list, which may be null.
 */
#include "expr/nodes/function_node.hpp"

#include "expr/parser/rpn_visitor.hpp"
#include "expr/parser/symbol_table.hpp"

namespace quarion::ParserUtilties_NS {

SymbolicFunctionNode::SymbolicFunctionNode(const Parser& parser, Position position,
                                           std::string name, std::unique_ptr<ListNode> arguments)
    : Node(parser, position), name_(std::move(name)), arguments_(Adopt(std::move(arguments))) {}

NodePtr SymbolicFunctionNode::Clone() const {
  return MathParser_NS::SymbolTable().CreateFunctionCall(
      GetParser(), GetTokenPosition(), name_, arguments_ ? arguments_->CloneList() : nullptr);
}

// The list simplifies its children in place and returns null, so the call itself stays.
NodePtr SymbolicFunctionNode::Simplify() { return arguments_ ? arguments_->Simplify() : nullptr; }

void SymbolicFunctionNode::VisitChildren(std::vector<std::string>& names) const {
  if (arguments_) arguments_->VisitChildren(names);
}

bool SymbolicFunctionNode::Accept(RPN_Visitor& visitor) const {
  const ParserVariant name(name_);
  // Also guards the pointer, which may be null when there are no arguments.
  if (!GetArguments().empty()) {
    visitor.Visit(NodeCode::kArgumentsBegin, name);
    if (!arguments_->AcceptChildren(visitor)) return false;
    visitor.Visit(NodeCode::kArgumentsEnd, name);
  }
  // The count must come right before the call, as the printer pops it to learn how many entries
  // are arguments.
  visitor.Visit(NodeCode::kValue, ParserVariant(static_cast<int>(GetArguments().size())));
  return visitor.Visit(NodeCode::kCall, name);
}

}  // namespace quarion::ParserUtilties_NS
