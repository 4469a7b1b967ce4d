#pragma once

#include <string_view>

namespace quarion {

// The texts by which cards name degrees of freedom. Blanks may precede a text but not follow it.
// The names returned are string literals.

/// 1, 2, 3 for "X", "Y", "Z"; 11, 22, 33 for "XX", "YY", "ZZ" where those are allowed; else 0.
int kdDofCode(std::string_view text, bool double_letters);
/// The reverse of kdDofCode; empty for any other code.
const char* kdDofCodeName(int code, bool double_letters);

/// Reads a combination such as "ZX" into three flags, 0 or 1. False at a repeated letter or any
/// other character, with the flags met so far set.
bool kdDofFlags(std::string_view text, int* x, int* y, int* z);
/// The letters in the order X, Y, Z, except that X and Z alone are "ZX".
const char* kdDofFlagsName(bool x, bool y, bool z);

}  // namespace quarion
