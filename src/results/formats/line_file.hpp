#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quarion::results {

/// A result file opened for reading in binary mode, with a large stream buffer, read as lines of
/// any length or as bytes. Positions are 64-bit byte offsets. Closes the file when it dies.
class LineFile {
 public:
  LineFile() = default;
  ~LineFile() { Close(); }
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  /// False when the file cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool is_open() const { return file_ != nullptr; }

  /// The next line without its LF (a CR before it stays); false at the end of the file. The text
  /// lives in the reader's buffer until the next call.
  bool ReadLine(std::string_view& line);
  /// Whether the line read last ended with a LF (the last line of a file may not).
  bool last_line_ended() const { return last_line_ended_; }
  /// Reads exactly `size` bytes; false on a short read.
  bool ReadBytes(void* data, std::size_t size);
  bool Seek(std::int64_t position);
  std::int64_t Tell() const;
  /// The size of the file in bytes, −1 when unknown.
  std::int64_t Size() const;

 private:
  /// Fills the buffer from the file; false at the end of the file.
  bool Refill();

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;           ///< the first byte not yet consumed
  std::size_t end_ = 0;             ///< behind the last byte in the buffer
  std::int64_t buffer_offset_ = 0;  ///< the file offset of buffer_[0]
  std::string line_;
  bool last_line_ended_ = false;
};

/// `line` without a UTF-8 byte-order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view line);

/// `line` without CR and LF at its end.
std::string_view WithoutLineEnd(std::string_view line);

}  // namespace quarion::results
