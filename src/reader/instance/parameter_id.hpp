#pragma once

#include <cmath>
#include <string>

#include "runtime/text/format.hpp"

namespace quarion {

/// Whether a parameter's value, truncated as an id field takes it, is an id: one from 1 to
/// 2147483647. A negative value would wrap to an id near 4294967295.
constexpr bool IsIdValue(double value) { return value >= 1 && value < 2147483648.0; }

/// Why a parameter's value is no id, as a message completes "names parameter P, <cause>".
inline std::string NoIdCause(double value) {
  if (value == 0) return "whose value is 0, which is no id";
  return Printf("whose value %.17g is no id from 1 to 2147483647", value);
}
/// Whether a field of whole numbers that takes the value drops a fraction of it.
inline bool DropsFraction(double value) {
  return std::isfinite(value) && value != std::trunc(value);
}

/// The same for an id written "-&NAME", which is the opposite of the value.
inline std::string NoIdCause(double value, bool negated) {
  if (!negated || value == 0) return NoIdCause(value);
  return Printf("whose value %.17g gives the id %.17g, which is no id from 1 to 2147483647", value,
                0.0 - value);
}

}  // namespace quarion
