/*
 * Truncates fractions when an integer parameter stores a number and when an int is read.
 */
#include "reader/instance/parameter.hpp"

#include "runtime/text/numbers.hpp"

namespace quarion {

int Parameter::GetIntValue() const { return TruncateToInt(value); }

void Parameter::SetValue(double number) { value = IsInteger() ? TruncateToInt(number) : number; }

}  // namespace quarion
