#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/system_descriptor.hpp"

namespace quarion {

struct ChildOptions {
  /// The program, sought in PATH when it has no '/', and its arguments. No shell sees them.
  std::vector<std::string> words;

  /// Changes to the environment, for the child alone. No value removes the variable.
  std::map<std::string, std::optional<std::string>> environment = {};

  std::string directory = {};  ///< Empty for the caller's.
  bool pipe_input = false;
  bool pipe_output = false;
  bool errors_to_output = false;

  /// The pipes are not the child's standard streams; their numbers are its last arguments.
  bool pipes_as_arguments = false;
  /// The file to run when it is not `words[0]`, which is then only the name the child sees.
  std::string program = {};
  /// The output pipe is not the child's standard output; its number replaces this word.
  std::optional<std::size_t> output_number_word = {};
};

/// A running program, with pipes to it. Whatever it does, the host gets no signal and no zombie:
/// the destructor closes the pipes, gives the child a moment to end, and then kills it.
class ChildProcess {
 public:
  /// Null when the program cannot be started; `FormatLastError` then tells why.
  static std::unique_ptr<ChildProcess> Start(const ChildOptions& options);

  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  int id() const { return id_; }

  /// From now on a read or a write that waits longer than this for the child gives up, and
  /// `TimedOut` tells so. Nothing, as at the start, waits as long as it takes.
  void SetTimeout(std::optional<std::chrono::milliseconds> timeout);
  bool TimedOut() const { return timed_out_; }

  /// False when the child no longer reads, or does not read in time.
  bool Write(std::string_view bytes);
  void CloseInput() { input_ = SystemDescriptor(); }

  /// Waits for output and returns how much came; 0 at its end or when it does not come in time.
  std::size_t ReadSome(std::span<char> bytes);

  /// Fills `bytes`, and returns how many came: fewer only at the end of the output.
  std::size_t Read(std::span<char> bytes);

  std::string ReadToEnd();

  bool IsRunning();

  /// Closes the pipes and waits. Returns the exit code, or 128 plus the signal that ended it.
  int Wait();

  /// Lets the child run on after this object is gone.
  void Detach();

 private:
  ChildProcess() = default;
  void Reap(int flags);
  /// Whether the pipe is ready for `events` before the time-out.
  bool AwaitReady(const SystemDescriptor& pipe, short events);

  int id_ = 0;
  std::optional<int> exit_code_;
  std::optional<std::chrono::milliseconds> timeout_;
  bool timed_out_ = false;
  SystemDescriptor input_;
  SystemDescriptor output_;
};

}  // namespace quarion
