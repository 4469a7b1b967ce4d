#pragma once

#include "quarion/host.hpp"

// The library's side of what a host installs.

namespace quarion {

/// Null when the host has given none.
const InstallationInfo* GetInstallationInfo();

/// `root`/zw/bin/`platform`; empty without an installation.
std::string InstallationBinDirectory();

bool IsReaderExtensionGateOpen();
void* GetCurrentScriptHost();
std::FILE* GetReaderLogFile();

/// A setting through one of the `EnvironmentHooks`.
inline std::optional<std::string> AskHook(EnvironmentHooks::Getter getter,
                                          const std::string& name) {
  return getter != nullptr ? getter(name) : std::nullopt;
}

/// A setting of the result readers: the process environment's, or else the host's `secondary`.
std::optional<std::string> FindSetting(const std::string& name);

}  // namespace quarion
