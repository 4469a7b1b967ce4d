#include "runtime/platform/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace quarion {

FileLock::Outcome FileLock::TryLock(const std::string& path, Mode mode) {
  // In a sticky directory the system refuses O_CREAT on another user's file, even to read it.
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC;
  SystemDescriptor file(open(path.c_str(), kFlags));
  if (!file) file = SystemDescriptor(open(path.c_str(), kFlags | O_CREAT, 0666));
  if (!file) return Outcome::kError;
  if (flock(file.get(), (mode == Mode::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? Outcome::kBusy : Outcome::kError;
  }
  file_ = std::move(file);
  return Outcome::kLocked;
}

}  // namespace quarion
