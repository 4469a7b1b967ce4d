#include "expr/bridges/python_bridge.hpp"

#include <optional>
#include <string>
#include <utility>

#include "expr/bridges/installed_library.hpp"
#include "expr/builtins/call_frame.hpp"
#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "runtime/platform/file_causes.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion {
namespace {

using namespace builtins;
using Kind = ScriptValue::Kind;

ScriptValue ToScript(const MathValue& value) {
  return {value.IsScalar()    ? Kind::kScalar
          : value.IsMatrix()  ? Kind::kMatrix
          : value.IsStrings() ? Kind::kTexts
                              : Kind::kNone,
          {value.elements().begin(), value.elements().end()},
          value.rows(),
          {value.strings().begin(), value.strings().end()}};
}

/// Python's None is the empty text.
ValuePtr FromScript(ScriptValue value) {
  if (value.kind == Kind::kNone) return MakeString("");
  if (value.kind == Kind::kScalar) return MakeScalar(value.numbers[0]);
  if (value.kind == Kind::kTexts) return MakeStrings(std::move(value.texts));
  const std::size_t columns = value.numbers.size() / value.rows;
  return MakeValue(MathValue::Matrix(value.rows, columns, std::move(value.numbers)));
}

/// As with Tcl, a script's failure is not the expression's: its message is the value.
ValuePtr ValueOrError(const PythonInterpreter& python, std::optional<ScriptValue> value = {}) {
  return value ? FromScript(std::move(*value)) : MakeString(python.GetLastError());
}

/// Runs a script file, which is read here through the platform's file functions, so that the
/// bridge itself opens nothing. Nothing when it ran; else Python's error, or why the file could
/// not be read, as Python's errors read: "OSError: f.py: it is a folder".
std::optional<std::string> RunScriptFile(PythonInterpreter& python, const std::string& path) {
  std::string cause;
  const std::optional<std::string> text = ReadWholeFile(path, cause);
  if (!text) return "OSError: " + path + ": " + cause;
  if (python.RunFile(path, *text)) return std::nullopt;
  return python.GetLastError();
}

/// Statements, and last an expression.
ValuePtr PythonEval(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1);
  TextArgument(args, 0, "String expected in PYTHONEVAL function");
  PythonInterpreter* python = GetPythonInterpreter();
  if (python == nullptr) return nullptr;
  const std::span<std::string> texts = args[0].strings();
  for (const std::string& statement : texts.first(texts.size() - 1)) {
    if (!python->Execute(statement)) return ValueOrError(*python);
  }
  return ValueOrError(*python, python->Evaluate(texts.back()));
}

ValuePtr PythonEvalFile(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1);
  const auto files = StringsArgument(args, 0, "String expected in PYTHONEVALFILE function");
  PythonInterpreter* python = GetPythonInterpreter();
  if (python == nullptr) return nullptr;
  for (const std::string& file : files) {
    if (std::optional<std::string> failure = RunScriptFile(*python, file)) {
      return MakeString(std::move(*failure));
    }
  }
  return MakeString("");
}

template <bool kReal>
ValuePtr PythonGetVar(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1);
  const std::string& name =
      StringArgument(args, 0,
                     kReal ? "String expected in PYTHONGETVARREAL function"
                           : "String expected in PYTHONGETVARIMAGINARY function");
  PythonInterpreter* python = GetPythonInterpreter();
  if (python == nullptr) return nullptr;
  return ValueOrError(*python, kReal ? python->GetRealPart(name) : python->GetImaginaryPart(name));
}

ValuePtr PythonSetVar(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 2, 3);
  const std::string& name = StringArgument(args, 0, "String expected in PYTHONSETVAR function");
  PythonInterpreter* python = GetPythonInterpreter();
  if (python == nullptr) return nullptr;
  const ScriptValue imaginary = args.size() == 3 ? ToScript(args[2]) : ScriptValue();
  Require(python->SetVariable(name, ToScript(args[1]), args.size() == 3 ? &imaginary : nullptr),
          "Unsupported data type in PYTHONSETVAR function");
  return MakeString("");
}

class PythonFunction final : public FunctionBackend {
 public:
  explicit PythonFunction(std::string path) : path_(std::move(path)) {}

  ValuePtr Call(const FunctionRecord& record, FunctionArgs& args) override {
    PythonInterpreter* python = GetPythonInterpreter();
    if (python == nullptr) return nullptr;
    if (!std::exchange(initialised_, true) && !python->HasFunction(record.name)) {
      if (!PathExists(path_)) return Failed("File not found:  " + path_);
      if (const std::optional<std::string> failure = RunScriptFile(*python, path_)) {
        return Failed(*failure);
      }
    }
    std::vector<ScriptValue> arguments;
    for (std::size_t i = 0; i < args.size(); ++i) arguments.push_back(ToScript(args[i]));
    std::optional<ScriptValue> value = python->CallFunction(record.name, arguments);
    return value ? FromScript(std::move(*value)) : Failed(python->GetLastError());
  }

 private:
  static ValuePtr Failed(const std::string& reason) {
    ReportError(reason);
    return nullptr;
  }

  std::string path_;
  bool initialised_ = false;
};

constexpr BuiltinSpec kFunctions[] = {
    TrustedOnly({"pythoneval", PythonEval, 1}),
    TrustedOnly({"pythonevalfile", PythonEvalFile, 1}),
    TrustedOnly({"pythongetvarimaginary", PythonGetVar<false>, 1}),
    TrustedOnly({"pythongetvarreal", PythonGetVar<true>, 1}),
    TrustedOnly({"pythonsetvar", PythonSetVar, 2}),
};

}  // namespace

PythonInterpreter* GetPythonInterpreter() {
  static InstalledLibrary bridge("zwpybridge");
  constexpr int kEmbeddedMode = 2;
  auto* get = bridge.Find<PythonInterpreter*(int, void*)>("GetPythonInterpImpl");
  return get != nullptr ? get(kEmbeddedMode, GetCurrentScriptHost()) : nullptr;
}

void RegisterPythonFunction(const std::string& name, int argument_count, const std::string& file,
                            const std::string& directory) {
  RegisterUserFunction(
      MakeUserFunction(FunctionKind::kPython, name, argument_count,
                       std::make_unique<PythonFunction>(RelativeToAbsolutePath(directory, file))));
}

void RegisterPythonBuiltins() { RegisterFunctions(kFunctions); }

}  // namespace quarion
