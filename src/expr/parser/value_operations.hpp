#pragma once

// What the operators do to values, beyond the arithmetic of `MathValue` itself. Results replace the
// first operand. Failures throw `ParserCore_NS::Error`.

#include <span>

#include "quarion/math_value.hpp"

namespace quarion::MathParser_NS {

/// Throws the function error's text, if there is one.
void ThrowIfFunctionError();

/// What conditions take for false: the number 0, and a matrix of nothing else.
bool IsZeroValue(const MathValue& value);

void Negate(MathValue& value);
void LogicalNot(MathValue& value);

/// A number against a matrix compares element by element; lists of texts compare as a whole.
void Less(MathValue& left, MathValue&& right);
void Greater(MathValue& left, MathValue&& right);

bool Equal(const MathValue& left, const MathValue& right);

/// The row first, first + step, ..., up to `last`.
ValuePtr MakeRange(double first, double last, double step);

/// Numbers make a row, vectors the rows of a matrix, and single texts a list.
ValuePtr MakeArray(std::span<const ValuePtr> elements);

}  // namespace quarion::MathParser_NS
