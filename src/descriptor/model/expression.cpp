/*
 * Builds conditions as trees of shared records, then walks them to collect attributes or print
 * them. A comparison reads its right-hand text according to the value type of its attribute; a
 * logical node links the records of its operands. Records name attributes by ikeyword alone, so
 * printing needs a descriptor to turn them back into text.
 */
#include "descriptor/model/expression.hpp"

#include <ostream>

#include "descriptor/model/descriptor.hpp"
#include "runtime/messages/kernel_messages.hpp"
#include "runtime/text/error.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

constexpr int kObjectComparisonMessage = 47;

/// Fills in the right-hand side of a comparison of a BOOL, INT, UINT or FLOAT attribute.
void ReadNumericOperand(const IDescriptor& descriptor, ValueType type, std::string_view text,
                        ExpressionRecord& record) {
  // Attributes are looked up first, so a name that is also an attribute's wins over its reading as
  // a constant.
  if (const Attribute* other = descriptor.findAttribute(text)) {
    // Only strings and objects are refused; an INT attribute may be compared with a FLOAT one.
    if (other->value_type == ValueType::kString || other->value_type == ValueType::kObject) {
      throw QE_Error_t("%s is different type", text);
    }
    record.right_attribute = other->ikeyword;
    return;
  }

  // Rewritten as digits, the words pass the numeric test below. A FLOAT attribute does not accept
  // them and ends in the exception.
  if (type != ValueType::kFloat && (text == "TRUE" || text == "FALSE")) {
    text = text == "TRUE" ? "1" : "0";
  }
  if (!kdIsNumericString(text)) throw QE_Error_t("%s not found in attrib block", text);

  if (type == ValueType::kFloat) {
    record.operand = OperandKind::kFloat;
    record.float_value = LeadingReal(text);
  } else if (type == ValueType::kUInt) {
    record.operand = OperandKind::kUInt;
    record.uint_value = static_cast<unsigned>(ReadLeadingInteger(text).value);
  } else {
    // BOOL shares this branch with INT, so a comparison with TRUE is stored as the integer 1.
    record.operand = OperandKind::kInt;
    // Descriptor files in use rely on a leading zero meaning octal.
    record.int_value = ClampToInt(ReadLeadingInteger(text, /*base=*/0).value);
  }
}

ExpressionPtr MakeComparison(const IDescriptor& descriptor, int ikeyword,
                             std::string_view operator_text, std::string_view value_text) {
  auto record = std::make_shared<ExpressionRecord>();
  record->attribute = ikeyword;
  record->comparison = kdComparisonOperatorCode(operator_text);

  switch (const ValueType type = descriptor.getValueType(ikeyword)) {
    case ValueType::kNone:
      throw QE_Error_t("KdAttributeExpression_t::setValue -> wrong value type");
    case ValueType::kString:
      record->operand = OperandKind::kText;
      // The text is kept as it stands and is never looked up as an attribute name.
      record->text_value = value_text;
      break;
    case ValueType::kObject:
      // An object can be tested only for being absent or present, so "NONE" is the one value it
      // accepts.
      if (value_text != "NONE") {
        throw QE_Error_t(KernelMessage(MessageSection::kKernel, kObjectComparisonMessage,
                                       descriptor.getSKeyword(ikeyword)));
      }
      record->operand = OperandKind::kNoObject;
      break;
    default:
      ReadNumericOperand(descriptor, type, value_text, *record);
  }
  return record;
}

// A null `right` marks the one-operand form, which DisplayLogical relies on.
ExpressionPtr MakeLogical(ExpressionPtr left, LogicalOperator logical, ExpressionPtr right) {
  auto record = std::make_shared<ExpressionRecord>();
  record->kind = ExpressionKind::kLogical;
  record->logical = logical;
  record->left = std::move(left);
  record->right = std::move(right);
  return record;
}

void DisplayComparison(std::ostream& out, const IDescriptor& descriptor,
                       const ExpressionRecord& record) {
  // The type is checked again because the caller chooses the descriptor to print with, which need
  // not be the one the condition was built from.
  if (descriptor.getValueType(record.attribute) == ValueType::kNone) {
    throw QE_Error_t("KdAttributeExpression_t::display -> wrong value type");
  }
  out << descriptor.getSKeyword(record.attribute) << kdComparisonOperatorName(record.comparison);
  switch (record.operand) {
    case OperandKind::kAttribute:
      out << descriptor.getSKeyword(record.right_attribute);
      break;
    case OperandKind::kInt:
      out << record.int_value;
      break;
    case OperandKind::kUInt:
      out << record.uint_value;
      break;
    case OperandKind::kFloat:
      out << record.float_value;
      break;
    case OperandKind::kText:
      out << record.text_value;
      break;
    case OperandKind::kNoObject:
      out << "NONE";
      break;
  }
}

void DisplayLogical(std::ostream& out, const IDescriptor& descriptor,
                    const ExpressionRecord& record) {
  const auto parenthesised = [&](const ExpressionPtr& operand) {
    // Operands recurse through KdExpression_t::display, so nesting adds brackets at each level, as
    // in `((A==1) && (B!=0)) || (C==2)`. An operand without a record throws after the opening
    // bracket has been written.
    KdExpression_t(operand).display(out << '(', descriptor) << ')';
  };
  if (record.logical == LogicalOperator::kNot && !record.right) {
    out << '!';
    parenthesised(record.left);
    return;
  }
  parenthesised(record.left);
  out << ' ' << kdLogicalOperatorName(record.logical) << ' ';
  parenthesised(record.right);
}

}  // namespace

void KdExpression_t::collectAttributes(std::set<int>& ikeywords) const {
  // This also ends the recursion at the missing right operand of a "!".
  if (!record_) return;
  if (record_->kind == ExpressionKind::kLogical) {
    KdExpression_t(record_->left).collectAttributes(ikeywords);
    KdExpression_t(record_->right).collectAttributes(ikeywords);
    return;
  }
  ikeywords.insert(record_->attribute);
  // Positive only when the right-hand side is an attribute and not a constant.
  if (record_->right_attribute > 0) ikeywords.insert(record_->right_attribute);
}

std::ostream& KdExpression_t::display(std::ostream& out, const IDescriptor& descriptor) const {
  if (record_ && record_->kind == ExpressionKind::kComparison) {
    DisplayComparison(out, descriptor, *record_);
  } else if (record_ && record_->kind == ExpressionKind::kLogical) {
    DisplayLogical(out, descriptor, *record_);
  } else {
    // A default-made condition has no record and ends here, so callers must test for one before
    // printing.
    throw QE_Error_t("KdExpression_t::display -> wrong expression type");
  }
  return out;
}

KdAttributeExpression_t::KdAttributeExpression_t(const IDescriptor& descriptor, int ikeyword,
                                                 std::string_view operator_text,
                                                 std::string_view value_text)
    : KdExpression_t(MakeComparison(descriptor, ikeyword, operator_text, value_text)) {}

// The operands' records are shared, not cloned, so the new condition stays valid after `left` and
// `right` are gone.
KdLogicalExpression_t::KdLogicalExpression_t(const KdExpression_t& left, LogicalOperator logical,
                                             const KdExpression_t& right)
    : KdExpression_t(MakeLogical(left.shareRecord(), logical, right.shareRecord())) {}

KdLogicalExpression_t::KdLogicalExpression_t(LogicalOperator logical, const KdExpression_t& operand)
    : KdExpression_t(MakeLogical(operand.shareRecord(), logical, nullptr)) {}

}  // namespace quarion
