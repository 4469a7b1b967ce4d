/*
 * Answers questions about paths by trying them on the disk: whether a leading component is an
 * existing directory, what access a file allows, and whether a directory takes a new file.
 * GetTemporaryDirectory relies on that last probe before it hands out a directory.
 */
#include "runtime/files/paths.hpp"

#include "runtime/messages/kernel_messages.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/error.hpp"

namespace quarion {

bool IsRelativePath(std::string_view path) {
  const PathParts parts(path, true);
  if (parts.components.empty()) return true;
  const std::string& first = parts.components.front();
  return first == "." || first == ".." || !IsDirectory(path_to_forward_slashes(first));
}

FileAccessMode GetFileAccessMode(std::string_view base_file, std::string_view path) {
  const std::string file = path_to_forward_slashes(JoinToFileDirectory(base_file, path));
  // The strongest access wins: a file that can be both written and read gives kWritable, as the
  // results are not combined.
  if (CanWrite(file)) return FileAccessMode::kWritable;
  if (CanRead(file)) return FileAccessMode::kReadable;
  return PathExists(file) ? FileAccessMode::kExists : FileAccessMode::kMissing;
}

bool CanWriteInDirectory(std::string_view directory) {
  const std::string name = std::string(directory) + (directory.empty() ? "" : "/") + "novaris.tmp";
  // Mode "wx" fails on an existing name instead of truncating it, so a leftover novaris.tmp leads
  // to a try with a unique name.
  CreatedFile probe = {OpenFile(name, "wx"), name};
  if (!probe.stream) probe = CreateUniqueFile(name);
  if (!probe.stream) return false;
  DeleteFileByName(probe.path);
  return true;
}

std::string GetTemporaryDirectory() {
  constexpr const char* kVariable = "KD_TMP_DIR";
  // Set once per process, so the warning about the fallback is not repeated, while the write probe
  // below runs on each call.
  static std::string directory = GetEnvironment(kVariable);
  if (directory.empty()) {
    directory = "/tmp";
    DisplayMessage(Severity::kWarning,
                   KernelMessage(MessageSection::kUtils, 0, kVariable, directory));
  }
  if (!CanWriteInDirectory(directory)) {
    throw QE_Error_t(KernelMessage(MessageSection::kUtils, 2, directory, kVariable));
  }
  return directory;
}

}  // namespace quarion
