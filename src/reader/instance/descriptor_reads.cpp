// What an instance answers with the help of its descriptor: conditions and values by ikeyword.

#include <variant>

#include "descriptor/model/descriptor.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion {
namespace {

/// Reads attributes by their descriptor entries at one row, which counts only for arrays.
class AttributeReader {
 public:
  // Keeps references only, so the instance and the descriptor must outlive the reader.
  AttributeReader(const NOXPreObject& instance, const KdDescriptor_t& descriptor, int row)
      : instance_(instance), descriptor_(descriptor), row_(row) {}

  /// The value in the table of `T`; none when the instance does not hold the attribute there, nor
  /// for an element that holds the unset marker, which stands for a blank cell as a missing
  /// scalar stands for a blank field.
  template <typename T, typename Result = T>
  std::optional<Result> Stored(const Attribute& attribute) const {
    // A row of -1 means a scalar read. The caller's row is dropped for a scalar attribute, and an
    // array attribute read with a negative row is looked up among the scalars too.
    const int row = attribute.is_array() ? row_ : -1;
    const int position = row < 0 ? instance_.IndexOf<T>(attribute.skeyword)
                                 : instance_.ArrayIndexOf<T>(attribute.skeyword);
    if (position < 0) return std::nullopt;
    const T& element = instance_.GetElement<T>(position, row);
    if (row >= 0 && IsUnsetElement(element)) return std::nullopt;
    return Result(element);
  }

  /// The value of a bool or a number, else its default. A double holds any of them exactly.
  double Number(const Attribute& attribute) const {
    // The test is for presence, not for value: a stored 0 is returned as 0 and does not give way
    // to the default.
    if (const std::optional<double> value = StoredNumber(attribute)) return *value;
    const DefaultValue* fallback = descriptor_.findDefaultValue(attribute.ikeyword);
    if (!fallback) return 0;
    return std::visit(
        []<typename T>(const T& value) -> double {
          // A bool counts as arithmetic here, so a default of true becomes 1, while a text default
          // becomes 0.
          if constexpr (std::is_arithmetic_v<T>) return value;
          return 0;
        },
        *fallback);
  }

  // The view copies no characters: it points at the stored text or at the descriptor's default, so
  // use it only while both stay unchanged.
  std::string_view Text(const Attribute& attribute) const {
    if (const auto text = Stored<std::string, std::string_view>(attribute)) return *text;
    // `std::get_if` takes a null pointer and returns null, so an attribute without a default needs
    // no check of its own; it ends as an empty view, like a default that is not text.
    const auto* fallback =
        std::get_if<std::string>(descriptor_.findDefaultValue(attribute.ikeyword));
    return fallback ? *fallback : std::string_view();
  }

 private:
  std::optional<double> StoredNumber(const Attribute& attribute) const {
    // The descriptor's type picks the table to search. Text and object attributes give none, which
    // sends `Number` on to the default.
    switch (attribute.value_type) {
      case ValueType::kBool:
        // The bool table goes first. When it has no value the integers decide by sign: a cell of 2
        // gives 1, and cells of 0 or -1 give 0.
        if (const auto flag = Stored<bool>(attribute)) return *flag;
        // The card reader keeps the cells of a bool attribute as integers.
        if (const auto number = Stored<int>(attribute)) return *number > 0;
        return std::nullopt;
      case ValueType::kInt:
        return Stored<int, double>(attribute);
      case ValueType::kUInt:
        return Stored<uint32_t, double>(attribute);
      case ValueType::kFloat:
        return Stored<double>(attribute);
      default:
        return std::nullopt;
    }
  }

  const NOXPreObject& instance_;
  const KdDescriptor_t& descriptor_;
  int row_;
};

// An operand of any other kind counts as 0.
double ConstantOf(const ExpressionRecord& comparison) {
  switch (comparison.operand) {
    case OperandKind::kInt:
      return comparison.int_value;
    case OperandKind::kUInt:
      return comparison.uint_value;
    case OperandKind::kFloat:
      return comparison.float_value;
    default:
      return 0;
  }
}

struct ConditionEvaluator {
  // A missing node is false, so kAnd without a right side is false and kOr without one equals its
  // left side.
  bool Holds(const ExpressionRecord* node) const {
    if (!node) return false;
    // `IsUndecided` must run first: it records the ikeywords, and a comparison it cannot decide
    // counts as true without being read. Under kNot that becomes false.
    if (node->kind == ExpressionKind::kComparison) return IsUndecided(*node) || Compares(*node);
    if (node->kind != ExpressionKind::kLogical) return false;
    const bool left = Holds(node->left.get());
    switch (node->logical) {
      case LogicalOperator::kAnd:
        return left && Holds(node->right.get());
      case LogicalOperator::kOr:
        // A true left side skips the right one, so ikeywords found only there do not reach
        // `referenced`. kAnd does the same after a false left side.
        return left || Holds(node->right.get());
      case LogicalOperator::kNot:
        return !left;
      default:
        return left;
    }
  }

  bool IsUndecided(const ExpressionRecord& comparison) const {
    // Without `known` every comparison is decided, and `referenced` stays untouched even if given.
    if (!known) return false;
    const bool has_right_attribute = comparison.right_attribute > 0;
    if (referenced) {
      referenced->insert(comparison.attribute);
      if (has_right_attribute) referenced->insert(comparison.right_attribute);
    }
    // With `known` holding only 12, comparing 12 with a constant is decided; comparing 12 with
    // attribute 15 is not, and would not be if 15 were known as well.
    return has_right_attribute || !known->contains(comparison.attribute);
  }

  bool Compares(const ExpressionRecord& comparison) const {
    const Attribute* left = descriptor.findAttribute(comparison.attribute);
    if (!left) return false;
    // A right ikeyword that the descriptor lacks leaves null here, so the comparison falls back to
    // the record's constant.
    const Attribute* right = comparison.right_attribute > 0
                                 ? descriptor.findAttribute(comparison.right_attribute)
                                 : nullptr;
    switch (left->value_type) {
      case ValueType::kString:
        return Compare<std::string_view>(reader.Text(*left), comparison.comparison,
                                         right ? reader.Text(*right) : comparison.text_value);
      case ValueType::kObject: {
        const ObjectRef reference = reader.Stored<ObjectRef>(*left).value_or(ObjectRef());
        // An object is only tested against 0, whatever the right side says. A named reference
        // counts as 1 even if its id is 0; a missing one compares as a default `ObjectRef`.
        return Compare(reference.name().empty() ? reference.id() : 1u, comparison.comparison, 0u);
      }
      default:
        return Compare(reader.Number(*left), comparison.comparison,
                       right ? reader.Number(*right) : ConstantOf(comparison));
    }
  }

  const KdDescriptor_t& descriptor;
  // The evaluator is filled by position in braces, so the order of these fields must match the
  // calls below.
  AttributeReader reader;
  const std::set<int>* known = nullptr;
  std::set<int>* referenced = nullptr;
};

}  // namespace

bool NOXPreObject::EvaluateCondition(const KdExpression_t& condition,
                                     const KdDescriptor_t& descriptor, int row,
                                     const std::set<int>* known, std::set<int>* referenced) const {
  return ConditionEvaluator{descriptor, {*this, descriptor, row}, known, referenced}.Holds(
      condition.getRecord());
}

bool NOXPreObject::EvaluateConditionRecord(const ExpressionRecord& condition,
                                           const KdDescriptor_t& descriptor, int row) const {
  return ConditionEvaluator{descriptor, {*this, descriptor, row}}.Holds(&condition);
}

void NOXPreObject::GetValueByIKeyword(const KdDescriptor_t& descriptor, int ikeyword, int row,
                                      double& number, std::string& text) const {
  const Attribute* attribute = descriptor.findAttribute(ikeyword);
  // Both outputs keep what the caller put in them for an unknown ikeyword or a bool.
  if (!attribute || attribute->value_type == ValueType::kBool) return;
  const AttributeReader reader(*this, descriptor, row);
  if (attribute->value_type == ValueType::kString) {
    // Only the stored text counts here: unlike `Text`, this gives an empty string rather than the
    // descriptor's default.
    text = reader.Stored<std::string>(*attribute).value_or("");
  } else if (attribute->value_type == ValueType::kObject) {
    const std::optional<ObjectRef> reference = reader.Stored<ObjectRef>(*attribute);
    // A missing object sets the number to 0 but leaves `text` as it was.
    number = reference ? reference->id() : 0;
    if (reference) text = reference->name();
  } else {
    number = reader.Number(*attribute);
  }
}

double NOXPreObject::GetFloatByIKeyword(const KdDescriptor_t& descriptor, int ikeyword,
                                        int row) const {
  // This start value is the answer wherever no number is written: for an unknown ikeyword, a bool
  // or a text.
  double number = 0;
  std::string text;
  GetValueByIKeyword(descriptor, ikeyword, row, number, text);
  return number;
}

// The tables are left to grow: a descriptor lists the attributes of every option of its keyword,
// often ten times what one instance holds.
void NOXPreObject::ReserveFromDescriptor(const KdDescriptor_t& descriptor) {
  // Kinds are shared and never change, so the instance switches to another kind with the same
  // keywords, and other instances keep theirs. Only the low 16 bits of the id pool are kept.
  kind_ = kind_->WithDescriptor(descriptor.getCode(), descriptor.getConfigType(),
                                static_cast<uint16_t>(descriptor.getIdPool()));
}

void NOXPreObject::ReadTypeAttribute(const KdDescriptor_t& descriptor) {
  const IKeywordSet& ikeywords = descriptor.getDefinition(kCommonDomain, "_TQTYPE");
  if (ikeywords.empty() || descriptor.getValueType(*ikeywords.begin()) != ValueType::kUInt) return;
  if (const uint32_t* value = FindValue<uint32_t>(descriptor.getSKeyword(*ikeywords.begin()))) {
    // A 0 is written only where extras already exist, replacing the value there; an instance
    // without extras is left as it is.
    if (*value != 0 || extras_.IfPresent()) extras_.Edit().type_attribute_value = *value;
  }
}

}  // namespace quarion
