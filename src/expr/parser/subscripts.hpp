#pragma once

// Reading and writing parts of a value. Indexes count from 0 and are truncated toward zero.
// Failures throw `ParserCore_NS::Error`.

#include <span>

#include "quarion/math_value.hpp"

namespace quarion::MathParser_NS {

/// A copy of the element, row, text or dictionary entry that one or two subscripts pick.
ValuePtr ApplySubscripts(const MathValue& value, std::span<const ValuePtr> subscripts);

/// The elements of a vector at a vector of indexes, as a row.
ValuePtr Subrange(const MathValue& vector, const MathValue& indexes);

/// Replaces the part of `target` that one or two subscripts pick.
void AssignElements(MathValue& target, std::span<const ValuePtr> subscripts,
                    const MathValue& source);

}  // namespace quarion::MathParser_NS
