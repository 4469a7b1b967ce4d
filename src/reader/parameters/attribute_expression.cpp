/*
 * Computes a number from an expression text whose names are attributes of a keyword instance. The
 * cleaned text, its names and its compiled code are kept per text, while the values are looked up
 * and bound anew on every call, so one entry serves different instances and rows.
 */
#include "reader/parameters/attribute_expression.hpp"

#include "descriptor/model/descriptor.hpp"
#include "reader/instance/attribute_functions.hpp"

namespace quarion {
namespace {

double ValueOfName(const std::string& name, const NOXPreObject& instance,
                   const KdDescriptor_t& descriptor, int row) {
  const TableKind kind = TableKindOf(descriptor, descriptor.getIKeyword(name));
  // An array without a row has no single element to give, so its name counts as 0.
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
  Expression& expression = Remembered(text);
  evaluator_.ForgetNames();
  for (const std::string& name : expression.names) {
    evaluator_.Bind(name, ValueOfName(name, instance, descriptor, row));
  }
  // Not before the names are bound: parsing a derivative reads its variables.
  if (!expression.code) expression.code = evaluator_.Compile(expression.cleaned);
  // A compile that gave null leaves the entry without code, so the next call with this text tries
  // again.
  return expression.code ? evaluator_.Evaluate(*expression.code) : std::nullopt;
}

auto NOXPreObjectAttributeHandler_t::Remembered(std::string_view text) -> Expression& {
  if (const auto known = expressions_.find(text); known != expressions_.end()) return known->second;
  Expression expression{.cleaned = CleanExpression(text, "&"), .names = {}};
  expression.names = NamesInExpression(expression.cleaned, kOperatorCharacters);
  // A rehash doesn't move the map's elements, so the reference stays valid as texts are added.
  return expressions_.emplace(text, std::move(expression)).first->second;
}

}  // namespace quarion
