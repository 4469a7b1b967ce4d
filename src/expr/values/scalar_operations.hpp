#pragma once

// The operators on two numbers, for whoever must agree with them (constant folding does).

#include <cmath>

namespace quarion {

/// Whether `\` and `%` take this divisor for zero.
inline bool IsZeroIntegerDivisor(double divisor) { return std::trunc(divisor) == 0; }

// Both operands are truncated toward zero first. Adding 0.0 turns -0, which no integer is, into 0.
inline double IntegerQuotient(double a, double b) {
  return std::trunc(std::trunc(a) / std::trunc(b)) + 0.0;
}
inline double IntegerRemainder(double a, double b) {
  return std::fmod(std::trunc(a), std::trunc(b)) + 0.0;
}

/// Whether `^` refuses these operands: a root of a negative number, or a division by zero.
inline bool ViolatesPowerDomain(double base, double exponent) {
  return (base < 0 && exponent != 0 && std::abs(exponent) < 1) || (base == 0 && exponent < 0);
}

}  // namespace quarion
