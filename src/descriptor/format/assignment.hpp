#pragma once

#include <string>

namespace quarion {

enum class AssignOperation : int {
  kAdd = 1,
  kSubtract = 2,
  kDivide = 3,
  kMultiply = 4,
  kAttribute = 5,           ///< _ATTRIB
  kEntityValue = 6,         ///< _GET_ENTITY_VALUE of an object attribute
  kLiteralEntityValue = 7,  ///< _GET_ENTITY_VALUE of a quoted literal
  kLookupValue = 8,         ///< _GET_NLOOKUP_VALUE
  kNextAvailableId = 9,     ///< _GET_NEXT_MAX_AVAILABLE_ID
  kDisplayStatus = 10,      ///< _GET_DISPLAY_STATUS
  kFormatType = 11,         ///< _GET_FORMAT_TYPE
  kPush = 12,
  kFreeCardCount = 13,  ///< _GET_NB_FREE_CARDS
  kCombine = 14,
  kErase = 15,
  kFind = 16,
  kExpression = 17,  ///< Any other text.
};

enum class AssignDirection : int { kImport = 0, kExport = 1 };

/// An ASSIGN card: computes an attribute while a keyword is read or written.
struct Assignment {
  AssignOperation operation = AssignOperation::kExpression;
  int target = 0;
  std::string text;  ///< The whole value text as written.
  AssignDirection direction = AssignDirection::kImport;

  /// The two operands of the arithmetic operations and of _COMBINE, _ERASE and _FIND: an
  /// attribute, or 0 where the operand is its number or `literal`.
  int first_attribute = 0;
  int second_attribute = 0;
  double first_number = 0;
  double second_number = 0;

  /// The attribute that _ATTRIB, _GET_DISPLAY_STATUS and _PUSH read; the object attribute of
  /// _GET_ENTITY_VALUE and _GET_NLOOKUP_VALUE.
  int source = 0;
  /// Index attributes of _ATTRIB and _GET_ENTITY_VALUE; absent when below 1.
  int row_attribute = 0;
  int column_attribute = 0;

  int first_integer = 0;  ///< _GET_NLOOKUP_VALUE.
  int second_integer = 0;

  std::string name;     ///< _GET_ENTITY_VALUE: what to read of the entity.
  std::string literal;  ///< The quoted argument, without its quotes.
};

}  // namespace quarion
