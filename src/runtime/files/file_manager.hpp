#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/buffered_file.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion {

/// Owns the open files of the buffered layer, and clears up after them at the end of the process.
///
/// A closed file gives up its thread and descriptor at once. With delayed destruction it keeps
/// them until the next `Open`, which reuses it if that names the same, unchanged file.
class zwFileManager {
 public:
  explicit zwFileManager(const FileSettings& settings) : settings_(settings) {}
  ~zwFileManager() { Shutdown(); }

  const FileSettings& settings() const { return settings_; }

  /// The file lives until `CloseFile`. Throws `std::runtime_error` when it cannot be opened.
  zwFile& Open(std::string_view path, std::string_view mode, bool is_inflated_copy);
  void CloseFile(const zwFile& file);

  /// Ends every worker and, unless destruction is delayed, deletes the inflated copies that are no
  /// longer in use. Files that are still open stay usable.
  void Shutdown();

 private:
  struct Entry {
    std::unique_ptr<zwFile> file;
    std::string key;
    std::optional<FileStatus> stamp;
    bool is_inflated_copy = false;
  };

  const FileSettings settings_;
  std::map<const zwFile*, Entry> in_use_;
  std::vector<Entry> delayed_;
  std::set<std::string> released_copies_;
};

}  // namespace quarion
