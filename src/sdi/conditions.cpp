/*
 * Answers what a descriptor means for one entity at one row. Condition trees are walked down to
 * their comparisons, each of which reads an attribute through an AttributeSource, falls back to a
 * default where that is allowed, and is tested against a constant. The choice of a solver name's
 * attribute and of the branch that gives a feature its dimensions both rest on this evaluation.
 */
#include "sdi/conditions.hpp"

#include <algorithm>

#include "descriptor/features/function_features.hpp"
#include "descriptor/features/value_features.hpp"
#include "descriptor/model/descriptor.hpp"
#include "sdi/entity.hpp"

namespace quarion::sdi {
namespace {

// Holds the entity by reference, so it must not outlive it. The functions below make one as a
// temporary that lasts for a single call.
class EntitySource final : public AttributeSource {
 public:
  explicit EntitySource(const EntityRead& entity) : entity_(entity) {}

  bool GetValue(const AttributeKey& key, sdiValue& value) const override {
    return entity_.GetValue(key.Optional(), value);
  }

 private:
  const EntityRead& entity_;
};

/// Whether a feature shows the attribute in a way that gives it a value when the deck does not.
bool IsShownWithDefault(const KdDescriptor_t& descriptor, const Attribute& attribute) {
  const KdDataFeature_t* feature = descriptor.getFeature(kAllDomains, attribute.ikeyword);
  if (!feature) return false;
  const ValueType type = attribute.value_type;
  // A flag stands for bool and integer attributes, a radio for other types than bool and object.
  // For other pairs a missing attribute makes the comparison false instead of being replaced by
  // the default.
  if (feature->type == FeatureType::kFlag)
    return type == ValueType::kBool || type == ValueType::kInt;
  return feature->type == FeatureType::kRadio && type != ValueType::kBool &&
         type != ValueType::kObject;
}

// The attribute's type, not that of the value read, decides how the two are compared and which
// constant of the leaf counts.
bool CompareWithConstant(const sdiValue& value, ValueType type, const ExpressionRecord& leaf) {
  const ComparisonOperator comparison = leaf.comparison;
  // Unsigned constants are brought to int, so that one integer serves the cases below; 4294967295
  // becomes -1.
  const int integer =
      leaf.operand == OperandKind::kUInt ? static_cast<int>(leaf.uint_value) : leaf.int_value;
  const int id = static_cast<int>(value.GetOr<sdiValueEntity>().id);
  switch (type) {
    case ValueType::kBool:
      return Compare<int>(value.GetOr<bool>(), comparison, integer);
    case ValueType::kInt:
      return Compare(value.GetOr<int>(), comparison, integer);
    case ValueType::kUInt:
      // A value that holds no unsigned number is compared by the id of the entity it refers to.
      // Both sides went through the same cast to int, so equality survives it even for numbers
      // above the range of int.
      return Compare(static_cast<int>(value.GetOr<uint32_t>(id)), comparison, integer);
    case ValueType::kFloat:
      return Compare(value.GetOr<double>(), comparison, leaf.float_value);
    case ValueType::kString:
      return Compare(value.GetOr<std::string>(), comparison, leaf.text_value);
    case ValueType::kObject:
      // References have no order: they can be equal or not, and any other operator gives false.
      return (comparison == ComparisonOperator::kEqual ||
              comparison == ComparisonOperator::kNotEqual) &&
             Compare(id, comparison, integer);
    case ValueType::kNone:
      break;
  }
  return false;
}

bool EvaluateConditionLeaf(const AttributeSource& source, const KdDescriptor_t& descriptor,
                           const ExpressionRecord& leaf, int row) {
  const Attribute* attribute = descriptor.findAttribute(leaf.attribute);
  if (!attribute) return false;
  sdiValue value;
  // Outside arrays the row is -1, which is raised to 0 for the key only. The test for arrays below
  // still sees the -1.
  if (!source.GetValue(AttributeKey(attribute->skeyword, 0, std::max(row, 0), 0), value)) {
    if (!IsShownWithDefault(descriptor, *attribute)) return false;
    // This may be empty, and the comparison then uses the fallbacks of GetOr.
    value = GetDefaultValue(descriptor, *attribute);
  } else if (value.GetArrayLength() != 0) {
    // The source answered with a whole array. Without a row there is no single element to compare,
    // so the condition is false; with one, that element replaces the array.
    if (row < 0) return false;
    value = sdiValue(value, row);
  }
  return CompareWithConstant(value, attribute->value_type, leaf);
}

// Index 0 stands for no dimension and is not passed on.
void Append(const FeatureDimension& dimension, std::vector<FeatureDimension>& out) {
  if (dimension.index != 0) out.push_back(dimension);
}

/// The function has all its axes, a scale factor that of its own. Few functions have a Z axis.
void AppendAxes(const FunctionAttributes& attributes, const FunctionSettings& settings,
                int ikeyword, std::vector<FeatureDimension>& out) {
  // For the function attribute the order of appending is X, Y, Z, which tells the axes apart. The
  // attribute for X scaling gets X alone, while that for Y scaling gets Y and, where there is one,
  // Z.
  const auto& [x, y, z] = settings.axes;
  const bool is_function = ikeyword == attributes.function;
  if (is_function || ikeyword == attributes.x_scaling) Append(x.dimension, out);
  if (is_function || ikeyword == attributes.y_scaling) {
    Append(y.dimension, out);
    // Stricter than Append: a Z axis must lie above kDimensionless, whereas X and Y need only be
    // other than 0.
    if (z.dimension.index > FeatureDimension::kDimensionless) Append(z.dimension, out);
  }
}

}  // namespace

sdiValue GetDefaultValue(const KdDescriptor_t& descriptor, const Attribute& attribute) {
  const DefaultValue* given = descriptor.findDefaultValue(attribute.ikeyword);
  if (!given) return {};
  return std::visit(
      []<typename T>(const T& content) {
        // Both returns yield an sdiValue, because std::visit needs the same result type for each
        // alternative. Content that is no scalar gives an empty value.
        if constexpr (sdiScalar<T>) return sdiValue(content);
        return sdiValue();
      },
      *given);
}

// Recurses over the operands with the same row. A missing operand or an attribute that could not
// be read counts as false, and so kNot over it is true. The right operand is read only when the
// left one has not settled the result.
bool EvaluateFilterCriteria(const AttributeSource& source, const KdDescriptor_t& descriptor,
                            const ExpressionRecord* condition, int row) {
  if (!condition) return false;
  if (condition->kind == ExpressionKind::kComparison) {
    return EvaluateConditionLeaf(source, descriptor, *condition, row);
  }
  const auto holds = [&](const ExpressionPtr& operand) {
    return EvaluateFilterCriteria(source, descriptor, operand.get(), row);
  };
  switch (condition->logical) {
    case LogicalOperator::kAnd:
      return holds(condition->left) && holds(condition->right);
    case LogicalOperator::kOr:
      return holds(condition->left) || holds(condition->right);
    case LogicalOperator::kNot:
      return !holds(condition->left);
    case LogicalOperator::kUnknown:
      break;
  }
  return false;
}

const SolverNameAlternative* SelectAlternative(const AttributeSource& source,
                                               const KdDescriptor_t& descriptor,
                                               std::span<const SolverNameAlternative> alternatives,
                                               int row) {
  const auto holds = [&](const KdExpression_t& condition) {
    return EvaluateFilterCriteria(source, descriptor, condition.getRecord(), row);
  };
  for (const SolverNameAlternative& alternative : alternatives) {
    // Order matters: an alternative without conditions holds for each entity, as all_of is true
    // for an empty list, so those after it are not reached.
    if (std::ranges::all_of(alternative.conditions, holds)) return &alternative;
  }
  return nullptr;
}

const std::string& ResolveAttributeNameByConditions(const EntityRead& entity,
                                                    const KdDescriptor_t& descriptor,
                                                    std::string_view name, int row) {
  // An invalid entity has nothing to read, so its conditions are not tried and the descriptor's
  // plain mapping of the name is used. An alternative that holds but has an empty skeyword leads
  // there too.
  const SolverNameAlternative* chosen =
      entity ? SelectAlternative(EntitySource(entity), descriptor,
                                 descriptor.getSolverNameAlternatives(name), row)
             : nullptr;
  return chosen && !chosen->skeyword.empty() ? chosen->skeyword
                                             : descriptor.getSKeywordOfSolverName(name);
}

bool CollectAttributeDimensions(const EntityRead& entity, const KdDescriptor_t& descriptor,
                                const KdDataFeature_t* feature, std::vector<FeatureDimension>& out,
                                int ikeyword, int row) {
  if (!feature) return false;
  // For an invalid entity each condition is false, which leaves Select without a branch that
  // holds.
  const auto holds = [&](const KdExpression_t& condition) {
    return entity &&
           EvaluateFilterCriteria(EntitySource(entity), descriptor, condition.getRecord(), row);
  };
  // These two types are told by their tag and converted without a test; the feature kinds after
  // them are told by whether As gives a pointer.
  if (feature->type == FeatureType::kScalar || feature->type == FeatureType::kTriple) {
    Append(feature->As<KdDataDimensionFeature_t>()->dimension, out);
  } else if (const auto* scalar = feature->As<KdDataCondScalarFeature_t>()) {
    Append(scalar->branches.Select(holds).dimension, out);
  } else if (const auto* function = feature->As<KdDataUncondFunctionFeature_t>()) {
    AppendAxes(function->attributes, function->settings, ikeyword, out);
  } else if (const auto* branching = feature->As<KdDataCondFunctionFeature_t>()) {
    AppendAxes(branching->attributes, branching->branches.Select(holds), ikeyword, out);
  }
  // True even when nothing was appended, so callers must look at `out` to learn whether there is a
  // dimension.
  return true;
}

}  // namespace quarion::sdi
