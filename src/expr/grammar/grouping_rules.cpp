#include "expr/grammar/grouping_rules.hpp"

#include "expr/grammar/directives.hpp"
#include "expr/nodes/array_nodes.hpp"
#include "expr/nodes/conditional_node.hpp"
#include "expr/nodes/leaf_nodes.hpp"
#include "expr/nodes/subscript_node.hpp"
#include "expr/parser/symbol_table.hpp"

namespace quarion::MathParser_NS {
namespace {

using ParserUtilties_NS::ListNode;

/// The name by which `callee` calls: a function's, or a variable's as in `(f)(1)`.
std::string CalleeName(const Node& callee) {
  if (!callee.IsAssignable()) throw Error("Illegal function call", callee.GetTokenPosition());
  callee.Evaluate();
  const auto* reference = NodeAs<ReferenceNode>(callee);
  return reference ? *reference->GetSymbol() : std::string();
}

}  // namespace

NodePtr CurlyBraces::Create(NodeParts parts) const {
  return ParserUtilties_NS::MakeArrayNode(
      parts.position, ListNode::From(std::move(parts.operands[0]), parts.position));
}

NodePtr SquareBraces::Create(NodeParts parts) const {
  if (!parts.operands[1]) throw Error("Illegal array index notation", parts.position);
  return std::make_unique<SquareBracesNode>(
      GetParser(), parts.position, std::move(parts.operands[0]), std::move(parts.operands[1]));
}

NodePtr ParameterLists::Create(NodeParts parts) const {
  const Position position = parts.position;
  std::string name = CalleeName(*parts.operands[0]);
  NodePtr& contents = parts.operands[1];
  if (const Directive directive = FindDirective(name)) {
    if (!contents) throw Error(kWrongArgumentCount, position);
    return directive(position, *contents);
  }

  std::unique_ptr<ListNode> arguments;
  if (contents) {
    const Position first_argument = contents->GetTokenPosition();
    arguments = ListNode::From(std::move(contents), first_argument);
  }
  if (name == "iffunc" && arguments && arguments->GetChildren().size() == 3) {
    auto operands = arguments->TakeChildren();
    return std::make_unique<ConditionalNode>(GetParser(), position, std::move(operands[0]),
                                             std::move(operands[1]), std::move(operands[2]));
  }
  return SymbolTable().CreateFunctionCall(GetParser(), position, std::move(name),
                                          std::move(arguments));
}

}  // namespace quarion::MathParser_NS
