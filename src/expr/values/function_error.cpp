#include "expr/values/function_error.hpp"

namespace quarion {
namespace {

// The flag is apart from the text so that testing it never constructs anything.
thread_local bool raised = false;
thread_local std::string message;

}  // namespace

void SetFunctionError(std::string_view text) {
  if (raised) return;
  message = text;
  raised = true;
}

bool HasFunctionError() { return raised; }

const std::string& GetFunctionErrorText() { return message; }

void ResetFunctionError() {
  if (!raised) return;
  message.clear();
  raised = false;
}

}  // namespace quarion
