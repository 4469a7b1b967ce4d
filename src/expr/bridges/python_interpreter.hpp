#pragma once

// The interface of the Python bridge module. It is made of plain data, so that the module needs
// nothing of the library and the library nothing of Python.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarion {

struct ScriptValue {
  enum class Kind { kNone, kScalar, kMatrix, kTexts };

  Kind kind = Kind::kNone;
  std::vector<double> numbers = {};  ///< Row by row.
  std::size_t rows = 0;
  std::vector<std::string> texts = {};
};

/// Everything runs in Python's main module. An operation that fails leaves its reason for
/// `GetLastError`.
class PythonInterpreter {
 public:
  using NativeFunction = std::function<ScriptValue(std::span<const ScriptValue>)>;

  /// The value of an expression; a statement runs, and gives `kNone`.
  virtual std::optional<ScriptValue> Evaluate(const std::string& text) = 0;
  virtual bool Execute(const std::string& statements) = 0;
  /// Runs the statements of a script file, which the library has read: `path` names them in
  /// Python's tracebacks. A zero byte in `text` fails the run.
  virtual bool RunFile(const std::string& path, const std::string& text) = 0;

  virtual bool HasFunction(const std::string& name) = 0;
  virtual std::optional<ScriptValue> CallFunction(const std::string& name,
                                                  std::span<const ScriptValue> arguments) = 0;

  virtual std::optional<ScriptValue> GetRealPart(const std::string& variable) = 0;
  virtual std::optional<ScriptValue> GetImaginaryPart(const std::string& variable) = 0;

  /// An imaginary part, if there is one, has the shape of the real one.
  virtual bool SetVariable(const std::string& name, const ScriptValue& real,
                           const ScriptValue* imaginary) = 0;

  /// Lets Python code import `module` and call `name` from it.
  virtual bool RegisterFunction(const std::string& module, const std::string& name,
                                NativeFunction function) = 0;

  /// Of the latest operation; empty when that succeeded.
  virtual std::string GetLastError() const = 0;

 protected:
  ~PythonInterpreter() = default;
};

}  // namespace quarion
