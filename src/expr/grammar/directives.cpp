#include "expr/grammar/directives.hpp"

#include <boost/algorithm/string/join.hpp>
#include <utility>

#include "expr/grammar/listing_visitors.hpp"
#include "expr/nodes/leaf_nodes.hpp"
#include "expr/nodes/list_node.hpp"
#include "expr/nodes/printable_visitor.hpp"

namespace quarion::MathParser_NS {
namespace {

using ParserUtilties_NS::ListNode;

NodePtr BuildDerivative(const Node& expression, std::string_view variable) {
  NodePtr derivative = expression.Differentiate(variable);
  SimplifyInPlace(derivative);
  return derivative;
}

NodePtr TotalDerivative(Position position, const Node& arguments) {
  if (NodeAs<ListNode>(arguments)) throw Error(kWrongArgumentCount, position);
  return BuildDerivative(arguments, "");
}

NodePtr PartialDerivative(Position position, const Node& arguments) {
  const auto* list = NodeAs<ListNode>(arguments);
  if (!list || list->GetChildren().size() != 2) throw Error(kWrongArgumentCount, position);
  const Node& name = *list->GetChildren()[1];
  const auto* literal = NodeAs<StringValueNode>(name);
  if (!literal) throw Error("String constant expected", name.GetTokenPosition());
  return BuildDerivative(*list->GetChildren()[0], literal->GetText());
}

NodePtr TextNode(Position position, const Node& arguments, std::string text) {
  return std::make_unique<StringValueNode>(arguments.GetParser(), position, std::move(text));
}

NodePtr Printable(Position position, const Node& arguments) {
  RPN_Printable_Expression_Visitor printer;
  return TextNode(position, arguments,
                  arguments.Accept(printer) ? printer.PopVariantAsString() : "");
}

NodePtr ListRpnOperations(Position position, const Node& arguments) {
  ParameterLists_RPN_Visitor lister;
  if (!arguments.Accept(lister)) throw Error("Invalid RPN expression", position);
  return TextNode(position, arguments, lister.GetLines());
}

NodePtr ListOperations(Position position, const Node& arguments) {
  ParameterLists_Operations_Visitor lister;
  if (!arguments.Accept(lister)) throw Error("Invalid expression", position);
  return TextNode(position, arguments, lister.GetLines());
}

NodePtr ListVariables(Position position, const Node& arguments) {
  std::vector<std::string> names;
  arguments.VisitChildren(names);
  return TextNode(position, arguments, boost::algorithm::join(names, ", "));
}

constexpr std::pair<std::string_view, Directive> kDirectives[] = {
    {"@derivative", TotalDerivative},
    {"@partial", PartialDerivative},
    {"@printable", Printable},
    {"@list_rpn_operations", ListRpnOperations},
    {"@list_operations", ListOperations},
    {"@getvariablelist", ListVariables},
};

}  // namespace

Directive FindDirective(std::string_view name) {
  for (const auto& [directive_name, directive] : kDirectives) {
    if (name == directive_name) return directive;
  }
  return nullptr;
}

}  // namespace quarion::MathParser_NS
