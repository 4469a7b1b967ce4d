#pragma once

// The function error is how operators and functions fail an evaluation. Each thread has its own.
// SetFunctionError raises it, the node that made the call throws its text, and the next top-level
// evaluation clears it.

#include <string>

#include "quarion/math_function.hpp"

namespace quarion {

bool HasFunctionError();
const std::string& GetFunctionErrorText();
void ResetFunctionError();

}  // namespace quarion
