#include "expr/calls/call_factory.hpp"

#include <type_traits>

#include "expr/calls/call_node.hpp"
#include "expr/calls/unit_scaling.hpp"
#include "expr/calls/units_call_node.hpp"
#include "expr/parser/context.hpp"
#include "expr/parser/symbol_table.hpp"

namespace quarion::MathParser_NS {
namespace {

/// A call with more arguments is never converted.
constexpr std::size_t kMaxUnitsArguments = 9;

bool ConvertsUnits(const MathParserImplementation& context, const FunctionRecord& record,
                   std::size_t argument_count) {
  return context.GetModeFlag() && !record.argument_units.empty() &&
         argument_count <= kMaxUnitsArguments && !UnitsSuppression::IsOn() && UnitScalingEnabled();
}

}  // namespace

NodePtr CreateFunctionCallNode(const Parser& parser, Position position, std::string name,
                               std::unique_ptr<ParserUtilties_NS::ListNode> arguments) {
  const MathParserImplementation* context = GetCurrentMathParserImplementation();
  const FunctionRecord* record = context != nullptr ? context->FindFunction(name) : nullptr;
  if (record == nullptr) return nullptr;

  const auto make = [&]<typename Call>(std::type_identity<Call>) -> NodePtr {
    return std::make_unique<Call>(parser, position, std::move(name), std::move(arguments), *record);
  };
  // Other kinds have a calling convention of their own, which has no room for variable names.
  if (record->by_name && record->kind == FunctionKind::kBuiltin) {
    return make(std::type_identity<NamedParameterCallNode>());
  }
  if (ConvertsUnits(*context, *record, arguments ? arguments->GetChildren().size() : 0)) {
    return make(std::type_identity<UnitsCallNode>());
  }
  return make(std::type_identity<CallNode>());
}

}  // namespace quarion::MathParser_NS
