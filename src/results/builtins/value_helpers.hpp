#pragma once

// Small value operations of the result built-ins.

#include "quarion/math_value.hpp"

namespace quarion::results {

/// A list of exactly one text.
inline bool IsSingleString(const MathValue& value) {
  return value.IsStrings() && value.IsSingleString();
}

/// A scalar's number, a 1 x 1 matrix's element, the leading number of a single text (0 without
/// one); 0 for anything else.
double ToNumber(const MathValue& value);

/// Any scalar, or a single text "true" or "false" in any case.
bool IsFlagValue(const MathValue& value);

/// The answer "not there" of the probing built-ins.
inline ValuePtr NewScalarOne() { return MakeScalar(1.0); }

}  // namespace quarion::results
