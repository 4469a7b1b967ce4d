/*
 * Registers the built-in functions that reach other languages and programs, and hands the template
 * engine its hooks for external functions, Tcl and Python.
 */
#include "expr/bridges/external_functions.hpp"
#include "expr/bridges/python_bridge.hpp"
#include "expr/bridges/tcl_bridge.hpp"
#include "expr/bridges/zml_bridge.hpp"
#include "expr/builtins/families.hpp"
#include "expr/functions/messages.hpp"
#include "expr/functions/registry.hpp"
#include "expr/template/extensions.hpp"
#include "runtime/host/startup.hpp"

namespace quarion::builtins {

void RegisterBridges() {
  RegisterPythonBuiltins();
  RegisterTclBuiltins();
  RegisterFunctions({{TrustedOnly({"extern", CallExtern, 2})}});
  // Decided once, when this runs: a setting changed afterwards neither adds nor removes the
  // function.
  if (GetStartupSettings().zml_eval_enabled)
    RegisterFunctions({{TrustedOnly({"zmleval", ZmlEval, 1})}});

  templates::TemplateExtensions& extensions = templates::GetTemplateExtensions();
  extensions.register_external_function = RegisterExternalFunction;
  extensions.run_tcl = TclEvalScript;
  extensions.run_python = [](const std::string& script) {
    PythonInterpreter* python = GetPythonInterpreter();
    // Without an interpreter the script is skipped and nothing is reported; a message comes only
    // from a script that ran and failed.
    if (python != nullptr && !python->Execute(script)) ReportError(python->GetLastError());
  };
}

}  // namespace quarion::builtins
