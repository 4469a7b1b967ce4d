/*
 * Holds one descriptor from constructor to destructor and reads with pread, which takes its offset
 * with each call and so moves no shared file position.
 */
#include "runtime/platform/read_only_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "runtime/platform/environment.hpp"

namespace quarion {

// Without O_NONBLOCK, opening a named pipe would wait for its writer.
ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
  if (descriptor_ < 0) throw std::runtime_error(FormatLastError());
  struct stat status {};
  if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
    // The destructor does not run when the constructor throws, so the descriptor must be closed
    // here.
    close(descriptor_);
    throw std::runtime_error("Not a regular file");
  }
  size_ = status.st_size;
}

ReadOnlyFile::~ReadOnlyFile() { close(descriptor_); }

std::size_t ReadOnlyFile::Read(std::span<char> bytes, std::int64_t offset) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = pread(descriptor_, &bytes[done], bytes.size() - done, offset + done);
    if (count < 0 && errno == EINTR) continue;
    // Zero is the end of the file: 100 bytes asked at offset 950 of a 1000-byte file give 50, then
    // 0, and the result is 50.
    if (count <= 0) break;
    done += count;
  }
  return done;
}

void ReadOnlyFile::Prefetch(std::int64_t offset, std::int64_t length) const {
  posix_fadvise(descriptor_, offset, length, POSIX_FADV_WILLNEED);
}

void ReadOnlyFile::Advise(Hint hint) const {
  const int advice = hint == Hint::kSequential ? POSIX_FADV_SEQUENTIAL
                     : hint == Hint::kRandom   ? POSIX_FADV_RANDOM
                                               : POSIX_FADV_NORMAL;
  // A length of 0 extends the advice to the end of the file.
  posix_fadvise(descriptor_, 0, 0, advice);
}

}  // namespace quarion
