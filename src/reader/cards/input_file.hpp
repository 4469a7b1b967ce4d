#pragma once

#include <cstddef>
#include <cstdint>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/files/file_handle.hpp"

namespace quarion {

class BlockReadAhead;

/// A place between two lines of a file.
struct NOXFilePosition {
  std::int64_t offset = 0;
  std::uint32_t line = 0;  ///< The number of lines before it.

  bool operator==(const NOXFilePosition&) const = default;
};

/// The lines of one deck or include file, plain or gzip.
///
/// The file is read in large blocks and lines are views into them, valid until the next `ReadLine`
/// or `SetPosition`. The last 64 kB stay in memory, and so does everything from the oldest pushed
/// position on while it lies at most 4 MB behind, so that looking ahead and giving lines back
/// seldom touches the disk; a position further behind is read again when it is returned to. From
/// the third block of a file read in order on, a worker reads the next block while the caller works
/// on this one; the lines, their numbers and positions are the same either way.
class NOXInputFile {
 public:
  /// Null when the file cannot be opened.
  static std::unique_ptr<NOXInputFile> Open(const std::string& path);

  /// A file whose whole contents are `text`.
  static std::unique_ptr<NOXInputFile> FromText(std::string name, std::string_view text);

  NOXInputFile(FileHandle handle, std::string path);
  ~NOXInputFile();
  NOXInputFile(const NOXInputFile&) = delete;
  NOXInputFile& operator=(const NOXInputFile&) = delete;

  /// Longer lines are cut to this length: no card comes near it, and the buffer stays bounded
  /// whatever the file holds.
  static constexpr std::size_t kMaxLineLength = 65536;

  /// The next line without its line end; nothing at the end of the file. A line ends at a line
  /// feed, a carriage return, or a pair of the two in either order.
  std::optional<std::string_view> ReadLine() {
    bool has_mark;
    return ReadLine('\n', has_mark);
  }
  /// The same, and whether the line holds `mark`: the readers learn it in the same look at the
  /// bytes that finds the line's end.
  std::optional<std::string_view> ReadLine(char mark, bool& has_mark) {
    const char* const start = data_ + cursor_;
    const char* const end = data_ + end_;
    const char* line_end = FindLineEndOrMark(start, end, mark);
    has_mark = line_end != end && *line_end == mark && mark != '\n';
    if (has_mark) [[unlikely]]
      line_end = FindLineEndOrMark(line_end + 1, end, '\n');
    // The partner of the last byte may be in the next block.
    if (end - line_end < 2 || line_end - start > std::ptrdiff_t{kMaxLineLength}) [[unlikely]] {
      const std::optional<std::string_view> line = ReadLineAcrossBlocks();
      has_mark = line && line->find(mark) != line->npos;
      return line;
    }
    return TakeLine(line_end - start, TerminatorLength(line_end));
  }

  /// The bytes of the current block from the next line on, for a reader that converts a line
  /// where it lies and then takes it with TakeLineOfLength. Valid until the next read.
  std::string_view Ahead() const { return {data_ + cursor_, end_ - cursor_}; }
  /// Takes the next line, which the caller found to be `length` bytes followed by a line end,
  /// with at least one more byte of Ahead() behind that line end.
  std::string_view TakeLineOfLength(std::size_t length) {
    return TakeLine(length, TerminatorLength(data_ + cursor_ + length));
  }
  /// Takes the lines that the caller walked where they lie: `count` lines, which end at `end` of
  /// Ahead(), the last of which is `last_length` bytes from `last_begin`. Gives that last line.
  std::string_view TakeLines(std::uint32_t count, std::size_t last_begin, std::size_t last_length,
                             std::size_t end) {
    last_line_offset_ = buffer_offset_ + static_cast<std::int64_t>(cursor_ + last_begin);
    last_line_length_ = last_length;
    const char* const last = data_ + cursor_ + last_begin;
    cursor_ += end;
    line_number_ += count;
    return {last, last_length};
  }
  /// Takes the lines ahead, within the current block, whose every byte passes `is_blank` (which
  /// no line end passes), as ReadLine would take them one by one; gives how many, and the last in
  /// `last`. A line too long to be kept whole is left to ReadLine, which cuts and tells it.
  template <class IsBlank>
  std::uint32_t TakeBlankLines(IsBlank is_blank, std::string_view& last) {
    const std::string_view ahead = Ahead();
    std::uint32_t count = 0;
    std::size_t last_begin = 0;
    std::size_t last_length = 0;
    std::size_t end = 0;
    while (true) {
      // Empty lines ended alike, the common run, cost a look at their line end alone.
      while (end + 2 < ahead.size() && ahead[end] == '\n' && ahead[end + 1] == '\n') {
        last_begin = end++;
        last_length = 0;
        ++count;
      }
      const std::size_t begin = end;
      while (end < ahead.size() && is_blank(ahead[end])) ++end;
      // The byte behind the line end tells whether the two make one line end.
      if (end + 1 >= ahead.size() || !IsLineEnd(ahead[end]) || end - begin > kMaxLineLength) {
        end = begin;
        break;
      }
      last_begin = begin;
      last_length = end - begin;
      end += TerminatorLength(&ahead[end]);
      ++count;
    }
    if (count != 0) last = TakeLines(count, last_begin, last_length, end);
    return count;
  }
  static constexpr bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
  /// Of the line end at `end`, which has a byte after it: 2 for a pair of unlike line ends.
  static std::size_t TerminatorLength(const char* end) {
    return IsLineEnd(end[1]) && end[1] != end[0] ? 2 : 1;
  }

  /// How many lines were cut so far, and the number of the first; a line read again counts again.
  std::uint32_t cut_line_count() const { return cut_line_count_; }
  std::uint32_t first_cut_line() const { return first_cut_line_; }
  /// Called with the text kept of each cut line, whichever reader reads it, at once, while
  /// line_number() is that line's, until it returns true: a title or a card read through any path
  /// is told where it is cut, and later cuts, and the same line read again, call it no more. A
  /// line that nothing reads, such as a remark, may be told otherwise: false offers the next cut.
  void OnCut(std::function<bool(std::string_view kept)> tell) { tell_cut_ = std::move(tell); }

  /// The line that `ReadLine` gave last; empty once it has left the memory.
  std::string_view last_line() const {
    if (last_line_offset_ < buffer_offset_) return {};
    return {data_ + (last_line_offset_ - buffer_offset_), last_line_length_};
  }

  /// The number of the line last read, from 1.
  std::uint32_t line_number() const { return line_number_; }
  void SetLineNumber(std::uint32_t line) { line_number_ = line; }

  /// This file's number, which no other file of the process has: with an offset, it names bytes
  /// that stay the same for as long as the process runs.
  std::uint64_t serial() const { return serial_; }

  NOXFilePosition GetPosition() const {
    return {buffer_offset_ + static_cast<std::int64_t>(cursor_), line_number_};
  }

  /// Goes to a position of this file, also one taken before the file was last opened.
  void SetPosition(NOXFilePosition position);

  /// A stack of positions: each push is ended by a pop, which returns there, or by a drop.
  void PushPosition() { marks_.push_back(GetPosition()); }
  void PopPosition();
  void DropPosition() { marks_.pop_back(); }

  /// The bytes that the file holds in memory for its lines.
  std::size_t held_bytes() const { return buffer_.capacity() + spare_.capacity(); }

  /// Whether the data ended early, because it is damaged or the device failed.
  bool HasFailed() const { return failed_; }

  const std::string& path() const { return path_; }

  /// What messages call the file; the path unless set.
  const std::string& display_name() const { return display_name_; }
  void SetDisplayName(std::string name) { display_name_ = std::move(name); }

  /// The deck version that this file declares for itself; 0 when it declares none.
  int deck_version() const { return deck_version_; }
  void SetDeckVersion(int version) { deck_version_ = version; }

 private:
  /// The first line end or `mark` in [at, end); `end` if there is none. Sixteen bytes at a time,
  /// as a deck's lines are some tens of bytes long.
  static const char* FindLineEndOrMark(const char* at, const char* end, char mark) {
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i carriage_return = _mm_set1_epi8('\r');
    const __m128i marks = _mm_set1_epi8(mark);
    for (; end - at >= 16; at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i found = _mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi8(bytes, feed), _mm_cmpeq_epi8(bytes, carriage_return)),
          _mm_cmpeq_epi8(bytes, marks));
      if (const int bits = _mm_movemask_epi8(found)) {
        return at + std::countr_zero(static_cast<unsigned>(bits));
      }
    }
#endif
    while (at != end && !IsLineEnd(*at) && *at != mark) ++at;
    return at;
  }
  std::string_view TakeLine(std::size_t length, std::size_t terminator_length) {
    const char* const start = data_ + cursor_;
    last_line_offset_ = GetPosition().offset;
    cursor_ += length + terminator_length;
    ++line_number_;
    last_line_length_ = length;
    return {start, last_line_length_};
  }

  std::optional<std::string_view> ReadLineAcrossBlocks();
  /// Gives the first kMaxLineLength bytes of the line at the cursor, and passes over the rest.
  std::string_view CutLongLine();
  bool ReadBlock();
  std::size_t ReadBlockHere();
  /// Joins the block that the worker read to the bytes still needed.
  std::size_t TakeBlockReadAhead();
  void PostBlockReadAhead();
  void DropBlockReadAhead();
  /// The first byte that must stay in memory: 64 kB behind the cursor, or the oldest mark.
  std::int64_t FirstKeptOffset() const;
  void DiscardOldBytes();

  FileHandle handle_;
  std::uint64_t serial_;
  std::string path_;
  std::string display_name_;
  int deck_version_ = 0;

  // `data_[0, end_)`, inside `buffer_`, holds the bytes of the file from `buffer_offset_` on.
  std::vector<char> buffer_;
  char* data_ = nullptr;
  std::int64_t buffer_offset_ = 0;
  std::size_t cursor_ = 0;
  std::size_t end_ = 0;
  bool exhausted_ = false;
  bool failed_ = false;

  std::uint32_t line_number_ = 0;
  std::int64_t last_line_offset_ = -1;
  std::size_t last_line_length_ = 0;
  std::vector<NOXFilePosition> marks_;
  std::string cut_line_;
  std::uint32_t cut_line_count_ = 0;
  std::uint32_t first_cut_line_ = 0;
  std::function<bool(std::string_view)> tell_cut_;
  bool cut_told_ = false;

  // The worker's buffer, which it fills from `ahead_start_` on while `ahead_pending_`; it then
  // becomes `buffer_`, behind the bytes kept of the one before.
  std::vector<char> spare_;
  std::size_t ahead_start_ = 0;
  bool ahead_pending_ = false;
  // Off where the file settings ask for every read on the calling thread.
  bool reads_ahead_ = true;
  unsigned blocks_in_order_ = 0;
  std::unique_ptr<BlockReadAhead> read_ahead_;  // Last, so that it stops first.
};

}  // namespace quarion
