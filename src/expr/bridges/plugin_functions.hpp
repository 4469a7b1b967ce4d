#pragma once

#include "quarion/function_plugin.hpp"
#include "quarion/math_function.hpp"

namespace quarion {

using PluginEntryPoint = bool(CalqoraValue* result, std::uint64_t count, CalqoraValue* arguments,
                              ICalqoraFunctionManager* manager);

/// Lends the arguments to a plug-in. Null when one cannot be lent, or the plug-in declines.
ValuePtr CallDllEntryPoint(PluginEntryPoint& entry, FunctionArgs& args);

}  // namespace quarion
