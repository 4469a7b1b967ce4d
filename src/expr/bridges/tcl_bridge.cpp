#include "expr/bridges/tcl_bridge.hpp"

#include <utility>

#include "expr/bridges/installed_library.hpp"
#include "expr/builtins/call_frame.hpp"
#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"

namespace quarion {
namespace {

using namespace builtins;
using TclObject = void*;

constexpr int kEvalGlobal = 0x20000;
constexpr int kGlobalWithMessage = 0x201;

InstalledLibrary& Bridge() {
  static InstalledLibrary bridge("zwtclbridge");
  return bridge;
}

/// Calls an entry point of the bridge; without it the result is 0 or null.
template <typename Result, typename... Arguments>
Result Tcl(const char* entry, Arguments... arguments) {
  auto* function = Bridge().Find<Result(Arguments...)>(entry);
  return function != nullptr ? function(arguments...) : Result();
}

/// The script host, if there is one and the bridge can be loaded. A failure is reported once.
void* Interpreter() {
  static bool reported = false;
  if (GetCurrentScriptHost() == nullptr || Bridge().Load()) return GetCurrentScriptHost();
  if (!std::exchange(reported, true)) ReportError("Unable to initialize Tcl bridge.");
  return nullptr;
}

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

std::string TclGetResult(void* interpreter) {
  return TextOrEmpty(Tcl<const char*>("_Tcl_GetStringResult", interpreter));
}

TclObject NewText(const std::string& text) {
  return Tcl<TclObject>("_Tcl_NewStringObj", text.c_str(), -1);
}
TclObject NewNumber(double number) { return Tcl<TclObject>("_Tcl_NewDoubleObj", number); }

template <typename Make>
TclObject NewList(std::size_t count, Make make) {
  std::vector<TclObject> items;
  for (std::size_t i = 0; i < count; ++i) items.push_back(make(i));
  return Tcl<TclObject>("_Tcl_NewListObj", static_cast<int>(count), items.data());
}

/// A matrix of several rows is a list of lists.
TclObject NewValue(const MathValue& value) {
  if (value.IsScalar()) return NewNumber(value.number());
  if (value.IsSingleString()) return NewText(value.strings()[0]);
  if (value.IsStrings()) {
    return NewList(value.strings().size(),
                   [&](std::size_t i) { return NewText(value.strings()[i]); });
  }
  const auto row = [&](std::size_t i) {
    return NewList(value.columns(), [&](std::size_t j) { return NewNumber(value.at(i, j)); });
  };
  return value.rows() == 1 ? row(0) : NewList(value.rows(), row);
}

/// Replaces each script, or file name, by its result. That of a failing script is its message.
template <bool kFiles>
ValuePtr TclEval(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1);
  for (std::string& text : StringsArgument(args, 0, "String expected in TCLEVAL function")) {
    if (GetCurrentScriptHost() == nullptr) break;
    if (!kFiles) TclEvalScript(text);
    if (kFiles && Interpreter()) Tcl<int>("_Tcl_EvalFile", Interpreter(), text.c_str());
    text = TclGetResult(GetCurrentScriptHost());
  }
  return args.Take(0);
}

/// Of (name, [array index]).
ValuePtr TclGetVar(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1, 2);
  constexpr std::string_view kNotText = "String expected in TCLGETVAL function";
  const char* name = TextArgument(args, 0, kNotText).c_str();
  const char* index = args.size() == 2 ? TextArgument(args, 1, kNotText).c_str() : nullptr;
  void* interpreter = Interpreter();
  if (interpreter == nullptr) return MakeValue();
  TclObject value = Tcl<TclObject>("_Tcl_GetVar2Ex", interpreter, name, index, kGlobalWithMessage);
  if (value == nullptr) return MakeString(TclGetResult(interpreter));
  int length = 0;
  return MakeString(TextOrEmpty(Tcl<const char*>("_Tcl_GetStringFromObj", value, &length)));
}

/// Of (name, [array index], value).
ValuePtr TclSetVar(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 2, 3);
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    TextArgument(args, i, "String expected in TCLSETVAR function");
  const MathValue& value = args[args.size() - 1];
  if (void* interpreter = Interpreter(); interpreter && (value.IsNumeric() || value.IsStrings())) {
    TclObject index = args.size() == 3 ? NewText(args[1].strings()[0]) : nullptr;
    Tcl<TclObject>("_Tcl_ObjSetVar2", interpreter, NewText(args[0].strings()[0]), index,
                   NewValue(value), kGlobalWithMessage);
  }
  return MakeString("");
}

constexpr BuiltinSpec kFunctions[] = {
    TrustedOnly({"tcleval", TclEval<false>, 1}),
    TrustedOnly({"tclevalfile", TclEval<true>, 1}),
    TrustedOnly({"tclgetvar", TclGetVar, 1}),
    TrustedOnly({"tclsetvar", TclSetVar, 1}),
};

}  // namespace

void TclEvalScript(const std::string& script) {
  if (void* interpreter = Interpreter())
    Tcl<int>("_Tcl_EvalEx", interpreter, script.c_str(), -1, kEvalGlobal);
}

void RegisterTclBuiltins() { RegisterFunctions(kFunctions); }

}  // namespace quarion
