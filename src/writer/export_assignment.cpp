/*
 * Changes the keyword instance being written, as an ASSIGN card for export asks, so that later
 * reads of the instance see the new value. `ApplyAssignCard` filters the card, and a short-lived
 * `AssignCard` then picks a path by operation: copy of an attribute, a value taken from the model,
 * a push onto an array, or a single computed text or number. Copy and push store element by
 * element through the same two store methods as the computed values. Expressions go back through a
 * callback to `Evaluate`, which keeps its evaluator from card to card.
 */
#include "writer/export_assignment.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "reader/instance/attribute_functions.hpp"
#include "reader/parameters/attribute_expression.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using Operation = AssignOperation;

/// One ASSIGN card at one row of one keyword.
class AssignCard {
 public:
  // Holds references to the card and the keyword, so it must not outlive the call that makes it.
  AssignCard(const Assignment& card, const WrittenKeyword& keyword, int row)
      : card_(card),
        keyword_(keyword),
        instance_(keyword.instance()),
        descriptor_(keyword.descriptor()),
        target_(keyword[card.target]),
        row_(row) {}

  /// `evaluate` gives the value of the card's text as an expression.
  void Apply(const auto& evaluate) {
    // These operations store their results themselves, since they may resize arrays or set several
    // elements; the others give one value, stored below.
    switch (card_.operation) {
      case Operation::kAttribute:
        return CopyAttribute();
      case Operation::kEntityValue:
      case Operation::kLiteralEntityValue:
        return CopyEntityValue();
      case Operation::kPush:
        return Push();
      default:
        break;
    }
    // The type of the target decides here, not the operation: a string target takes text and never
    // calls `evaluate`.
    if (target_.value_type == ValueType::kString) return StoreText(ComputeText(), TargetRow());
    const std::optional<double> value =
        card_.operation == Operation::kExpression ? evaluate() : ComputeNumber();
    // Without a value, as after a division by zero, the target keeps what it held.
    if (value) StoreNumber(*value, TargetRow());
  }

 private:
  // A scalar target ignores the row, so when a card is applied row by row the last value stored
  // stays.
  int TargetRow() const { return target_.is_array() ? row_ : kNoRow; }

  void StoreNumber(double value, int row, std::string_view name = {}) {
    SetAttributeFromDouble(instance_, descriptor_, target_.ikeyword, value, name, row);
  }

  void StoreText(std::string_view text, int row) {
    SetStringAttribute(instance_, descriptor_, target_.ikeyword, text, row);
  }

  // An attribute number below 1 means that the card names no attribute; the constant is then the
  // operand.
  double NumberOf(int ikeyword, double constant = 0) const {
    return ikeyword < 1 ? constant : AsNumber(keyword_.ValueOrDefault(keyword_[ikeyword], row_));
  }

  // Strings are taken as they are; other values are formatted by the type of their table. A scalar
  // must be read without a row, whatever row the card is at.
  std::string TextAt(const Attribute& attribute, int row) const {
    const StoredValue value = keyword_.ValueOrDefault(attribute, row);
    if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
    std::string text;
    GetAttributeValueAsText(instance_, keyword_.PositionOf(attribute, row), text,
                            TableTypeOf(descriptor_, attribute.ikeyword),
                            attribute.is_array() ? row : kNoRow);
    return text;
  }

  std::string TextOf(int ikeyword, const std::string& literal) const {
    return ikeyword < 1 ? literal : TextAt(keyword_[ikeyword], row_);
  }
  // Both operands fall back on the same literal, which lets a card combine one attribute with one
  // literal.
  std::string FirstText() const { return TextOf(card_.first_attribute, card_.literal); }
  std::string SecondText() const { return TextOf(card_.second_attribute, card_.literal); }

  std::string ComputeText() const {
    if (card_.operation == Operation::kCombine) return FirstText() + SecondText();
    if (card_.operation != Operation::kErase) {
      // The text is tried as the name of an attribute first; it is stored literally when the
      // descriptor's number for it is below 1.
      return TextOf(descriptor_.getIKeyword(card_.text), card_.text);
    }
    std::string text = FirstText();
    const std::string part = SecondText();
    // Only the first occurrence goes: "A_B_C" without "_" becomes "AB_C". An empty part is found
    // at 0 and erases nothing.
    const std::size_t at = text.find(part);
    return at == std::string::npos ? text : text.erase(at, part.size());
  }

  /// Nothing for a division by zero.
  std::optional<double> ComputeNumber() const {
    WriterModel* const model = keyword_.model();
    // Operands are read on demand, so operations that do not use them never look the attributes
    // up.
    const auto first = [this] { return NumberOf(card_.first_attribute, card_.first_number); };
    const auto second = [this] { return NumberOf(card_.second_attribute, card_.second_number); };
    switch (card_.operation) {
      case Operation::kAdd:
        return first() + second();
      case Operation::kSubtract:
        return first() - second();
      case Operation::kMultiply:
        return first() * second();
      case Operation::kDivide:
        return second() == 0 ? std::nullopt : std::optional(first() / second());
      case Operation::kFind:
        return Contains(FirstText(), SecondText());
      case Operation::kDisplayStatus:
        return keyword_.Holds(keyword_[card_.source]);
      case Operation::kNextAvailableId:
        return model ? model->GetNextFreeId() : 0;
      case Operation::kFormatType:
        return model ? model->GetFormatType() : 0;
      case Operation::kLookupValue: {
        // The key is cut to a whole number, 7.9 to 7; a card without a source looks up key 0.
        const std::uint32_t key = TruncateToUnsigned(NumberOf(card_.source));
        return model ? model->LookUp(card_.first_integer, card_.second_integer, key) : 0;
      }
      default:
        return 0;
    }
  }

  void CopyValue(const Attribute& source, int from, int to) {
    if (target_.value_type == ValueType::kString) return StoreText(TextAt(source, from), to);
    const StoredValue value = keyword_.ValueOrDefault(source, from);
    const auto* reference = std::get_if<const ObjectRef*>(&value);
    // A reference hands over its name along with its number, which alone would lose it. The
    // temporary string lives until the call returns.
    StoreNumber(AsNumber(value), to, reference ? std::string((*reference)->name()) : "");
  }

  int StoredLength(const Attribute& array) const {
    const TableType type = instance_.FindValueType(TableKind::kArray, array.skeyword);
    return instance_.GetArraySize(type,
                                  instance_.GetIndex(TableKind::kArray, type, array.skeyword));
  }

  /// Gives a dynamic target that length, and its size attribute and the other arrays with it.
  void ResizeTarget(int length) {
    // A static array cannot change its length, so its declared element count replaces the one
    // asked for.
    if (target_.kind == AttributeKind::kStaticArray) length = keyword_.ElementCount(target_);
    EnsureArrayAttribute(instance_, descriptor_, target_.ikeyword, length, false);
    instance_.ResizeArray(TableTypeOf(descriptor_, target_.ikeyword), target_.skeyword, length);
    // The size attribute has to follow, or readers of the array would still go by the old count.
    if (const int size = descriptor_.getSizeIKeyword(target_.ikeyword); size > 0) {
      SetAttributeFromDouble(instance_, descriptor_, size, length, {}, kNoRow);
    }
  }

  void CopyAttribute() {
    const Attribute& source = keyword_[card_.source];
    const int length = source.is_array() ? StoredLength(source) : 1;
    if (length == 0) return;
    if (card_.row_attribute < 1) {
      // Without a row attribute only a scalar target is set; a negative row reads the first
      // element.
      if (!target_.is_array()) CopyValue(source, std::max(row_, 0), kNoRow);
      return;
    }

    const int start = TruncateToInt(NumberOf(card_.row_attribute));
    const bool has_end = card_.column_attribute > 0;
    const int last = has_end ? TruncateToInt(NumberOf(card_.column_attribute)) : length - 1;
    // Rows count from 0 and the end is inclusive. With a length of 5, start 1 and end 3 pass, but
    // start 2 and end 2 do not: a given end must lie behind the start. Without an end, start 4 is
    // still valid. A refused range leaves the target alone.
    if (start < 0 || start >= length || last >= length || (has_end && last <= start)) return;
    if (!target_.is_array()) return CopyValue(source, start, kNoRow);
    ResizeTarget(last - start + 1);
    for (int element = start; element <= last; ++element) CopyValue(source, element, element);
  }

  void Push() {
    const Attribute& source = keyword_[card_.source];
    const int count = source.is_array() ? keyword_.Length(source.dimensions.front()) : 1;
    if (count == 0) return;
    // Read before `ResizeTarget`, which overwrites the size attribute. With 3 elements present and
    // 2 pushed, the new ones go to 3 and 4.
    const int current = keyword_.Count(descriptor_.getSizeIKeyword(target_.ikeyword));
    // Added in 64 bits, so that a sum too large for an int is clamped instead of overflowing.
    ResizeTarget(ClampToInt(std::int64_t{current} + count));
    for (int element = 0; element < count; ++element) CopyValue(source, element, current + element);
  }

  /// The value of a single whole number of the instance, else -1.
  int IndexOf(int ikeyword) const {
    const StoredValue value = keyword_.Value(keyword_[ikeyword], kNoRow);
    const bool is_whole =
        std::holds_alternative<int>(value) || std::holds_alternative<std::uint32_t>(value);
    return is_whole ? TruncateToInt(AsNumber(value)) : -1;
  }

  void CopyEntityValue() {
    WriterModel* const model = keyword_.model();
    // Without a model the target is left unchanged, not set to 0.
    if (!model) return;
    WriterModel::ValueRequest request = {.target = target_.skeyword, .value_name = card_.name};
    if (card_.operation == Operation::kLiteralEntityValue) {
      // The literal form names a type instead of a referring attribute, and leaves the reference,
      // row and column of the request at their defaults.
      request.type = model->GetTypeCode(card_.literal);
    } else {
      request.reference = keyword_[card_.source].skeyword;
      request.row = IndexOf(card_.row_attribute);
      request.column = IndexOf(card_.column_attribute);
    }
    model->CopyEntityValue(instance_, descriptor_, request);

    // The copied value may itself be a size, or belong to an array that has one; in both cases the
    // arrays governed by that size must keep up with it.
    const int size = target_.kind == AttributeKind::kSize
                         ? target_.ikeyword
                         : descriptor_.getSizeIKeyword(target_.ikeyword);
    if (size > 0) GrowArraysOfSize(instance_, descriptor_, size);
  }

  const Assignment& card_;
  const WrittenKeyword& keyword_;
  NOXPreObject& instance_;
  const KdDescriptor_t& descriptor_;
  const Attribute& target_;
  int row_;
};

}  // namespace

// Defined here and not in the header, which only declares the evaluator: `unique_ptr` needs the
// complete type to destroy it.
ExportAssignments::ExportAssignments() = default;
ExportAssignments::~ExportAssignments() = default;

void ExportAssignments::ApplyAssignCard(const Assignment& card, const WrittenKeyword& keyword,
                                        int row) {
  if (!keyword.scanner() || card.direction != AssignDirection::kExport) return;
  // The lambda puts off the evaluation until the card proves to need it.
  AssignCard(card, keyword, row).Apply([&] { return Evaluate(card.text, keyword, row); });
}

double ExportAssignments::Evaluate(std::string_view text, const WrittenKeyword& keyword, int row) {
  // A leading bracket marks text that only the model can evaluate.
  if (text.starts_with('[')) return keyword.model() ? keyword.model()->Evaluate(text) : 0;
  // A plain integer such as "12" is returned directly, without creating the evaluator.
  if (const std::optional<std::int64_t> constant = ParseInteger(text)) {
    return static_cast<double>(*constant);
  }
  if (!evaluator_) evaluator_ = std::make_unique<NOXPreObjectAttributeHandler_t>();
  // An expression that fails counts as 0, and that 0 is stored, unlike a division by zero in
  // `ComputeNumber`.
  return evaluator_->EvaluateExpression(text, keyword.instance(), keyword.descriptor(), row)
      .value_or(0);
}

}  // namespace quarion
