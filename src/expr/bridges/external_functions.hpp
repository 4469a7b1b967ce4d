#pragma once

#include <string>

#include "quarion/math_function.hpp"

namespace quarion {

/// Makes `name` call a plug-in, when `path` ends in ".so" or ".dll", or else a program. It replaces
/// any function of that name.
void RegisterExternalFunction(const std::string& name, const std::string& path);

/// A program with a declared argument list. A call may add an output index to the arguments; the
/// program gets that, the extra integer, the count, the extra text and the name after them.
struct ProgramFunction {
  std::string name;
  std::string path;
  int argument_count = 0;
  int extra_integer = 0;
  std::string extra_text = {};
};
void RegisterProgramFunction(const ProgramFunction& function);

/// The built-in extern(name, arguments...), which runs such a function's path as a program.
ValuePtr CallExtern(FunctionArgs& args);

}  // namespace quarion
