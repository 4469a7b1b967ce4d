#include "expr/functions/include_path.hpp"

#include <algorithm>

#include "runtime/platform/file_system.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion {
namespace {

bool IsReadableFile(const std::string& path) { return CanRead(path) && !IsDirectory(path); }

}  // namespace

std::vector<std::string>& TemplateIncludePath() {
  static std::vector<std::string> directories;
  return directories;
}

std::optional<std::string> FindIncludeFile(std::string_view name) {
  std::vector<std::string>& directories = TemplateIncludePath();
  if (std::string path = RelativeToAbsolutePath(get_current_dir(), name); IsReadableFile(path)) {
    std::string directory = GetDirectoryPart(path);
    if (std::ranges::count(directories, directory) == 0)
      directories.push_back(std::move(directory));
    return path;
  }
  if (name.starts_with("./") || name.starts_with(".\\")) name.remove_prefix(2);
  for (const std::string& directory : directories) {
    std::string path = path_to_forward_slashes(directory + "/" + std::string(name));
    if (IsReadableFile(path)) return path;
  }
  return std::nullopt;
}

}  // namespace quarion
