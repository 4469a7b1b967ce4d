#pragma once

#include <string>

#include "expr/bridges/python_interpreter.hpp"

namespace quarion {

/// Loads the installation's `zwpybridge` on first need. Null when there is none.
PythonInterpreter* GetPythonInterpreter();

/// Makes `name` call the Python function of that name, which `file` in `directory` defines.
void RegisterPythonFunction(const std::string& name, int argument_count, const std::string& file,
                            const std::string& directory);

void RegisterPythonBuiltins();

}  // namespace quarion
