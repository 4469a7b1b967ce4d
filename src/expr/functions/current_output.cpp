#include "expr/functions/current_output.hpp"

#include <utility>

namespace quarion {
namespace {

thread_local FunctionOutput* t_output = nullptr;

}  // namespace

FunctionOutput* GetCurrentTemplateOutput() { return t_output; }

FunctionOutput* SetCurrentTemplateOutput(FunctionOutput* output) {
  return std::exchange(t_output, output);
}

}  // namespace quarion
