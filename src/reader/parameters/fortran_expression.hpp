#pragma once

#include <string>
#include <string_view>

namespace quarion {

/// An LS-DYNA expression, which follows Fortran, rewritten for the expression engine: "D"
/// exponents become "e" exponents, and a power, written "**" or "^", binds tighter than a sign
/// before it, so that -a**b is -(a^b) and a**-b**c is a^-(b^c). Powers group from the right in
/// both. Quoted texts and names are kept as they stand; what is no expression is passed on for the
/// engine to refuse.
std::string RewriteFortranExpression(std::string_view text);

}  // namespace quarion
