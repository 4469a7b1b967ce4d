/*
 * Wraps the file calls of POSIX, stdio and std::filesystem so that a failure shows in the return
 * value. ToStatus turns the system's record into a FileStatus for paths and open streams alike,
 * and OpenFile relies on it to turn directories away. The two functions that create files hand a
 * raw descriptor to a stream, and undo the creation when that fails. ReadWholeFile and
 * ReadTextFile forward to their namesakes that also tell a cause, and drop it.
 */
#include "runtime/platform/file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "runtime/platform/file_causes.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

namespace fs = std::filesystem;

// Ownership takes the effective user as owner and no write bit for group or others: mode 0644
// passes, 0664 does not.
FileStatus ToStatus(const struct stat& status) {
  return {.is_directory = S_ISDIR(status.st_mode),
          .is_regular = S_ISREG(status.st_mode),
          .is_own = status.st_uid == geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0,
          .size = status.st_size,
          .modified_seconds = status.st_mtim.tv_sec,
          .modified_nanoseconds = status.st_mtim.tv_nsec,
          .changed_seconds = status.st_ctim.tv_sec,
          .accessed_seconds = status.st_atim.tv_sec};
}

// A failed fstat gives the defaults: size 0 and no directory, so OpenFile then keeps the stream.
FileStatus StreamStatus(std::FILE* stream) {
  struct stat status {};
  return fstat(fileno(stream), &status) == 0 ? ToStatus(status) : FileStatus();
}

}  // namespace

std::optional<FileStatus> GetFileStatus(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return ToStatus(status);
}

std::optional<FileStatus> GetLinkStatus(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return std::nullopt;
  return ToStatus(status);
}

// access follows links, so a link whose target is gone does not exist here, though GetLinkStatus
// finds it.
bool PathExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
bool CanRead(const std::string& path) { return access(path.c_str(), R_OK) == 0; }
bool CanWrite(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

bool IsDirectory(const std::string& path) {
  return GetFileStatus(path).value_or(FileStatus()).is_directory;
}

std::string get_current_dir() {
  std::error_code failed;
  return fs::current_path(failed);
}

std::string CanonicalPath(const std::string& path) {
  std::error_code failed;
  const fs::path absolute = fs::absolute(path, failed);
  if (failed) return path;
  const fs::path canonical = fs::weakly_canonical(absolute, failed);
  // Where links cannot be worked out, as in a loop of them, only the text of the path is tidied.
  return failed ? absolute.lexically_normal() : canonical;
}

std::string PathWithinFolder(const std::string& folder, const std::string& path) {
  std::error_code failed;
  fs::path base = fs::absolute(folder.empty() ? "." : folder, failed).lexically_normal();
  if (failed) return {};
  // The default "." becomes "/cwd/." and then "/cwd/", whose last name is empty; this step makes
  // it "/cwd".
  if (base.filename().empty()) base = base.parent_path();
  const fs::path file = fs::absolute(path, failed).lexically_normal();
  if (failed) return {};
  const fs::path relative = file.lexically_relative(base);
  // From /a/b, the file /a/b/c/d gives "c/d". /a/x gives "../x" and the folder itself ".", both
  // refused. A file named "..x" passes, as the whole first element is compared.
  if (relative.empty() || relative == "." || *relative.begin() == "..") return {};
  // A ".." behind a link climbs from where the link leads, which the text does not show: the name
  // must still lead to the file.
  if (CanonicalPath((base / relative).string()) != CanonicalPath(path)) return {};
  return relative.generic_string();
}

std::string SystemTemporaryDirectory() {
  std::error_code failed;
  const fs::path directory = fs::temp_directory_path(failed);
  return failed ? P_tmpdir : directory.string();
}

bool MakeDirectory(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

std::optional<std::string> MakeUniqueDirectory(const std::string& prefix) {
  std::string path = prefix + "XXXXXX";
  // mkdtemp writes the suffix over the six X in place, so `path` holds the real name afterwards.
  if (mkdtemp(path.data()) == nullptr) return std::nullopt;
  return path;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  std::error_code failed;
  // A directory that does not open gives the end iterator at once, so the loop is skipped.
  for (fs::directory_iterator entry(path, failed), end; entry != end; entry.increment(failed)) {
    names.push_back(entry->path().filename());
  }
  std::ranges::sort(names);
  return names;
}

std::optional<std::string> CopyDirectoryTree(const std::string& from, const std::string& to) try {
  fs::remove_all(to);  // Read-only files of an earlier copy could not be overwritten.
  fs::create_directories(to);
  // Directories are made anew: the copy of a read-only one could be neither filled nor deleted.
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(from, fs::directory_options::follow_directory_symlink)) {
    // From /src to /dst, the entry /src/a/b.txt becomes /dst/a/b.txt. The iterator gives a
    // directory before its contents, so the parent exists by then.
    const fs::path copy = to / entry.path().lexically_relative(from);
    entry.is_directory() ? fs::create_directory(copy) : fs::copy_file(entry, copy);
  }
  return std::nullopt;
} catch (const fs::filesystem_error& error) {
  return error.code().message();
}

bool DeleteFileByName(const std::string& path) { return unlink(path.c_str()) == 0; }

bool RemoveEmptyDirectory(const std::string& path) { return rmdir(path.c_str()) == 0; }

bool DeleteDirectoryTree(const std::string& path) {
  std::error_code failed;
  fs::remove_all(path, failed);
  // A path that does not exist is no error to remove_all and gives true.
  return !failed;
}

bool RenameFile(const std::string& from, const std::string& to) {
  // A file already at `to` is replaced in one step; a move to another file system fails.
  return std::rename(from.c_str(), to.c_str()) == 0;
}

FileStream OpenFile(const std::string& path, const std::string& mode) {
  // "e" asks for close-on-exec: "rb" becomes "rbe".
  FileStream stream(std::fopen(path.c_str(), (mode + "e").c_str()));
  if (stream && StreamStatus(stream.get()).is_directory) {
    stream.reset();
    // Set after the close, which may change errno itself.
    errno = EISDIR;
  }
  return stream;
}

CreatedFile CreateUniqueFile(const std::string& prefix) {
  std::string path = prefix + "XXXXXX";
  const int descriptor = mkostemp(path.data(), O_CLOEXEC);
  if (descriptor < 0) return {};
  FileStream stream(fdopen(descriptor, "w+b"));
  if (stream) return {std::move(stream), std::move(path)};
  // A failed fdopen leaves the descriptor open and no stream owns it, so both it and the new file
  // are removed by hand.
  close(descriptor);
  DeleteFileByName(path);
  return {};
}

CreatedFile CreateNewFile(const std::string& path) {
  // O_EXCL makes the check and the creation one step, so two processes cannot both create the
  // file.
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) return {};
  FileStream stream(fdopen(descriptor, "w+b"));
  if (stream) return {std::move(stream), path};
  close(descriptor);
  DeleteFileByName(path);
  return {};
}

std::int64_t StreamSize(std::FILE* stream) { return StreamStatus(stream).size; }

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::string cause;
  return ReadWholeFile(path, cause);
}

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::string cause;
  return ReadTextFile(path, cause);
}

}  // namespace quarion
