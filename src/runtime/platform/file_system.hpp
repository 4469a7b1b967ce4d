#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The disk, by path. Paths are used as given: see `path_to_forward_slashes`. Nothing here throws.

namespace quarion {

struct FileStatus {
  bool is_directory = false;
  bool is_regular = false;
  bool is_own = false;  ///< It belongs to the user, and nobody else may write it.
  std::int64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;
  std::int64_t changed_seconds = 0;
  std::int64_t accessed_seconds = 0;

  /// Whether the contents look the same: reading a file does not change it.
  bool operator==(const FileStatus& other) const {
    return size == other.size && modified_seconds == other.modified_seconds &&
           modified_nanoseconds == other.modified_nanoseconds;
  }
};

std::optional<FileStatus> GetFileStatus(const std::string& path);

/// As `GetFileStatus`, but of a symbolic link itself rather than of its target.
std::optional<FileStatus> GetLinkStatus(const std::string& path);

bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool CanRead(const std::string& path);
bool CanWrite(const std::string& path);

/// Empty on failure.
std::string get_current_dir();

/// The absolute path with links, "." and ".." worked out as far as it exists: equal for two names
/// of one file.
std::string CanonicalPath(const std::string& path);

/// The path of `path` from `folder` (empty for the current one), with "." and ".." worked out,
/// where the file lies within the folder or below it; empty elsewhere. Links are kept as named:
/// one name for every spelling of a file's path in the folder.
std::string PathWithinFolder(const std::string& folder, const std::string& path);

/// Where the system keeps temporary files.
std::string SystemTemporaryDirectory();

/// Creates one level.
bool MakeDirectory(const std::string& path);

/// Creates a directory that only the user can enter, named `prefix` and a unique suffix.
std::optional<std::string> MakeUniqueDirectory(const std::string& prefix);

/// The names in a directory, sorted; none when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);

/// Copies a directory with all that is in it, replacing `to`. Returns the reason for a failure.
std::optional<std::string> CopyDirectoryTree(const std::string& from, const std::string& to);

bool DeleteFileByName(const std::string& path);
bool DeleteDirectoryTree(const std::string& path);
/// Only a directory that is empty.
bool RemoveEmptyDirectory(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);

struct CloseFileIfOpen {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using FileStream = std::unique_ptr<std::FILE, CloseFileIfOpen>;

/// `fopen`, but a directory does not open and child processes do not inherit the stream.
FileStream OpenFile(const std::string& path, const std::string& mode);

struct CreatedFile {
  FileStream stream;  ///< Open for reading and writing; null on failure.
  std::string path;
};

/// Creates a new file that only the user can read, named `prefix` and a unique suffix.
CreatedFile CreateUniqueFile(const std::string& prefix);
/// Creates the file at `path`, readable by the user alone, only when nothing is there yet: not a
/// file, nor a link to one.
CreatedFile CreateNewFile(const std::string& path);

/// The size of an open stream's file.
std::int64_t StreamSize(std::FILE* stream);

/// The bytes of a file; nothing when it cannot be read to its end.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// As `ReadWholeFile`, with every CR LF turned into LF.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace quarion
