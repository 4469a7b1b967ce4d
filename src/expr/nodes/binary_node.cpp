/*
 * Evaluates the operators with two operands and picks the class for each code. `MakeBinaryNode`
 * chooses that class by the order of the `NodeCode` values, and cloning goes through it too.
 * Arithmetic and compound assignment share `Combine`, which works on the left value in place. A
 * range written with a step is two nested range nodes, which the outer one reads as a single
 * operator.
 */
#include "expr/nodes/binary_node.hpp"

#include <array>

#include "expr/parser/symbol_table.hpp"
#include "expr/parser/value_operations.hpp"

namespace quarion::ParserUtilties_NS {
namespace {

using namespace MathParser_NS;
using enum NodeCode;

/// The arithmetic of an operator, or of its compound assignment.
auto ArithmeticOf(NodeCode code) -> void (MathValue::*)(MathValue&&) {
  switch (code) {
    case kAdd:
    case kAddAssign:
      return &MathValue::Add;
    case kSubtract:
    case kSubtractAssign:
      return &MathValue::Subtract;
    case kMultiply:
    case kMultiplyAssign:
      return &MathValue::Multiply;
    case kDivide:
    case kDivideAssign:
      return &MathValue::Divide;
    case kIntegerDivide:
    case kIntegerDivideAssign:
      return &MathValue::IntegerDivide;
    case kModulus:
      return &MathValue::Modulus;
    case kPower:
      return &MathValue::Power;
    case kDot:
      return &MathValue::Dot;
    // `kCross` arrives here, as would any code without a case, so a new arithmetic operator needs
    // its own.
    default:
      return &MathValue::Cross;
  }
}

// `left` is already a value, while `right` comes as a node and is evaluated here. That fixes the
// order, which C++ would leave open if both were evaluated as arguments of one call. The result
// overwrites `left`.
ValuePtr Combine(NodeCode code, ValuePtr left, const Node& right) {
  ((*left).*ArithmeticOf(code))(std::move(*right.EvaluateOperand()));
  ThrowIfFunctionError();
  return left;
}

class ArithmeticNode final : public BinaryOperatorNode {
 public:
  using BinaryOperatorNode::BinaryOperatorNode;

 private:
  ValuePtr DoEvaluate() const override {
    return Combine(GetCode(), GetLeft().EvaluateOperand(), GetRight());
  }
};

class ComparisonNode final : public BinaryOperatorNode {
 public:
  using BinaryOperatorNode::BinaryOperatorNode;

 private:
  ValuePtr DoEvaluate() const override {
    ValuePtr left = GetLeft().EvaluateOperand();
    ValuePtr right = GetRight().EvaluateOperand();
    const NodeCode code = GetCode();
    if (code == kEqual || code == kNotEqual) {
      // For != the answer is inverted: with 2 != 3, `Equal` gives false, the code test gives
      // false, and the two agree, so the result is true.
      return MakeScalar(Equal(*left, *right) == (code == kEqual));
    }
    // Two tests serve four operators: a > b runs as b < a, and the inclusive forms negate the
    // opposite test. For 3 <= 5, `Greater` gives false and the negation true. The swap follows
    // both evaluations, so their order is kept.
    if (code == kGreater) left.swap(right);
    (code == kLessOrEqual ? Greater : Less)(*left, std::move(*right));
    if (code == kLessOrEqual || code == kGreaterOrEqual) LogicalNot(*left);
    return left;
  }
};

class LogicalNode final : public BinaryOperatorNode {
 public:
  using BinaryOperatorNode::BinaryOperatorNode;

 private:
  ValuePtr DoEvaluate() const override {
    // Since && and || call this lazily, a zero on the left of && or a nonzero on the left of ||
    // leaves the right operand unevaluated.
    const auto holds = [](const Node& operand) { return !IsZeroValue(*operand.EvaluateOperand()); };
    return MakeScalar(GetCode() == kAnd ? holds(GetLeft()) && holds(GetRight())
                                        : holds(GetLeft()) || holds(GetRight()));
  }
};

class AssignmentNode final : public BinaryOperatorNode {
 public:
  using BinaryOperatorNode::BinaryOperatorNode;

 private:
  ValuePtr DoEvaluate() const override {
    // Checked before either side is evaluated, so a refused assignment has no side effects.
    if (!GetLeft().IsAssignable()) throw Error("Invalid assignment", 0);
    NodeValue target = GetLeft().EvaluateAsReference();
    ValuePtr value;
    if (GetCode() == kAssign) {
      value = GetRight().EvaluateOperand();
    } else {
      // Compound assignment needs the old value, which is looked up if the reference came without
      // one. With x at 3, x += 2 combines 3 and 2, stores 5 and returns it.
      if (!target.value) target.value = SymbolTable().ReferenceSubscripted(target);
      value = Combine(GetCode(), std::move(target.value), GetRight());
    }
    // Reached only when the right side succeeded, so an error there means that nothing is stored.
    SymbolTable().AssignSubscripted(target, *value);
    return value;
  }
};

/// `first:last`, or `first:last:step`, which the grammar reads as `(first:last):step`.
class AbreviatedRangeNode final : public BinaryOperatorNode {
 public:
  using BinaryOperatorNode::BinaryOperatorNode;

  bool Accept(RPN_Visitor& visitor) const override {
    if (IsMalformed()) return false;
    const auto [first, last, step] = Parts();
    return first->Accept(visitor) && last->Accept(visitor) &&
           (step ? step->Accept(visitor) : visitor.Visit(kValue, ParserVariant(1.0))) &&
           visitor.Visit(kRange, {});
  }

 private:
  // True for 1:(2:3), where only the right operand is a range. In (1:2):3 the left one is, which
  // makes 3 the step.
  bool IsMalformed() const {
    return !NodeAs<AbreviatedRangeNode>(GetLeft()) && NodeAs<AbreviatedRangeNode>(GetRight());
  }

  /// First, last and step; the step is null when none is written.
  std::array<const Node*, 3> Parts() const {
    const auto* bounds = NodeAs<AbreviatedRangeNode>(GetLeft());
    if (bounds) return {&bounds->GetLeft(), &bounds->GetRight(), &GetRight()};
    return {&GetLeft(), &GetRight(), nullptr};
  }

  ValuePtr DoEvaluate() const override {
    if (IsMalformed()) throw Error("Invalid range operator", 0);
    const auto parts = Parts();
    std::array<ValuePtr, 3> values;
    // Stops at a missing step, so `values[2]` then stays null. The return below therefore tests
    // `parts[2]` before reading it.
    for (std::size_t i = 0; i < parts.size() && parts[i]; ++i) {
      values[i] = parts[i]->EvaluateOperand();
    }
    const auto number = [&](std::size_t i, const char* ordinal) {
      if (values[i]->IsScalar()) return values[i]->number();
      throw Error(std::string("Parameter ") + ordinal + " of range operator must be a scalar",
                  parts[i]->GetTokenPosition());
    };
    const double first = number(0, "one");
    const double last = number(1, "two");
    // Without a written step, 2:5 uses 1 and 5:2 uses -1. Equal bounds also take -1.
    const double unit_step = last > first ? 1 : -1;
    return MakeRange(first, last, parts[2] ? number(2, "three") : unit_step);
  }
};

}  // namespace

NodePtr MakeBinaryNode(NodeCode code, const Parser& parser, Position position, NodePtr left,
                       NodePtr right) {
  const auto make = [&]<typename T>(std::type_identity<T>) -> NodePtr {
    return std::make_unique<T>(code, parser, position, std::move(left), std::move(right));
  };
  // These tests rely on the enumeration keeping each family together, in this order. A new code
  // must go inside the span of its family; whatever lies above `kOr` becomes a range.
  if (code <= kCross) return make(std::type_identity<ArithmeticNode>());
  if (code <= kIntegerDivideAssign) return make(std::type_identity<AssignmentNode>());
  if (code <= kGreaterOrEqual) return make(std::type_identity<ComparisonNode>());
  if (code <= kOr) return make(std::type_identity<LogicalNode>());
  return make(std::type_identity<AbreviatedRangeNode>());
}

NodePtr BinaryOperatorNode::Clone() const {
  return MakeBinaryNode(code_, GetParser(), GetTokenPosition(), left_->Clone(), right_->Clone());
}

void BinaryOperatorNode::VisitChildren(std::vector<std::string>& names) const {
  left_->VisitChildren(names);
  right_->VisitChildren(names);
}

bool BinaryOperatorNode::Accept(RPN_Visitor& visitor) const {
  return left_->Accept(visitor) && right_->Accept(visitor) && visitor.Visit(code_, {});
}

}  // namespace quarion::ParserUtilties_NS
