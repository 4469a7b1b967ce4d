#include "expr/calls/units_call_node.hpp"

#include <utility>

#include "expr/functions/messages.hpp"
#include "expr/nodes/printable_visitor.hpp"
#include "expr/parser/context.hpp"
#include "expr/values/function_error.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::MathParser_NS {
namespace {

template <typename Printer>
std::string Print(const Node& node) {
  Printer printer;
  node.Accept(printer);
  return printer.PopVariantAsString();
}

std::shared_ptr<const FunctionRecord> FindHostFunction(std::string_view name) {
  const FunctionRecord* record = GetCurrentMathParserImplementation()->FindFunction(name);
  return record != nullptr && record->function != nullptr ? record->shared_from_this() : nullptr;
}

void ReportExplicitScaling(const std::string& function) {
  ReportMessageOnce(
      ReportLevel::kWarning,
      Printf("The function %s now supports unit expectations (automatic scaling of parameters "
             "based on the units of the input curve).  It is being called with an explicit "
             "scaling factor which may be unnecessary:  %s.",
             function, GetCurrentMathParserImplementation()->GetCurrentExpressionText()));
}

bool IsFailedConversion(const ValuePtr& value) {
  return !value || (value->IsSingleString() && value->strings()[0] == "Error");
}

}  // namespace

UnitsCallNode::UnitsCallNode(const Parser& parser, Position position, std::string name,
                             std::unique_ptr<ParserUtilties_NS::ListNode> arguments,
                             const FunctionRecord& record)
    : CallNode(parser, position, std::move(name), std::move(arguments), record),
      units_of_expression_(FindHostFunction("getunitsfromexpression")),
      convert_units_(FindHostFunction("dounitconversion")) {
  const bool host_converts = units_of_expression_ && convert_units_;
  if (!host_converts && !HasMessageCallback()) return;  // Nothing depends on the check.
  converts_ = !CheckForExplicitScaling() && host_converts;
  if (!converts_) return;

  conversions_.resize(GetArguments().size());
  for (std::size_t i = 0; i < conversions_.size() && i < record.argument_units.size(); ++i) {
    conversions_[i] = {Print<RPN_Printable_Expression_Visitor>(*GetArguments()[i]),
                       record.argument_units[i]};
  }
}

bool UnitsCallNode::CheckForExplicitScaling() const {
  const std::string& name = GetName();
  bool scaled = false;
  for (const NodePtr& argument : GetArguments()) {
    const std::string text = Print<Printable_Expression_Visitor>(*argument);
    if (text.find_first_of("*/") == std::string::npos) continue;
    if (name == "kth" && Contains(text, "mirf")) continue;
    scaled = true;
    const bool converts_degrees = (name == "sin" || name == "cos") && Contains(text, "180");
    if (!converts_degrees) ReportExplicitScaling(name);
  }
  return scaled;
}

ValuePtr UnitsCallNode::DoEvaluate() const {
  if (!converts_) return CallNode::DoEvaluate();

  // Each argument is evaluated once, outside the conversion, so that its own errors reach the
  // caller as in a plain call and leave conversion on. Should a conversion fail, the plain call
  // receives the values as they were.
  Values values;
  Values originals;  // Of the arguments converted so far.
  for (std::size_t i = 0; i < conversions_.size(); ++i) {
    values.push_back(GetArguments()[i]->EvaluateOperand());
    if (!converts_ || conversions_[i].unit.empty()) continue;
    ValuePtr converted = Convert(MakeValue(*values.back()), conversions_[i]);
    if (IsFailedConversion(converted)) {
      converts_ = false;
      ResetFunctionError();
      for (std::size_t j = 0, k = 0; j < i; ++j) {
        if (!conversions_[j].unit.empty()) values[j] = std::move(originals[k++]);
      }
      continue;
    }
    originals.push_back(std::exchange(values.back(), std::move(converted)));
  }
  return Call(record(), values);
}

ValuePtr UnitsCallNode::Convert(ValuePtr value, const Conversion& conversion) const {
  try {
    Values text;
    text.push_back(MakeString(conversion.argument_text));
    ValuePtr units = Call(*units_of_expression_, text);

    Values operands;
    operands.push_back(std::move(value));
    operands.push_back(units ? std::move(units) : MakeValue());
    operands.push_back(MakeString(conversion.unit));
    return Call(*convert_units_, operands);
  } catch (const AbortException&) {
    throw;
  } catch (...) {
    return nullptr;  // Any failure of the host's conversion only means that none was made.
  }
}

}  // namespace quarion::MathParser_NS
