/*
 * Finds the powers of length, mass and time in the quantity that an attribute holds. The
 * descriptor leads to the quantity, whose exponents are plain numbers or expressions in
 * parameters, evaluated against the entity's own values. The instance is tried first, then its
 * sub-objects in order, until one gives an answer.
 */
#include "sdi/block/attribute_dimensions.hpp"

#include <vector>

#include "descriptor/model/descriptor.hpp"
#include "descriptor/units/units.hpp"
#include "reader/parameters/attribute_expression.hpp"
#include "sdi/conditions.hpp"

namespace quarion::sdi {
namespace {

/// An exponent may be an expression in the quantity's parameters, which stand for attributes.
double EvaluateExponent(const EntityRead& entity, const FeatureDimension& dimension,
                        BaseDimension base) {
  const KzDimensions_t& quantity = kdDimensions(dimension.index);
  const std::vector<std::string>& arguments = dimension.arguments;
  std::string expression = kdSymbolicExponent(quantity, base);
  // The symbolic form counts only when there is exactly one argument for each parameter; otherwise
  // the numeric exponent is taken.
  if (expression.empty() || arguments.empty() ||
      arguments.size() != quantity.parameter_names.size()) {
    return quantity.exponent(base);
  }
  for (size_t i = 0; i < arguments.size(); ++i) {
    expression = Replaced(expression, quantity.parameter_names[i], arguments[i]);
  }
  // Attributes in the expression are looked up in this instance, so two entities of one keyword
  // can differ. An expression without a result gives way to the numeric exponent.
  return NOXPreObjectAttributeHandler_t()
      .EvaluateExpression(expression, *entity.GetInstance(), *entity.GetDescriptor())
      .value_or(quantity.exponent(base));
}

std::optional<DimensionExponents> EvaluateAttributeDimensions(const EntityRead& entity,
                                                              std::string_view name) {
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  if (!descriptor) return std::nullopt;
  int ikeyword = descriptor->getIKeyword(name);
  if (ikeyword == 0) {
    // A name that is no descriptor keyword may be a solver name, and which attribute that means
    // can depend on the entity's conditions.
    ikeyword = descriptor->getIKeyword(ResolveAttributeNameByConditions(entity, *descriptor, name));
  }
  std::vector<FeatureDimension> dimensions;
  CollectAttributeDimensions(entity, *descriptor, descriptor->getFeature(kAllDomains, ikeyword),
                             dimensions, ikeyword);
  // Only the first collected dimension counts, for all three exponents.
  if (dimensions.empty() || dimensions.front().index == kUnknownQuantity) return std::nullopt;
  return DimensionExponents{EvaluateExponent(entity, dimensions.front(), BaseDimension::kLength),
                            EvaluateExponent(entity, dimensions.front(), BaseDimension::kMass),
                            EvaluateExponent(entity, dimensions.front(), BaseDimension::kTime)};
}

}  // namespace

std::optional<DimensionExponents> GetAttributeDimensionValues(const EntityRead& entity,
                                                              std::string_view name) {
  if (!entity.GetInstance()) return std::nullopt;
  if (const auto own = EvaluateAttributeDimensions(entity, name)) return own;
  for (const PreObjectPtr& subobject : entity.GetInstance()->GetSubObjects()) {
    // The sub-object is viewed under its parent's type, with itself as the record.
    const EntityRead member(entity.GetModelView(), {entity.GetType(), subobject.get()});
    if (const auto found = EvaluateAttributeDimensions(member, name)) return found;
  }
  return std::nullopt;
}

}  // namespace quarion::sdi
