#include "reader/parameters/attribute_expression.hpp"

#include "descriptor/model/descriptor.hpp"
#include "reader/instance/attribute_functions.hpp"

namespace quarion {
namespace {

double ValueOfName(const std::string& name, const NOXPreObject& instance,
                   const KdDescriptor_t& descriptor, int row) {
  const TableKind kind = TableKindOf(descriptor, descriptor.getIKeyword(name));
  if (kind == TableKind::kArray && row < 0) return 0;
  const TableType type = instance.FindValueType(kind, name);
  double number = 0;
  std::string referenced_name;
  GetAttributeValueAsDouble(instance, instance.GetIndex(kind, type, name), number, referenced_name,
                            type, kind == TableKind::kArray ? row : -1);
  return number;
}

}  // namespace

std::optional<double> NOXPreObjectAttributeHandler_t::EvaluateExpression(
    std::string_view text, const NOXPreObject& instance, const KdDescriptor_t& descriptor,
    int row) {
  const std::string expression = CleanExpression(text, "&");
  evaluator_.ForgetNames();
  if (const std::optional<double> value = evaluator_.Evaluate(expression)) return value;
  for (const std::string& name : NamesInExpression(expression, kOperatorCharacters)) {
    evaluator_.Bind(name, ValueOfName(name, instance, descriptor, row));
  }
  return evaluator_.Evaluate(expression);
}

}  // namespace quarion
