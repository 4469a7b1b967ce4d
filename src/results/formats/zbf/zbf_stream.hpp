#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace quarion::results {

/// Raised inside a pass; the pass answers `code` (1 for every failure, 0 for an "ERROR" header).
struct ZbfFailure {
  int code = 1;
};

/// The primitive reads of a curve stream over a file or a pipe, in the writer's byte order. Every
/// read that cannot deliver all its bytes throws ZbfFailure, so that a short stream never yields
/// zeros. In a file, sizes are checked against the bytes that remain before anything is allocated.
/// Does not own the FILE.
class ZbfStream {
 public:
  /// Reads up to n bytes, fewer only at the end of the stream.
  using PipeRead = std::function<std::size_t(char* bytes, std::size_t n)>;

  /// A file opened for binary reading.
  explicit ZbfStream(std::FILE* file);
  /// The output of a reader program, which cannot seek.
  explicit ZbfStream(PipeRead pipe);

  bool is_pipe() const { return is_pipe_; }
  /// Reverses every multi-byte field after reading.
  bool swap = false;
  /// 0 to 9; nonzero: packed blocks above 32 bytes carry a length prefix.
  std::uint32_t compression = 0;
  /// The stream version, for the rules that depend on it.
  double version = 0.0;

  void ReadZbfExact(void* buffer, std::size_t size, std::size_t count);
  /// A packed block of size × count bytes; returns count (0 when size or count is 0).
  std::size_t ReadZbfPacked(void* buffer, std::size_t size, std::size_t count);
  std::uint8_t ReadZbfByte();
  std::int16_t ReadZbfInt16();
  std::int32_t ReadZbfInt32();
  std::uint32_t ReadZbfUInt32() { return static_cast<std::uint32_t>(ReadZbfInt32()); }
  double ReadZbfDouble();
  /// Without trailing blanks, tabs, CR and LF; valid until the next string read.
  const std::string& ReadZbfString();
  void SkipZbfString();

  /// Skips n raw bytes: a file moves its position, a pipe reads and drops them.
  void SkipBytes(std::uint64_t n);
  /// Skips a packed block of `bytes` payload bytes.
  void SkipValueBlock(std::uint64_t bytes);

  std::int64_t Tell() const;
  void Seek(std::int64_t position);
  /// Throws unless at least `bytes` remain (files only; a pipe fails at its short read).
  void Require(std::uint64_t bytes) const;
  /// Throws unless a packed block of `bytes` payload bytes can be in what remains of a file.
  void CheckBlockFits(std::uint64_t bytes) const;
  /// Whether nothing at all remains.
  bool AtEnd();

 private:
  std::uint32_t ReadPrefix(std::uint64_t bytes);

  std::FILE* file_ = nullptr;
  PipeRead pipe_;
  bool is_pipe_;
  int peeked_ = -1;  ///< a byte of the pipe read ahead by AtEnd
  std::int64_t size_ = -1;
  std::string text_;
  std::vector<unsigned char> packed_;
};

}  // namespace quarion::results
