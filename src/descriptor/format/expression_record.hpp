#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quarion {

enum class ExpressionKind : int { kComparison = 1, kLogical = 2 };

enum class ComparisonOperator : int {
  kUnknown = 0,
  kGreater = 1,
  kGreaterEqual = 2,
  kLess = 3,
  kLessEqual = 4,
  kEqual = 5,
  kNotEqual = 6,
};

enum class LogicalOperator : int { kUnknown = 0, kAnd = 1, kOr = 2, kNot = 3 };

/// What stands on the right of a comparison.
enum class OperandKind : int {
  kAttribute = 0,
  kInt = 1,  ///< Also the constant of a BOOL attribute.
  kUInt = 2,
  kFloat = 3,
  kText = 4,
  kNoObject = 5,  ///< NONE, for an object attribute.
};

struct ExpressionRecord;
/// Conditions never change once built, so formats, features and solver names share their nodes.
using ExpressionPtr = std::shared_ptr<const ExpressionRecord>;

/// One node of a condition: a comparison of an attribute, or a logical operation on conditions.
struct ExpressionRecord {
  ExpressionKind kind = ExpressionKind::kComparison;

  // A comparison. Of the right-hand members, `operand` tells which one counts.
  int attribute = 0;
  ComparisonOperator comparison = ComparisonOperator::kUnknown;
  OperandKind operand = OperandKind::kAttribute;
  int right_attribute = -1;
  int int_value = 0;
  unsigned uint_value = 0;
  double float_value = 0;
  std::string text_value;

  // A logical node; "!" has no right operand.
  LogicalOperator logical = LogicalOperator::kUnknown;
  ExpressionPtr left;
  ExpressionPtr right;
};

/// What the branches of an `if` card and of a CELL_COND cell have in common.
struct Branch {
  ExpressionPtr condition;  ///< Null for `else`.
};

/// Applies a comparison operator; the unknown operator holds for nothing.
template <typename T>
constexpr bool Compare(const T& left, ComparisonOperator comparison, const T& right) {
  switch (comparison) {
    case ComparisonOperator::kGreater:
      return left > right;
    case ComparisonOperator::kGreaterEqual:
      return left >= right;
    case ComparisonOperator::kLess:
      return left < right;
    case ComparisonOperator::kLessEqual:
      return left <= right;
    case ComparisonOperator::kEqual:
      return left == right;
    case ComparisonOperator::kNotEqual:
      return left != right;
    case ComparisonOperator::kUnknown:
      break;
  }
  return false;
}

/// Operators and their texts; anything else is kUnknown and "UNKNOWN".
ComparisonOperator kdComparisonOperatorCode(std::string_view text);
const std::string& kdComparisonOperatorName(ComparisonOperator code);
LogicalOperator kdLogicalOperatorCode(std::string_view text);
const std::string& kdLogicalOperatorName(LogicalOperator code);

/// True when every byte is a digit, '-' or '.': so for an empty text, and not for "1e5".
bool kdIsNumericString(std::string_view text);

}  // namespace quarion
