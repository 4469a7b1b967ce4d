// The clock, the environment and the shell.

#include <atomic>
#include <chrono>
#include <iomanip>
#include <sstream>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "runtime/platform/clock.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::builtins {
namespace {

/// Whether every conversion is one of the C standard's.
bool IsTimeFormat(std::string_view format) {
  for (std::size_t at = 0; (at = format.find('%', at)) != std::string_view::npos; ++at) {
    if (++at < format.size() && (format[at] == 'E' || format[at] == 'O')) ++at;
    if (at == format.size() ||
        !Contains("aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%", format.substr(at, 1))) {
      return false;
    }
  }
  return true;
}

/// Of ([seconds since 1970], [strftime format]), in local time.
ValuePtr FormatDateTime(const FunctionArgs& args, std::string format) {
  ExpectCount(args, 0, 2);
  const bool has_time = args.size() > 0 && args[0].IsScalar();
  const std::tm time = has_time ? LocalTime(TruncateToInt64(args[0].number())) : LocalTime();
  if (args.size() - has_time == 1) {
    const std::string& given = TextArgument(args, has_time, "Format string expected");
    if (!given.empty()) format = given;
  }
  std::ostringstream text;
  text.imbue(std::locale::classic());
  if (IsTimeFormat(format)) text << std::put_time(&time, format.c_str());
  Require(!text.view().empty(), "Invalid format specifier " + format);
  return MakeString(text.str());
}

ValuePtr Date(FunctionArgs& args) { return FormatDateTime(args, "%m/%d/%y"); }
ValuePtr Time(FunctionArgs& args) { return FormatDateTime(args, "%I:%M:%S %p"); }

std::int64_t Milliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::atomic<std::int64_t> g_stopwatch_start = Milliseconds();

/// Reads the stopwatch, or sets it.
ValuePtr Timer(FunctionArgs& args) {
  ExpectCount(args, 0, 1);
  if (args.size() == 0) return MakeCount(Milliseconds() - g_stopwatch_start);
  g_stopwatch_start = Milliseconds() - IntArgument(args, 0, kInvalidCount);
  return args.Take(0);
}

ValuePtr GetEnv(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1);
  const std::string& name = TextArgument(args, 0, "String expected in GETENV function");
  // Where the process has no value, the host's getters may have one.
  const EnvironmentHooks& hooks = GetEnvironmentHooks();
  std::string value = GetEnvironment(name);
  for (const EnvironmentHooks::Getter getter : {hooks.secondary, hooks.primary}) {
    if (value.empty()) value = AskHook(getter, name).value_or("");
  }
  if (value.empty() && name == "WQ_THEME_VERSION") value = IsTestMode() ? "2014" : "2015";
  return MakeString(std::move(value));
}

ValuePtr SysId(FunctionArgs& args) {
  ExpectCount(args, 0);
  return MakeString("linux");
}

ValuePtr SysArch(FunctionArgs& args) {
  ExpectCount(args, 0);
  return MakeString("");
}

/// A word that the shell takes as it stands.
std::string ShellQuoted(const std::string& word) {
  return "'" + Replaced(word, "'", "'\\''") + "'";
}

/// What a shell command writes to its standard output, whether or not it succeeds.
ValuePtr System(FunctionArgs& args) {
  ExpectCount(args, 1, 2);
  const std::string& command =
      TextArgument(args, 0, "The SYSTEM function takes a string parameter");
  // Through the host's adapter, into a file that only this user can read.
  CreatedFile capture = CreateUniqueFile(SystemTemporaryDirectory() + "/quarion-system-");
  if (!capture.stream) return MakeString("");
  capture.stream.reset();
  const std::string line = "(" + command + "\n) > " + ShellQuoted(capture.path);
  const bool ran = GetZwAppAdapter().RunProcess(line, true).has_value();
  std::string output = ran ? ReadTextFile(capture.path).value_or("") : "";
  DeleteFileByName(capture.path);
  return MakeString(std::move(output));
}

constexpr BuiltinSpec kFunctions[] = {
    {"date", Date, 1},
    {"getenv", GetEnv, 1},
    {"sysarch", SysArch, 1},
    {"sysid", SysId, 1},
    TrustedOnly({"system", System, 1}),
    {"time", Time, 1},
    {"timer", Timer, 1},
};

}  // namespace

void RegisterSystem() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
