#include "expr/calls/call_node.hpp"

#include <vector>

#include "expr/parser/symbol_table.hpp"
#include "expr/parser/value_operations.hpp"

namespace quarion::MathParser_NS {

CallNode::CallNode(const Parser& parser, Position position, std::string name,
                   std::unique_ptr<ParserUtilties_NS::ListNode> arguments,
                   const FunctionRecord& record)
    : SymbolicFunctionNode(parser, position, std::move(name), std::move(arguments)),
      record_(record.shared_from_this()) {}

ValuePtr CallNode::DoEvaluate() const {
  Values values;
  for (const NodePtr& argument : GetArguments()) values.push_back(argument->EvaluateOperand());
  return Call(record(), values);
}

ValuePtr CallNode::Call(const FunctionRecord& function, Values& values,
                        std::span<const std::string_view> variables) {
  FunctionArgs args({values.data(), values.size()}, variables);
  ValuePtr result = CallFunction(function, args);
  ThrowIfFunctionError();
  // Outside code has no way to answer with no value, so there it means that the call failed.
  if (!result && RunsOutsideEngine(function.kind)) throw Error("Error in function call");
  return result;
}

ValuePtr NamedParameterCallNode::DoEvaluate() const {
  Values values;
  std::vector<std::string_view> variables;
  for (const NodePtr& argument : GetArguments()) {
    const Symbol variable = argument->VariableName();
    const NamesAsText names_as_text(variable != nullptr);
    values.push_back(argument->EvaluateOperand());
    variables.push_back(variable != nullptr ? *variable : std::string_view());
  }
  return Call(record(), values, variables);
}

}  // namespace quarion::MathParser_NS
