#pragma once

#include <string>

// Tcl runs in the script host's interpreter, through the installation's `zwtclbridge`.

namespace quarion {

/// Evaluates a script globally. Without a script host it does nothing.
void TclEvalScript(const std::string& script);

void RegisterTclBuiltins();

}  // namespace quarion
