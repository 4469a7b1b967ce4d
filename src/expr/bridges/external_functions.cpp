/*
 * Lets expressions call code outside the process's own functions: plug-in libraries, which are
 * loaded, and programs, which are started as child processes. The two Register functions wrap a
 * path in a backend and enter it in the function registry, from where a call by name reaches the
 * backend's Call. CallExtern takes the other way in: it finds the record by name, but uses only
 * the backend's path and runs that as a program. Arguments for a program pass through TakeSendable
 * first.
 */
#include "expr/bridges/external_functions.hpp"

#include <optional>

#include "expr/bridges/external_program.hpp"
#include "expr/bridges/plugin_functions.hpp"
#include "expr/bridges/reply_reader.hpp"
#include "expr/builtins/call_frame.hpp"
#include "expr/functions/messages.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/platform/shared_library.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using namespace builtins;

/// The arguments from `first` on. The message counts them as the call does, from 0.
std::vector<MathValue> TakeSendable(FunctionArgs& args, std::size_t first = 0) {
  std::vector<MathValue> values;
  for (std::size_t i = first; i < args.size(); ++i) {
    Require(IsSendable(args[i]), Printf("Argument %d is an invalid type", i));
    // The value is moved out, so the caller must read whatever else it needs from `args` before
    // this runs. When an argument is refused, those before it are already gone.
    values.push_back(std::move(args[i]));
  }
  return values;
}

MathValue RunOrFail(const std::string& path, std::span<const MathValue> arguments) {
  IpcResult result = IpcStartChild(path, arguments);
  // A bad header gets its own message; as it is not kSuccess either, the last check below does not
  // let it through.
  if (result.status == IpcStatus::kBadHeader) ReportError(kIpcBadHeader);
  Require(result.status != IpcStatus::kTimedOut, BridgeTimeoutMessage(kExternalProgram));
  Require(result.status == IpcStatus::kSuccess, "External function failed");
  return std::move(result.value);
}

class PathFunction : public FunctionBackend {
 public:
  explicit PathFunction(std::string path) : path_(std::move(path)) {}

  /// A bare name means the file in the current directory, if there is one; the system would look
  /// only along its search path.
  std::string path() const {
    // Worked out anew at each call, so a bare name follows the current directory: "solver" becomes
    // "./solver" while such a file exists there, and stays "solver" otherwise. A path with a slash
    // is left alone.
    return !Contains(path_, "/") && PathExists(path_) ? "./" + path_ : path_;
  }

 private:
  std::string path_;
};

class LibraryFunction final : public PathFunction {
 public:
  using PathFunction::PathFunction;

  ValuePtr Call(const FunctionRecord& record, FunctionArgs& args) override {
    // Loaded at the first call and kept for later ones, even if the path would now lead elsewhere.
    // A load that failed is tried again at the next call.
    if (!library_ || !library_->IsLoaded()) library_.emplace(path());
    auto* entry = library_->Find<PluginEntryPoint>("Call");
    Require(entry != nullptr, "Unable to call external function:  " + record.name);
    return CallDllEntryPoint(*entry, args);
  }

 private:
  std::optional<SharedLibrary> library_;
};

class PlainProgram final : public PathFunction {
 public:
  using PathFunction::PathFunction;

  ValuePtr Call(const FunctionRecord&, FunctionArgs& args) override {
    ExpectCount(args, 1, kUnlimited);
    IpcResult result = IpcStartChild(path(), TakeSendable(args));
    // Checked before the status, so that the child's own message wins over the general ones.
    Require(result.child_error.empty(), result.child_error);
    Require(result.status != IpcStatus::kBadHeader, kIpcBadHeader);
    Require(result.status != IpcStatus::kTimedOut, BridgeTimeoutMessage(kExternalProgram));
    Require(result.status == IpcStatus::kSuccess, "External function failed");
    return MakeValue(std::move(result.value));
  }
};

// Sends a fixed layout: the declared arguments, then the output index, the extra integer, the
// argument count, the extra text and the name. A function of 2 arguments thus always sends 7
// values.
class DeclaredProgram final : public PathFunction {
 public:
  explicit DeclaredProgram(const ProgramFunction& function)
      : PathFunction(function.path), function_(function) {}

  ValuePtr Call(const FunctionRecord&, FunctionArgs& args) override {
    const std::size_t count = function_.argument_count;
    ExpectCount(args, count, kUnlimited);
    // Exactly one argument more than declared is the output index. With 2 declared, a call with 3
    // takes the third as the index; a call with 2, or with 4 or more, uses 0. It must be read
    // before TakeSendable empties the arguments.
    const int output =
        args.size() == count + 1 ? IntArgument(args, count, "Invalid output index") : 0;
    std::vector<MathValue> values = TakeSendable(args);
    // Drops the output index and any further arguments, which TakeSendable has checked all the
    // same.
    values.resize(count);
    for (int number : {output, function_.extra_integer, function_.argument_count})
      values.emplace_back(number);
    values.push_back(MathValue::String(function_.extra_text));
    values.push_back(MathValue::String(function_.name));
    return MakeValue(RunOrFail(path(), values));
  }

 private:
  ProgramFunction function_;
};

}  // namespace

void RegisterExternalFunction(const std::string& name, const std::string& path) {
  const std::string lower = ToLower(path);
  std::unique_ptr<FunctionBackend> backend;
  // Only the test ignores case: "Tools.DLL" counts as a library, and the backend gets the path as
  // it was written.
  if (lower.ends_with(kSharedLibrarySuffix) || lower.ends_with(".dll")) {
    backend = std::make_unique<LibraryFunction>(path);
  } else {
    backend = std::make_unique<PlainProgram>(path);
  }
  RegisterUserFunction(MakeUserFunction(FunctionKind::kExternal, name, 1, std::move(backend)));
}

void RegisterProgramFunction(const ProgramFunction& function) {
  RegisterUserFunction(MakeUserFunction(FunctionKind::kProgram, function.name,
                                        function.argument_count,
                                        std::make_unique<DeclaredProgram>(function)));
}

ValuePtr CallExtern(FunctionArgs& args) {
  ExpectCount(args, 1, kUnlimited);
  const FunctionRecord* record = FindFunction(StringArgument(args, 0, "Expected function name"));
  // Starts at 1 to leave out the function's name, so a message about the first argument sent calls
  // it argument 1.
  const std::vector<MathValue> values = TakeSendable(args, 1);
  // Null both for a name that is not registered and for a function whose backend has no path, so
  // the two give the same message.
  const auto* function =
      record ? dynamic_cast<const PathFunction*>(record->backend.get()) : nullptr;
  Require(function != nullptr, "Unknown function");
  MathValue value = RunOrFail(function->path(), values);
  // Strings are returned as they came; the elements of any other value are laid out as one column,
  // whatever its shape was.
  if (value.IsStrings()) return MakeValue(std::move(value));
  return MakeColumn({value.elements().begin(), value.elements().end()});
}

}  // namespace quarion
