#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/file_system.hpp"

namespace quarion::results {

/// A result file opened for reading in binary mode, read as lines or as bytes through one buffer.
/// A line is handed out as far as the reader asks for, so that a file without line ends costs
/// the buffer and no more. Positions are 64-bit byte offsets. Closes the file when it dies.
class LineFile {
 public:
  /// The most bytes of a line that `ReadLine` hands out at once.
  static constexpr std::size_t kLongestLine = std::size_t{1} << 20;

  LineFile() = default;
  ~LineFile() { Close(); }
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  /// False when the file cannot be opened; `error()` then says why.
  bool Open(const std::string& path);
  void Close();
  bool is_open() const { return file_ != nullptr; }
  /// Why the file could not be opened, or why a read of it failed; empty while neither did. A
  /// failed read ends the file where it failed, and is told once as a warning.
  const std::string& error() const { return error_; }

  /// The next line without its LF (a CR before it stays), or its first `most` bytes (at most
  /// kLongestLine) when it is longer; false at the end of the file. The rest of a longer line
  /// is what the next call reads, unless `SkipRestOfLine` passes over it. The text lives in the
  /// reader's buffer until the next call.
  bool ReadLine(std::string_view& line, std::size_t most);
  /// Whether the line read last ended with a LF (the last line of a file may not, nor the first
  /// part of a line longer than was asked for).
  bool last_line_ended() const { return last_line_ended_; }
  /// Whether the line read last was longer than was asked for, and is only its first part.
  bool last_line_cut() const { return last_line_cut_; }
  /// Whether the line read last ran to the end of the file without a LF, so that the file may
  /// have been cut inside it.
  bool last_line_unended() const { return !last_line_ended_ && !last_line_cut_; }
  /// Passes over what is left of a line cut short, up to and with its LF.
  void SkipRestOfLine();
  /// Reads exactly `size` bytes; false on a short read.
  bool ReadBytes(void* data, std::size_t size);
  bool Seek(std::int64_t position);
  std::int64_t Tell() const;
  /// The size of the file in bytes, −1 when unknown.
  std::int64_t Size() const;

 private:
  /// Fills the buffer from the file; false at the end of the file.
  bool Refill();
  /// Moves what is left in the buffer to its front and fills the room behind it.
  void TopUp();

  /// Reads into `data`, and tells a failure of the system as the file's end.
  std::size_t ReadSome(char* data, std::size_t size);

  FileStream file_;
  std::string path_;
  std::string error_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;           ///< the first byte not yet consumed
  std::size_t end_ = 0;             ///< behind the last byte in the buffer
  std::int64_t buffer_offset_ = 0;  ///< the file offset of buffer_[0]
  bool at_file_end_ = false;        ///< the buffer holds the file up to its end
  bool last_line_ended_ = false;
  bool last_line_cut_ = false;
};

/// `line` without a UTF-8 byte-order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view line);

/// `line` without CR and LF at its end.
std::string_view WithoutLineEnd(std::string_view line);

/// Warns, once for each reader, of the last line of a file that stops inside a field without a
/// line end: a file cut there reads a shorter number, or a row without its last columns, as if
/// whole.
class CutEndWarning {
 public:
  /// Warns when `line`, read last from `file`, is such a line.
  void Check(const LineFile& file, std::string_view line, const std::string& path);

 private:
  bool told_ = false;
};

}  // namespace quarion::results
