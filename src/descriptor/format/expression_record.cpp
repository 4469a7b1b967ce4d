/*
 * Translates condition operators between their texts and enumerators by casting the codes of two
 * fixed tables, so each table's codes must stay equal to the enumerators' values, and tests
 * whether a text has only number characters.
 */
#include "descriptor/format/expression_record.hpp"

#include "descriptor/format/name_code_map.hpp"

namespace quarion {
namespace {

const KdNameCodeMap_t& ComparisonOperators() {
  static const KdNameCodeMap_t table(
      0, "UNKNOWN", {{">", 1}, {">=", 2}, {"<", 3}, {"<=", 4}, {"==", 5}, {"!=", 6}});
  return table;
}

const KdNameCodeMap_t& LogicalOperators() {
  static const KdNameCodeMap_t table(0, "UNKNOWN", {{"&&", 1}, {"||", 2}, {"!", 3}});
  return table;
}

}  // namespace

ComparisonOperator kdComparisonOperatorCode(std::string_view text) {
  return static_cast<ComparisonOperator>(ComparisonOperators().codeOf(text));
}

const std::string& kdComparisonOperatorName(ComparisonOperator code) {
  // Code 0 lies below the table's smallest code, 1, so kUnknown gets the default name.
  return ComparisonOperators().nameOf(static_cast<int>(code));
}

LogicalOperator kdLogicalOperatorCode(std::string_view text) {
  return static_cast<LogicalOperator>(LogicalOperators().codeOf(text));
}

const std::string& kdLogicalOperatorName(LogicalOperator code) {
  return LogicalOperators().nameOf(static_cast<int>(code));
}

bool kdIsNumericString(std::string_view text) {
  return text.find_first_not_of("0123456789-.") == std::string_view::npos;
}

}  // namespace quarion
