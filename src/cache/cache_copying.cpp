/*
 * Moves the installation's folders into the cache directory, either as a plain tree copy or by way
 * of a zip archive, and runs the child processes that this takes. The archive way copies a ready
 * archive, builds one from the installation if that copy fails, and then unpacks it. The int
 * results of the copying steps are 0 for success and 1 for failure, while a started program gives
 * its own exit code or -1.
 */
#include <array>
#include <cerrno>

#include "cache/cache_state.hpp"
#include "runtime/platform/child_process.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/text/format.hpp"

using namespace quarion;

namespace {

// Relative to the installation root and, in the tree copy, to the cache directory as well.
constexpr std::array kFolders = {"zw/images", "zw/tcl", "tq/scripts"};

/// The installation's own copy of a program if it has one, else the system's.
std::string ArchiveProgram(const std::string& root, const std::string& name) {
  const std::string own = root + "/zwCache/" + name;
  // Made canonical because the program may be started in another working directory, where a
  // relative path would no longer lead to it.
  return PathExists(own) ? CanonicalPath(own) : name;
}

bool CopyBytes(std::FILE* source, FileStream target) {
  // Works in pieces of 1 MiB, so a file of 2.5 MiB takes three writes.
  std::vector<char> chunk(1 << 20);
  while (const std::size_t count = std::fread(chunk.data(), 1, chunk.size(), source)) {
    if (std::fwrite(chunk.data(), 1, count, target.get()) != count) return false;
  }
  // A count of 0 ends the loop at the end of the file and on a read error alike, so ferror tells
  // them apart. The target is released and closed by hand because the last buffered bytes may fail
  // only in fclose, whose result the stream's own deleter would not pass on.
  return std::fclose(target.release()) == 0 && !std::ferror(source);
}

}  // namespace

int ZwInstallCache::_CreateProcess(const std::vector<std::string>& words, bool wait) {
  return RunProgram(words, wait, "");
}

// An empty directory means the current one. The result is -1 when the program can't be started,
// its exit code when waited for, and otherwise 0, which says only that it was launched.
int ZwInstallCache::RunProgram(const std::vector<std::string>& words, bool wait,
                               const std::string& directory) {
  std::string announcement = "_CreateProcess: About to create process. cmd =";
  for (const std::string& word : words) announcement += " " + word;
  _Log(announcement);
  if (!wait) _Log("_CreateProcess: Do not wait for process - return after launching.");

  const auto child = ChildProcess::Start({.words = words, .directory = directory});
  if (!child) {
    _Log("_CreateProcess: Error returned from CreateProcess " + FormatLastError());
    _Log("    working dir = " + (directory.empty() ? get_current_dir() : directory));
    return -1;
  }
  if (!wait) {
    child->Detach();
    return 0;
  }
  _Log(Printf("_CreateProcess: Waiting for process %u to exit.", child->id()));
  const int code = child->Wait();
  _Log(Printf("_CreateProcess: Process %u exited with code %u", child->id(), code));
  return code;
}

int ZwInstallCache::_CopyWithXcopy() {
  // With no home the directory's path would begin at the root of the file system.
  if (state_->home.empty()) return 1;
  for (const std::string folder : kFolders) {
    const std::string source = state_->root + "/" + folder;
    // The first failure ends the copy and leaves the folders already copied in place.
    if (const auto failure = CopyDirectoryTree(source, state_->directory + "/" + folder)) {
      _Log("_CopyWithXcopy: Cannot copy " + source + ": " + *failure);
      return 1;
    }
  }
  return 0;
}

int ZwInstallCache::_UnZipFiles() {
  const std::string archive = CanonicalPath(state_->CacheArchive());
  // The archive is built only when the copy fails, as && skips _CreateZip after a success.
  if (_CopyFile(state_->root + "/zwCache/zwCache.zip", archive) != 0 && _CreateZip() != 0) return 1;
  return _CreateProcess({ArchiveProgram(state_->root, "unzip"), "-qq", "-o", archive, "-d",
                         CanonicalPath(state_->directory)},
                        true) != 0;
}

int ZwInstallCache::_CreateZip() {
  _Log("_CreateZip called to create zip file from installation.");
  if (!IsDirectory(state_->root)) {
    _Log(Printf("_CreateZip failed - _chdir failed. errno = %d",
                PathExists(state_->root) ? ENOTDIR : ENOENT));
    return 1;
  }
  const std::string archive = CanonicalPath(state_->CacheArchive());
  // zip adds to an archive that exists, so a leftover or half-copied one would pass its entries
  // on.
  DeleteFileByName(archive);
  std::vector<std::string> words = {ArchiveProgram(state_->root, "zip"), "-qq", "-r", archive};
  words.insert(words.end(), kFolders.begin(), kFolders.end());
  // Runs in the root because the folder names are relative; this also stores them in the archive
  // without the root's path.
  return RunProgram(words, true, state_->root) != 0;
}

// No installation ships a tar archive; a subclass that tries this way falls back to another.
int ZwInstallCache::_CopyWithTar() { return 1; }

int ZwInstallCache::_CopyFile(const std::string& source, const std::string& target) {
  const FileStream from = OpenFile(source, "rb");
  // The target is opened only after the source, so a missing source doesn't truncate an existing
  // target.
  FileStream to = from ? OpenFile(target, "wb") : nullptr;
  if (!from) {
    _Log("_CopyFile failed - could not open " + source);
  } else if (!to) {
    _Log("_CopyFile failed - could not create " + target);
  } else if (!CopyBytes(from.get(), std::move(to))) {
    _Log("_CopyFile failed while copying to " + target);
  } else {
    return 0;
  }
  return 1;
}
