#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quarion/math_function.hpp"

namespace quarion {

/// Where a function's code lives.
enum class FunctionKind {
  kBuiltin = 0,
  kExternal = 1,  ///< A shared library or a program, named by a path.
  kProgram = 2,   ///< A program with a declared argument list.
  kHostCallback = 3,
  kTemplate = 4,
  kMatrixLanguage = 5,
  kPython = 6,
};

/// Whether functions of this kind are another program's or another language's code.
constexpr bool RunsOutsideEngine(FunctionKind kind) {
  return kind == FunctionKind::kExternal || kind == FunctionKind::kProgram ||
         kind == FunctionKind::kMatrixLanguage || kind == FunctionKind::kPython;
}

/// How the unit of a function's result follows from those of its arguments. The engine only keeps
/// this; it is for the host that tracks units.
enum class UnitsRule {
  kNone = 0,
  kSpectral = 1,
  kFirstArgument = 2,
  kSecondArgument = 3,
  kAllArguments = 4,
  kInterpolation = 5,
  kDerivative = 6,
  kIntegral = 7,
  kRoot = 8,
  kFixed = 10,  ///< Always FunctionRecord::result_unit.
};

struct FunctionRecord;

/// Runs the calls of one function that is not a built-in, and owns what that takes: an
/// interpreter, a library handle, a host's context. It answers and fails as a BuiltinFunction does.
class FunctionBackend {
 public:
  virtual ~FunctionBackend() = default;
  virtual ValuePtr Call(const FunctionRecord& record, FunctionArgs& args) = 0;
};

/// One callable function. Its table shares it with the call nodes that were built from it, so a
/// compiled expression survives the function's replacement.
struct FunctionRecord : std::enable_shared_from_this<FunctionRecord> {
  FunctionKind kind = FunctionKind::kBuiltin;
  /// As registered; look-ups ignore case.
  std::string name;
  /// Declared, not enforced: each function checks the count that it receives.
  int argument_count = 0;
  /// Set for a built-in.
  BuiltinFunction function = nullptr;
  /// Set for every other kind.
  std::unique_ptr<FunctionBackend> backend;

  UnitsRule units_rule = UnitsRule::kNone;
  std::string result_unit;
  /// The unit that each argument expects; empty or missing for none.
  std::vector<std::string> argument_units;

  /// The function is told which variables its arguments are, and a name without a value reaches
  /// it as text.
  bool by_name = false;
  /// Made by a template's `def` statement: its bare name calls it without arguments.
  bool is_def = false;
  /// It runs programs or scripts, so untrusted text cannot find it.
  bool trusted_only = false;
};

/// Calls a function of any kind. A failure sets the function error.
ValuePtr CallFunction(const FunctionRecord& record, FunctionArgs& args);

}  // namespace quarion
