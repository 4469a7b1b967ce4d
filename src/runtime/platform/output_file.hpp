#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/platform/file_system.hpp"

namespace quarion {

/// A file that one owner writes, from its start or at its end. The first failure of the system,
/// in the open, a write or the close, is kept with its cause, so that the owner can tell what did
/// not reach the disk. Writes through `get()` are checked as well, at `Close`.
class OutputFile {
 public:
  OutputFile() = default;

  /// Opens with the mode of `fopen` ("w" empties the file, "a" appends). Null when the file
  /// cannot be opened; `error()` then says why.
  static OutputFile Open(const std::string& path, const char* mode);

  explicit operator bool() const { return stream_ != nullptr; }
  /// As it was opened.
  const std::string& path() const { return path_; }
  /// Null when closed. It lives until `Close`.
  std::FILE* get() const { return stream_.get(); }

  /// False when not all of `text` was taken. A full disk may show only at `Close`.
  bool Write(std::string_view text);
  /// Whether a write so far failed, through `Write` or through `get()`. Asked right after a write
  /// through `get()`, it keeps that write's cause.
  bool HasFailed();
  /// Flushes and closes; does nothing when closed. False when a write or the close failed, or the
  /// open did: all of the file may not be on the disk.
  bool Close();

  /// The cause of the first failure; empty while there is none.
  const std::string& error() const { return error_; }

 private:
  void NoteFailure(int number);

  FileStream stream_;
  std::string path_;
  std::string error_;
};

}  // namespace quarion
