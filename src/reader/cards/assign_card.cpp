/*
 * Runs one ASSIGN card on the instance being read. ExecuteAssignCard passes over export cards and
 * targets without a model factory, and hands the rest to a short-lived AssignCard. That either
 * copies a value from another entity or computes one from the card's attributes and constants, as
 * text for a string destination and as a double for the others. Only an entity that is not found
 * makes the result false.
 */
#include "reader/cards/assign_card.hpp"

#include <optional>
#include <string>

#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "reader/parameters/attribute_expression.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// Copies a scalar between instances, under a new name. One that the source lacks is zero.
void CopyAttributeValue(NOXPreObject& destination, std::string_view destination_name,
                        const NOXPreObject& source, std::string_view source_name) {
  // The source's own descriptor gives the type of the value. A name it does not know, an array or
  // an object reference copies nothing and leaves the destination untouched.
  const IDescriptor* descriptor = GetDescriptorOfKeyword(source.GetKernelFullType());
  const Attribute* attribute = descriptor ? descriptor->findAttribute(source_name) : nullptr;
  if (!attribute || attribute->is_array() || attribute->value_type == ValueType::kObject) return;
  if (attribute->value_type == ValueType::kBool) {
    // A flag may be held as a bool or as an int, so both are asked; an int counts as set only
    // above 0.
    destination.AddBoolValue(destination_name,
                             source.GetBoolValue(source_name) || source.GetIntValue(source_name) > 0);
    return;
  }
  // The value type is known only at run time, so the visitor picks the T with which the value is
  // read and added.
  VisitTableType(TableTypeOf(*descriptor, attribute->ikeyword), [&]<typename T>() {
    destination.Add<T>(destination_name, source.Get<T>(source_name));
  });
}

/// One ASSIGN card at one row of one instance.
class AssignCard {
 public:
  AssignCard(const Assignment& card, CardTarget& target, int row)
      : card_(card),
        target_(target),
        instance_(target.instance()),
        destination_(target[card.target]),
        row_(row) {}

  bool Execute(NOXIReadContext& context, const ISyntaxInfos& syntax) {
    if (card_.operation == AssignOperation::kEntityValue ||
        card_.operation == AssignOperation::kLiteralEntityValue) {
      const NOXPreObject* entity = FindEntity();
      if (entity && destination_.kind == AttributeKind::kValue) {
        CopyAttributeValue(instance_, destination_.skeyword, *entity, card_.name);
      }
      // Finding the entity is what counts: the card succeeds even when the destination is not a
      // single value and nothing was copied.
      return entity != nullptr;
    }
    if (destination_.value_type == ValueType::kString) {
      target_.PutText(destination_, row_, ComputeText());
    } else if (const std::optional<double> value = ComputeNumber(context, syntax)) {
      // Without a value, as after a division by zero, the destination stays as it was and the card
      // still counts as done.
      StoreNumber(*value);
    }
    return true;
  }

 private:
  // A scalar is read without a row even when the card runs in one, so a row's value can be
  // combined with a scalar of the same instance.
  int RowOf(const Attribute& attribute) const { return attribute.is_array() ? row_ : kNoRow; }

  // Outside any row, an array attribute is looked up among the scalars too. Callers take a
  // negative position to mean that the instance has no such value in that table.
  int PositionOf(const Attribute& attribute, TableType table) const {
    const TableKind kind = RowOf(attribute) < 0 ? TableKind::kScalar : TableKind::kArray;
    return instance_.GetIndex(kind, table, attribute.skeyword);
  }

  double NumberOf(int ikeyword, double constant) const {
    // Attribute indexes start at 1; anything lower means that the card gives a constant in place
    // of an attribute.
    if (ikeyword < 1) return constant;
    const Attribute& attribute = target_[ikeyword];
    if (attribute.value_type != ValueType::kBool) {
      return instance_.GetFloatByIKeyword(target_.descriptor(), ikeyword, RowOf(attribute));
    }
    // A flag is sought in the bool table, then in the int table, and only when neither holds it
    // does the descriptor's default apply.
    if (const int position = PositionOf(attribute, TableType::kBool); position >= 0) {
      return instance_.GetElement<bool>(position, RowOf(attribute));
    }
    if (const int position = PositionOf(attribute, TableType::kInt); position >= 0) {
      return instance_.GetElement<int>(position, RowOf(attribute));
    }
    return target_.descriptor().getBoolDefaultValue(ikeyword);
  }

  std::string TextOf(int ikeyword, std::string_view literal) const {
    if (ikeyword < 1) return std::string(literal);
    const Attribute& attribute = target_[ikeyword];
    const TableType table = TableTypeOf(target_.descriptor(), ikeyword);
    std::string text;
    // Only a string attribute starts from its default; for other types the text is empty before
    // the value is fetched.
    if (table == TableType::kString) text = target_.descriptor().getStringDefaultValue(ikeyword);
    GetAttributeValueAsText(instance_, PositionOf(attribute, table), text, table, RowOf(attribute));
    return text;
  }

  // Both operands fall back on the same literal, so it stands in for whichever attribute the card
  // leaves out. Combining an attribute that holds "AB" with the literal "_1" gives "AB_1".
  std::string FirstText() const { return TextOf(card_.first_attribute, card_.literal); }
  std::string SecondText() const { return TextOf(card_.second_attribute, card_.literal); }

  std::string ComputeText() const {
    switch (card_.operation) {
      case AssignOperation::kCombine: return FirstText() + SecondText();
      case AssignOperation::kErase: {
        std::string text = FirstText();
        const std::string part = SecondText();
        // Only the first occurrence goes: "A_B_B" without "_B" is "A_B". An empty part is found at
        // 0 and erases nothing.
        if (const std::size_t at = text.find(part); at != std::string::npos) {
          text.erase(at, part.size());
        }
        return text;
      }
      case AssignOperation::kAttribute:
      case AssignOperation::kPush: return TextOf(card_.source, card_.text);
      // The card's text may be the name of an attribute. When the descriptor gives it an index
      // below 1, the text itself is the value.
      default: return TextOf(target_.descriptor().getIKeyword(card_.text), card_.text);
    }
  }

  /// Nothing for a division by zero.
  std::optional<double> ComputeNumber(NOXIReadContext& context, const ISyntaxInfos& syntax) const {
    // Operands are read through lambdas, so an operation that does not use them never looks them
    // up.
    const auto first = [this] { return NumberOf(card_.first_attribute, card_.first_number); };
    const auto second = [this] { return NumberOf(card_.second_attribute, card_.second_number); };
    switch (card_.operation) {
      case AssignOperation::kAdd: return first() + second();
      case AssignOperation::kSubtract: return first() - second();
      case AssignOperation::kMultiply: return first() * second();
      case AssignOperation::kDivide:
        return second() == 0 ? std::nullopt : std::optional(first() / second());
      case AssignOperation::kAttribute: return NumberOf(card_.source, 0);
      // The answer becomes 1 or 0, as for the display status below.
      case AssignOperation::kFind: return Contains(FirstText(), SecondText());
      case AssignOperation::kFreeCardCount: return context.CountDataLines(syntax);
      case AssignOperation::kDisplayStatus: {
        const Attribute& source = target_[card_.source];
        const TableKind kind = source.is_array() ? TableKind::kArray : TableKind::kScalar;
        // Tells whether the instance holds the attribute in a table of any type, whatever its
        // value.
        return instance_.FindValueType(kind, source.skeyword) != TableType::kNone;
      }
      case AssignOperation::kExpression: return EvaluateExpression(context);
      default: return 0;  // The other operations are the writer's.
    }
  }

  double EvaluateExpression(NOXIReadContext& context) const {
    if (card_.text.empty() || card_.text.front() == '[') return 0;
    // Most are plain constants, which need no parser.
    if (const LeadingNumber<std::int64_t> constant = ReadLeadingInteger(card_.text);
        constant.length == card_.text.size()) {
      // The integer must span the whole text: "12" is returned here, while in "12+3" it covers two
      // of four characters and the text goes to the evaluator.
      return static_cast<double>(constant.value);
    }
    // An expression that yields no value counts as 0, so the destination is still written.
    return context.attribute_handler()
        .EvaluateExpression(card_.text, instance_, target_.descriptor(), row_)
        .value_or(0);
  }

  void StoreNumber(double value) {
    const bool in_row = row_ >= 0;
    // Within a row, a static array takes no number from a card unless its value type is object.
    if (in_row && destination_.kind == AttributeKind::kStaticArray &&
        destination_.value_type != ValueType::kObject) {
      return;
    }
    target_.PutFlag(destination_, row_, value);
    // A new size stored in a row is followed at once by the growth of the arrays it measures.
    if (in_row && destination_.kind == AttributeKind::kSize) EnsureArraySizes(TruncateToInt(value));
  }

  /// Gives the arrays whose length the destination is room for `size` elements.
  void EnsureArraySizes(int size) {
    for (const int user : destination_.users) {
      // The users of an attribute need not be arrays sized by it, so each is checked against its
      // own size attribute.
      if (target_.descriptor().getSizeIKeyword(user) != destination_.ikeyword) continue;
      const Attribute& array = target_[user];
      // An array already held in the bool table has to grow there, as flags.
      target_.GrowArray(array, size, /*as_flags=*/instance_.ArrayIndexOf<bool>(array.skeyword) >= 0);
    }
  }

  const NOXPreObject* FindEntity() const {
    // The factory is not tested here, because ExecuteAssignCard has returned already when there is
    // none.
    const KdModelFactory_t& model = *target_.factory();
    if (card_.operation == AssignOperation::kLiteralEntityValue) {
      // A literal without a slash is no full type, so it finds nothing and the card reports a
      // missing entity.
      return Contains(card_.literal, "/") ? model.FindPreObjectByFullType(card_.literal) : nullptr;
    }
    const Attribute& source = target_[card_.source];
    const ObjectRef& reference =
        instance_.GetElement<ObjectRef>(PositionOf(source, TableType::kObject), RowOf(source));
    int type = kdTypeCode(reference.type());
    if (type == type_code::kMultiObject) {
      // A reference that may point to several kinds of entity has its kind in a companion
      // attribute: for "target_id" that is "target_id_type", whose keyword is turned into a type
      // code.
      type = GetEntityTypeFromKeyword(instance_.Get<std::string>(source.skeyword + "_type"));
    }
    return model.FindPreObjectById(type, reference.id());
  }

  // References into the caller's objects, valid for the one call. `instance_` and `destination_`
  // are taken from `target_`, which is declared before them and so is bound first.
  const Assignment& card_;
  CardTarget& target_;
  NOXPreObject& instance_;
  const Attribute& destination_;
  int row_;
};

}  // namespace

bool ExecuteAssignCard(const Assignment& assignment, CardTarget& target, int row,
                       NOXIReadContext& context, const ISyntaxInfos& syntax) {
  // A card passed over returns true, so that it is not mistaken for one whose entity is missing.
  if (assignment.direction == AssignDirection::kExport || !target.factory()) return true;
  return AssignCard(assignment, target, row).Execute(context, syntax);
}

}  // namespace quarion
