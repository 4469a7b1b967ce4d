#pragma once

#include <optional>
#include <string>

namespace quarion {

/// Starts programs and opens documents as the desktop would.
struct ZwAppAdapter {
  /// Runs a shell command. Returns its exit code, 0 when not waiting, and nothing when it could
  /// not be started.
  static std::optional<int> RunProcess(const std::string& command_line, bool wait);

  /// With the registered application, or failing that in the browser. Both return 0 on success.
  static int OpenDocument(const std::string& path);
  static int OpenInBrowser(const std::string& document);
};

}  // namespace quarion
