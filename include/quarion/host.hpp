#pragma once

// What a program that embeds the library may install. All of it is off by default, and none of it
// may be changed while another thread evaluates. `SetMessageCallback` is in math_function.hpp.

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "quarion/export.h"
#include "quarion/math_function.hpp"

namespace quarion {

/// Where the script bridges and other helpers are: below `root`/zw/bin/`platform`.
struct InstallationInfo {
  std::string root;
  std::string platform = "linux64";
  float version_number = 0;

  /// For each add-on product, how the names of its directory and of its version file begin.
  std::map<std::string, std::string> products = {};
};

/// Without an installation there is no Python, Tcl or matrix language.
QUARION_EXPORT void SetInstallationInfo(std::optional<InstallationInfo> info);

/// The directory of a product: empty when it is not installed, nothing when it is not known.
QUARION_EXPORT std::optional<std::string> GetInstalledProductDirectory(const std::string& product);

/// While this answers other than 0, result files are offered also to the readers that run code of
/// their own: external programs, reader libraries, plug-ins and Python readers. The built-in
/// readers and the import templates are asked without it.
using ReaderExtensionGate = int (*)();
QUARION_EXPORT void SetReaderExtensionGate(ReaderExtensionGate gate);

/// The `Tcl_Interp` in which the calling thread's expressions run Tcl; null for none.
QUARION_EXPORT void SetScriptHost(void* host);

/// Receives the result readers' trace and timing lines; null for none. It is not closed.
QUARION_EXPORT void SetReaderLogFile(std::FILE* log);

/// Where the expression engine and the result readers get their settings. A null getter has none.
struct EnvironmentHooks {
  using Getter = std::optional<std::string> (*)(const std::string& name);

  Getter primary;
  Getter secondary;
};

/// Both getters begin as the process's environment.
QUARION_EXPORT EnvironmentHooks& GetEnvironmentHooks();

}  // namespace quarion
