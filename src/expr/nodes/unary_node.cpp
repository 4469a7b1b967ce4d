/*
 * Evaluates, differentiates and simplifies expressions with a single operand. Negation, logical
 * not and transposition change the operand's value and hand it on, while increments and decrements
 * go through Step, which writes to a variable or to a subscripted part of one. Clones and
 * derivatives are built anew at the same token position.
 */
#include "expr/nodes/unary_node.hpp"

#include "expr/nodes/leaf_nodes.hpp"
#include "expr/parser/symbol_table.hpp"
#include "expr/parser/value_operations.hpp"

namespace quarion::ParserUtilties_NS {

using namespace MathParser_NS;
using enum NodeCode;

ValuePtr UnaryOperatorNode::DoEvaluate() const {
  // The order of the enumeration matters here: increments and decrements must not come before
  // kPreDecrement, and the other operators must.
  if (code_ >= kPreDecrement) return Step();
  ValuePtr value = operand_->EvaluateOperand();
  if (code_ == kNegate) {
    Negate(*value);
  } else if (code_ == kNot) {
    if (!value->IsScalar()) Fail("Scalar value expected");
    LogicalNot(*value);
  } else {
    value->Transpose();
    ThrowIfFunctionError();
  }
  return value;
}

/// An increment or a decrement.
ValuePtr UnaryOperatorNode::Step() const {
  const bool is_up = code_ == kPreIncrement || code_ == kPostIncrement;
  if (!operand_->IsAssignable()) {
    Fail(is_up ? "Illegal use of increment operator" : "Illegal use of decrement operator");
  }
  const NodeValue target = operand_->EvaluateAsReference();
  // A reference without a value stands for the whole variable, which has to be evaluated
  // separately. Otherwise the reference already carries the element's current value.
  const bool is_whole_variable = !target.value;
  const ValuePtr whole = is_whole_variable ? operand_->Evaluate() : nullptr;
  const MathValue& before = is_whole_variable ? *whole : *target.value;
  if (!before.IsScalar()) {
    Fail(is_up ? "Cannot increment non-scalar" : "Cannot dencrement non-scalar");
  }

  const double after = before.number() + (is_up ? 1 : -1);
  if (is_whole_variable) {
    SymbolTable().StoreScalarInVariable(target.symbol, after);
  } else {
    SymbolTable().AssignSubscripted(target, MathValue(after));
  }
  // Prefix forms give the new value and postfix forms the old one: incrementing 5 stores 6 either
  // way, but yields 6 or 5.
  return MakeScalar(code_ == kPreIncrement || code_ == kPreDecrement ? after : before.number());
}

NodePtr UnaryOperatorNode::Clone() const {
  return MakeUnaryNode(code_, GetParser(), GetTokenPosition(), operand_->Clone());
}

NodePtr UnaryOperatorNode::Differentiate(std::string_view variable) const {
  if (code_ != kNegate) Fail(kIllegalDifferentiation);
  return MakeUnaryNode(code_, GetParser(), GetTokenPosition(), operand_->Differentiate(variable));
}

NodePtr UnaryOperatorNode::Simplify() {
  // With the operand simplified first, nested negations of a number fold from the inside out.
  SimplifyInPlace(operand_);
  const auto* number = NodeAs<DoubleValueNode>(*operand_);
  return code_ == kNegate && number ? MakeNumberAt(*this, -number->GetNumber()) : nullptr;
}

void UnaryOperatorNode::VisitChildren(std::vector<std::string>& names) const {
  operand_->VisitChildren(names);
}

bool UnaryOperatorNode::Accept(RPN_Visitor& visitor) const {
  return operand_->Accept(visitor) && visitor.Visit(code_, {});
}

}  // namespace quarion::ParserUtilties_NS
