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

/// Where the library gets its settings, and where a host keeps its own. Seven entries, each
/// filled with its default before any code runs; a host may replace any, and a null entry has no
/// value (a null setter or test answers false). The library reads only the two getters, and only
/// where the process environment has no value: `getenv` asks `secondary` and then `primary`, the
/// result readers ask `secondary`; the unit-scaling setting is asked of `primary` first.
struct EnvironmentHooks {
  using Getter = std::optional<std::string> (*)(const std::string& name);
  using Setter = bool (*)(const std::string& name, const std::string& value);
  using Test = bool (*)(const std::string& name);

  Getter primary;
  Setter set_primary;
  Getter secondary;
  Setter set_secondary;
  Test remove;
  Test is_set_primary;
  Test is_set_secondary;
};

QUARION_EXPORT EnvironmentHooks& GetEnvironmentHooks();

/// The defaults: the process environment. The setters and the remover answer false only for a
/// name that the environment cannot hold (empty, or with '=').
QUARION_EXPORT std::optional<std::string> DefaultGetEnv(const std::string& name);
QUARION_EXPORT bool DefaultSetEnv(const std::string& name, const std::string& value);
QUARION_EXPORT bool DefaultUnsetEnv(const std::string& name);
/// Whether `primary` (`secondary`) gives a text that is not empty.
QUARION_EXPORT bool IsEnvSetPrimary(const std::string& name);
QUARION_EXPORT bool IsEnvSetSecondary(const std::string& name);

/// Starts programs and opens documents for the library: the `system` built-in runs its commands
/// through it. The default uses the system's shell, opener and browser; a host may install its
/// own, which it keeps alive while installed.
class ZwAppAdapter {
 public:
  virtual ~ZwAppAdapter() = default;

  /// Runs a shell command line. With `wait` it gives the command's exit code, without it 0 once
  /// started; nothing when it could not be started.
  virtual std::optional<int> RunProcess(const std::string& command_line, bool wait);

  /// With the registered application, or failing that in the browser. Both give 0 on success.
  virtual int OpenDocument(const std::string& path);
  virtual int OpenInBrowser(const std::string& document);
};

/// The adapter in use; the default one unless a host installed its own.
QUARION_EXPORT ZwAppAdapter& GetZwAppAdapter();
/// Installs `adapter` (not owned); null brings the default back.
QUARION_EXPORT void SetZwAppAdapter(ZwAppAdapter* adapter);

}  // namespace quarion
