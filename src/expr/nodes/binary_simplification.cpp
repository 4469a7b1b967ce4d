// Tidies the trees that differentiation makes, by identities and by folding constants.

#include <cmath>

#include "expr/nodes/binary_node.hpp"
#include "expr/nodes/leaf_nodes.hpp"
#include "expr/numeric/strict_math.hpp"
#include "expr/values/scalar_operations.hpp"

namespace quarion::ParserUtilties_NS {
namespace {

using namespace MathParser_NS;
using enum NodeCode;

enum class Test { kLeftZero, kRightZero, kLeftOne, kRightOne };
enum class Outcome { kLeft, kRight, kZero, kOne };

// One rewrite: when the operator is `code` and `test` passes, `outcome` replaces the node. For x *
// 1, `kRightOne` passes and `kLeft` leaves x.
struct Identity {
  NodeCode code;
  Test test;
  Outcome outcome;
};

/// The first row that applies holds, so 0 ^ 0 is 0.
constexpr Identity kIdentities[] = {
    {kAdd, Test::kLeftZero, Outcome::kRight},
    {kAdd, Test::kRightZero, Outcome::kLeft},
    {kSubtract, Test::kRightZero, Outcome::kLeft},
    {kMultiply, Test::kLeftOne, Outcome::kRight},
    {kMultiply, Test::kRightOne, Outcome::kLeft},
    {kMultiply, Test::kLeftZero, Outcome::kZero},
    {kMultiply, Test::kRightZero, Outcome::kZero},
    {kDivide, Test::kLeftZero, Outcome::kZero},
    {kDivide, Test::kRightOne, Outcome::kLeft},
    {kIntegerDivide, Test::kLeftZero, Outcome::kZero},
    {kIntegerDivide, Test::kRightOne, Outcome::kLeft},
    {kModulus, Test::kLeftZero, Outcome::kZero},
    {kPower, Test::kLeftZero, Outcome::kZero},
    {kPower, Test::kRightOne, Outcome::kLeft},
    {kPower, Test::kRightZero, Outcome::kOne},
    {kDot, Test::kLeftZero, Outcome::kZero},
    {kDot, Test::kRightZero, Outcome::kZero},
    {kAnd, Test::kLeftZero, Outcome::kZero},
    {kAnd, Test::kRightZero, Outcome::kZero},
    {kOr, Test::kLeftZero, Outcome::kRight},
    {kOr, Test::kRightZero, Outcome::kLeft},
};

bool Passes(Test test, const Node& left, const Node& right) {
  const Node& operand = test == Test::kLeftZero || test == Test::kLeftOne ? left : right;
  return test == Test::kLeftZero || test == Test::kRightZero ? operand.IsZero() : operand.IsOne();
}

}  // namespace

// Works from the leaves up, so each step sees operands already reduced: in 0 * x + 3 the product
// becomes 0 first, and then the sum becomes 3. A null result means that this node stays, with its
// simplified operands.
NodePtr BinaryOperatorNode::Simplify() {
  SimplifyInPlace(left_);
  SimplifyInPlace(right_);
  if (NodePtr simpler = ApplyIdentities()) return simpler;
  if (NodePtr folded = FoldConstants()) return folded;
  return MergeSameVariable();
}

NodePtr BinaryOperatorNode::ApplyIdentities() {
  for (const auto& [code, test, outcome] : kIdentities) {
    if (code != code_ || !Passes(test, *left_, *right_)) continue;
    // Moving an operand out leaves this node without it, so the node must not be used again once
    // the replacement is returned.
    if (outcome == Outcome::kLeft) return std::move(left_);
    if (outcome == Outcome::kRight) return std::move(right_);
    return MakeNumberAt(*this, outcome == Outcome::kOne ? 1 : 0);
  }
  return nullptr;
}

// Needs a number literal on both sides: 2 * 3 becomes 6, whereas 2 * x gives null.
NodePtr BinaryOperatorNode::FoldConstants() const {
  const auto* left = NodeAs<DoubleValueNode>(*left_);
  const auto* right = NodeAs<DoubleValueNode>(*right_);
  if (!left || !right) return nullptr;
  const double a = left->GetNumber();
  const double b = right->GetNumber();
  // Integer division and modulus pass their divisor already truncated, so 0.5 counts as 0 and
  // fails, while 2.9 divides as 2.
  const auto divisor = [&](double number) {
    if (number == 0) Fail("Divide by zero");
    return number;
  };
  switch (code_) {
    case kAdd:
      return MakeNumberAt(*this, a + b);
    case kSubtract:
      return MakeNumberAt(*this, a - b);
    case kMultiply:
      return MakeNumberAt(*this, a * b);
    case kDivide:
      return MakeNumberAt(*this, a / divisor(b));
    case kIntegerDivide:
      return MakeNumberAt(*this, IntegerQuotient(a, divisor(std::trunc(b))));
    case kModulus:
      return MakeNumberAt(*this, IntegerRemainder(a, divisor(std::trunc(b))));
    case kPower:
      return MakeNumberAt(*this, StrictMath::pow(a, b));
    case kAnd:
      return MakeNumberAt(*this, a != 0 && b != 0);
    case kOr:
      return MakeNumberAt(*this, a != 0 || b != 0);
    // Comparisons, assignments, ranges, dot and cross are not folded, even between two numbers.
    default:
      return nullptr;
  }
}

// Rewrites x + x as 2 * x, and x * x as x ^ 2. Both operands must be bare variables, so x + 2 * x
// is left alone.
NodePtr BinaryOperatorNode::MergeSameVariable() {
  if (code_ != kAdd && code_ != kMultiply) return nullptr;
  if (!left_->VariableName() || !right_->VariableName()) return nullptr;
  // Names that have no value are reported here.
  left_->Evaluate();
  right_->Evaluate();
  // Compared only after both evaluations, so in x * y a missing value is reported too, although
  // the two would not merge.
  if (left_->VariableName() != right_->VariableName()) return nullptr;

  const Position at = GetTokenPosition();
  // The new node takes over `left_` alone; `right_` is the duplicate and goes away with this node.
  NodePtr two = MakeNumberAt(*this, 2);
  return code_ == kAdd
             ? MakeBinaryNode(kMultiply, GetParser(), at, std::move(two), std::move(left_))
             : MakeBinaryNode(kPower, GetParser(), at, std::move(left_), std::move(two));
}

}  // namespace quarion::ParserUtilties_NS
