/*
 * Reads a number or a flag out of a script value by trying the accepted shapes in turn; a value of
 * another shape is not an error but comes out as 0 or false.
 */
#include "results/builtins/value_helpers.hpp"

#include <cstdlib>

#include "runtime/text/strings.hpp"

namespace quarion::results {

double ToNumber(const MathValue& value) {
  if (value.IsScalar()) return value.number();
  if (value.IsMatrix() && value.rows() == 1 && value.columns() == 1) return value.at(0, 0);
  // Parsing stops at the first character that does not fit, so "12mm" gives 12.
  if (IsSingleString(value)) return std::strtod(value.strings()[0].c_str(), nullptr);
  return 0;
}

bool IsFlagValue(const MathValue& value) {
  if (value.IsScalar()) return true;
  if (!IsSingleString(value)) return false;
  const std::string& text = value.strings()[0];
  return EqualsIgnoringCase(text, "true") || EqualsIgnoringCase(text, "false");
}

}  // namespace quarion::results
