#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarion {

/// The variable's value; nothing when it is not set.
std::optional<std::string> FindEnvironment(const std::string& name);

/// The variable's value; empty when it is not set.
std::string GetEnvironment(const std::string& name);

/// The variable's leading integer (0 when it has none); `fallback` when it is unset or empty.
int GetEnvironmentInt(const std::string& name, int fallback);

void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);

/// The system's number of this process.
std::uint32_t CurrentProcessId();

/// The processors that other work left idle over the last minute, as the system's load average
/// tells it: the processors less the load, never below 0; none where the system does not tell.
std::optional<double> IdleProcessors();

/// The full path of the running program; empty when the system does not tell.
std::string ExecutablePath();

/// The system's text for the calling thread's last error; empty when there was none.
std::string FormatLastError();

}  // namespace quarion
