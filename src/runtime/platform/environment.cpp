/*
 * Gives the process's environment, id, load, program path and last error as C++ values, with
 * optionals and strings in place of null pointers. The reading functions build on FindEnvironment,
 * which copies the value at once, so a later SetEnvironment does not change what a caller holds.
 */
#include "runtime/platform/environment.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "runtime/text/numbers.hpp"

namespace quarion {

std::optional<std::string> FindEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return value;
}

std::string GetEnvironment(const std::string& name) { return FindEnvironment(name).value_or(""); }

int GetEnvironmentInt(const std::string& name, int fallback) {
  const std::string value = GetEnvironment(name);
  return value.empty() ? fallback : LeadingInt(value);
}

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(getpid()); }

std::optional<double> IdleProcessors() {
  double load = 0;
  const unsigned processors = std::thread::hardware_concurrency();
  if (processors == 0 || getloadavg(&load, 1) != 1) return std::nullopt;
  // With 8 processors a load of 2.5 gives 5.5, and a load of 10 gives 0, not -2.
  return std::max(0.0, processors - load);
}

void SetEnvironment(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

void UnsetEnvironment(const std::string& name) { unsetenv(name.c_str()); }

std::string ExecutablePath() {
  std::error_code unknown;
  // With the error code passed in, a failure gives an empty path instead of an exception.
  return std::filesystem::read_symlink("/proc/self/exe", unknown);
}

std::string FormatLastError() { return errno == 0 ? "" : std::generic_category().message(errno); }

}  // namespace quarion
