/*
 * Starts a program with posix_spawnp and talks to it through pipes until it ends, is killed or is
 * let go. Start opens the pipes, Spawn turns the options into the child's arguments, environment
 * and descriptors, and the new object keeps only the host's ends. Writes and reads pass through
 * AwaitReady, which applies the time-out. The exit code decides the child's state: Reap sets it
 * once waitpid has an answer, Detach sets it to give the child up, and from then on no method of
 * the object waits for or signals that id.
 */
#include "runtime/platform/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <thread>

namespace quarion {
namespace {

using namespace std::chrono_literals;

constexpr auto kGracePeriod = 500ms;

struct Pipe {
  /// Both ends are close-on-exec, or a later child would keep them open.
  bool Open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read_end = SystemDescriptor(ends[0]);
    write_end = SystemDescriptor(ends[1]);
    return true;
  }

  SystemDescriptor read_end;
  SystemDescriptor write_end;
};

// An inherited entry is dropped when the options name its variable, then the named ones that have
// a value are added. "PATH=/bin" is looked up as "PATH"; with no value there it is dropped and not
// put back.
std::vector<std::string> EnvironmentOf(const ChildOptions& options) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!options.environment.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : options.environment) {
    if (value) entries.push_back(name + '=' + *value);
  }
  return entries;
}

// The pointers lead into `texts`, which must therefore stay alive and unchanged until the spawn is
// done; Spawn makes its last change to the words before this call.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

/// Returns 0 or the error number.
int Spawn(const ChildOptions& options, const Pipe& input, const Pipe& output, pid_t& id) {
  std::vector<std::string> words = options.words;
  // These are the numbers inside the child. As arguments the pipes keep the host's numbers: with
  // ends 5 and 8 the child gets "5" and "8" as its last two words.
  const int input_number = options.pipes_as_arguments ? input.read_end.get() : 0;
  const int output_number =
      options.pipes_as_arguments || options.output_number_word ? output.write_end.get() : 1;
  if (options.pipes_as_arguments) {
    words.insert(words.end(), {std::to_string(input_number), std::to_string(output_number)});
  }
  if (options.output_number_word && *options.output_number_word < words.size()) {
    words[*options.output_number_word] = std::to_string(output_number);
  }
  std::vector<std::string> environment = EnvironmentOf(options);
  const std::vector<char*> argv = NullTerminated(words);
  const std::vector<char*> envp = NullTerminated(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Where both numbers are equal, the action still matters: it clears close-on-exec for the child,
  // which would otherwise lose the pipe as the program starts.
  if (options.pipe_input)
    posix_spawn_file_actions_adddup2(&actions, input.read_end.get(), input_number);
  if (options.pipe_output)
    posix_spawn_file_actions_adddup2(&actions, output.write_end.get(), output_number);
  // The actions run in the order in which they are added, so 1 already is the output pipe here
  // when that replaces standard output.
  if (options.errors_to_output) posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (!options.directory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
  }
  const char* file = options.program.empty() ? argv[0] : options.program.c_str();
  const int error = posix_spawnp(&id, file, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

/// Collects the detached children that have ended, and adds one more to watch.
void WatchDetached(pid_t id) {
  static std::mutex mutex;
  static std::vector<pid_t> running;
  const std::lock_guard lock(mutex);
  running.push_back(id);
  // waitpid gives 0 only while the child runs. Its id (now collected) or -1 (not ours to collect)
  // ends the watch. Ended children stay until the next call sweeps them.
  std::erase_if(running, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

/// Keeps the SIGPIPE of a write to a closed pipe from the host, whose default action is to die.
class PipeSignalGuard {
 public:
  PipeSignalGuard() {
    sigemptyset(&pipe_signal_);
    sigaddset(&pipe_signal_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal_, &previous_);
  }

  ~PipeSignalGuard() {
    const timespec no_wait = {};
    // The signal of a failed write is still pending here. It must be taken before the old mask
    // returns, or it would be delivered then. Where the caller had blocked it already, it is left
    // pending for the caller.
    if (!sigismember(&previous_, SIGPIPE)) sigtimedwait(&pipe_signal_, nullptr, &no_wait);
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }

 private:
  sigset_t pipe_signal_;
  sigset_t previous_;
};

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const ChildOptions& options) {
  Pipe input;
  Pipe output;
  if ((options.pipe_input && !input.Open()) || (options.pipe_output && !output.Open())) {
    return nullptr;
  }
  pid_t id = 0;
  if (const int error = options.words.empty() ? EINVAL : Spawn(options, input, output, id)) {
    // posix_spawnp returns its error instead of setting errno.
    errno = error;
    return nullptr;
  }
  std::unique_ptr<ChildProcess> child(new ChildProcess);
  child->id_ = id;
  // The child's ends close with the two local pipes on return. Were the host to keep the write end
  // of the output, a read would never meet its end.
  child->input_ = std::move(input.write_end);
  child->output_ = std::move(output.read_end);
  return child;
}

ChildProcess::~ChildProcess() {
  CloseInput();
  output_ = SystemDescriptor();
  const auto deadline = std::chrono::steady_clock::now() + kGracePeriod;
  while (IsRunning() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  // Still running means not yet collected, so the id cannot have passed to another process.
  if (IsRunning()) kill(id_, SIGKILL);
  Reap(0);
}

void ChildProcess::SetTimeout(std::optional<std::chrono::milliseconds> timeout) {
  timeout_ = timeout;
  // A write then never blocks, so that waiting happens only in poll.
  if (input_.get() >= 0) {
    // Only the host's write end gets the flag; the child's read end is a separate open file and
    // keeps blocking as before.
    const int flags = fcntl(input_.get(), F_GETFL);
    fcntl(input_.get(), F_SETFL, timeout ? flags | O_NONBLOCK : flags & ~O_NONBLOCK);
  }
}

bool ChildProcess::AwaitReady(const SystemDescriptor& pipe, short events) {
  if (!timeout_) return true;
  const auto deadline = std::chrono::steady_clock::now() + *timeout_;
  for (;;) {
    // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning with 0. A passed deadline is
    // negative, which poll would take as forever, hence the lower bound of 0.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd entry = {.fd = pipe.get(), .events = events, .revents = 0};
    const int ready =
        poll(&entry, 1, static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT_MAX)));
    if (ready > 0) return true;  // Also for an error or a hang-up, which the next call reports.
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) timed_out_ = true;
    return false;
  }
}

bool ChildProcess::Write(std::string_view bytes) {
  const PipeSignalGuard guard;
  while (!bytes.empty()) {
    if (!AwaitReady(input_, POLLOUT)) return false;
    const ssize_t count = write(input_.get(), bytes.data(), bytes.size());
    if (count < 0 && errno != EINTR && errno != EAGAIN) return false;
    // A pipe may take a part: of 100000 bytes with 65536 written, 34464 go into the next round,
    // with a new time-out of their own.
    if (count > 0) bytes.remove_prefix(count);
  }
  return true;
}

std::size_t ChildProcess::ReadSome(std::span<char> bytes) {
  if (!AwaitReady(output_, POLLIN)) return 0;
  const ssize_t count = TEMP_FAILURE_RETRY(read(output_.get(), bytes.data(), bytes.size()));
  return count < 0 ? 0 : count;
}

std::size_t ChildProcess::Read(std::span<char> bytes) {
  std::size_t done = 0;
  for (std::size_t count; done < bytes.size() && (count = ReadSome(bytes.subspan(done))) > 0;) {
    done += count;
  }
  return done;
}

std::string ChildProcess::ReadToEnd() {
  std::string text;
  char block[16384];
  while (const std::size_t count = ReadSome(block)) text.append(block, count);
  return text;
}

bool ChildProcess::IsRunning() {
  Reap(WNOHANG);
  return !exit_code_;
}

int ChildProcess::Wait() {
  CloseInput();
  output_ = SystemDescriptor();
  Reap(0);
  return *exit_code_;
}

// The code set here makes IsRunning false, so the destructor neither waits nor kills. A child that
// has already ended keeps its real code.
void ChildProcess::Detach() {
  if (IsRunning()) WatchDetached(id_);
  exit_code_ = exit_code_.value_or(0);
}

void ChildProcess::Reap(int flags) {
  if (exit_code_) return;
  int status = 0;
  const pid_t ended = TEMP_FAILURE_RETRY(waitpid(id_, &status, flags));
  if (ended < 0) exit_code_ = -1;  // The host collects its children itself.
  // A child ended by SIGKILL, signal 9, gives 137.
  if (ended > 0) exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace quarion
