#pragma once

#include "expr/parser/parser_variant.hpp"

namespace quarion::ParserCore_NS {

/// One step of a walk over a tree. Operator nodes also carry the code as their identity.
enum class NodeCode {
  kValue = 0,     ///< A literal, or (as an int) the count of a list's or a call's entries.
  kVariable = 1,  ///< With the name.
  kAdd = 2,
  kSubtract = 3,
  kMultiply = 4,
  kDivide = 5,
  kIntegerDivide = 6,
  kModulus = 7,
  kPower = 8,
  kDot = 9,
  kCross = 10,
  kAssign = 11,
  kAddAssign = 12,
  kSubtractAssign = 13,
  kMultiplyAssign = 14,
  kDivideAssign = 15,
  kIntegerDivideAssign = 16,
  kEqual = 17,
  kNotEqual = 18,
  kLess = 19,
  kGreater = 20,
  kLessOrEqual = 21,
  kGreaterOrEqual = 22,
  kAnd = 23,
  kOr = 24,
  kConditional = 25,
  kRange = 26,  ///< Always after three operands: first, last, step.
  kNegate = 27,
  kNot = 28,
  kTranspose = 29,
  kPreDecrement = 30,
  kPreIncrement = 31,
  kPostDecrement = 32,
  kPostIncrement = 33,
  kCall = 34,  ///< With the name, after the arguments and their count.
  kArray = 35,
  kSubscript = 36,
  kList = 37,  ///< After the elements and their count.
  kArgumentsBegin = 38,
  kArgumentsEnd = 39,
};

/// Receives a tree in reverse Polish order: operands first, then their operator.
class RPN_Visitor {
 public:
  virtual ~RPN_Visitor() = default;

  /// False refuses the step, which ends the walk.
  virtual bool Visit(NodeCode code, const ParserVariant& value) = 0;
};

}  // namespace quarion::ParserCore_NS
