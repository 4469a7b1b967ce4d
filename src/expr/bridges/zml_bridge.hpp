#pragma once

#include <string>

#include "quarion/math_function.hpp"

// The matrix language runs in a server of the installation, started on first need. It gets the
// numbers of two descriptors as its arguments, and speaks in binary ints, doubles and texts.

namespace quarion {

/// The built-in zmleval(script).
ValuePtr ZmlEval(FunctionArgs& args);

/// Makes `name` call the server's function of that name.
void RegisterZmlFunction(const std::string& name, int argument_count);

}  // namespace quarion
