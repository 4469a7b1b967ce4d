#include "quarion/function_plugin.hpp"

/// Calls the function that its first argument names with the others.
extern "C" bool Call(CalqoraValue* result, std::uint64_t count, CalqoraValue* arguments,
                     ICalqoraFunctionManager* manager) {
  ICalqoraFunction* function = nullptr;
  if (count > 0 && arguments[0].type == CalqoraValue::kString &&
      manager->FindFunction(&function, static_cast<char*>(arguments[0].data))) {
    return function->Call(*result, {arguments + 1, arguments + count});
  }
  manager->SetFunctionError("no such function");
  return false;
}
