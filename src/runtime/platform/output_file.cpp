/*
 * Keeps the errno text of the first failing call on a stdio stream; later failures leave it alone,
 * so Close still returns false after a short Write.
 */
#include "runtime/platform/output_file.hpp"

#include <cerrno>
#include <cstring>

namespace quarion {

OutputFile OutputFile::Open(const std::string& path, const char* mode) {
  OutputFile file;
  file.path_ = path;
  errno = 0;
  file.stream_ = OpenFile(path, mode);
  if (!file.stream_) file.NoteFailure(errno);
  return file;
}

bool OutputFile::Write(std::string_view text) {
  if (!stream_) return false;
  // A short write need not set errno, and a stale number would name the wrong cause.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream_.get()) == text.size()) return true;
  NoteFailure(errno);
  return false;
}

bool OutputFile::HasFailed() {
  if (error_.empty() && stream_ && std::ferror(stream_.get())) NoteFailure(errno);
  return !error_.empty();
}

bool OutputFile::Close() {
  if (!stream_) return error_.empty();
  HasFailed();
  errno = 0;
  if (std::fclose(stream_.release()) != 0) NoteFailure(errno);
  return error_.empty();
}

void OutputFile::NoteFailure(int number) {
  if (!error_.empty()) return;
  // The fallback must not be empty, since an empty `error_` means no failure.
  error_ = number != 0 ? std::strerror(number) : "the system gave no cause";
}

}  // namespace quarion
