/*
 * Reads a file through one large buffer, as lines, as raw bytes or from a given position. The
 * unread bytes lie between begin_ and end_, and buffer_offset_ is the file position of the
 * buffer's first byte; every method that moves data keeps these three in step. Lines are handed
 * out as views into the buffer, so a view holds only until the next call that reads or moves it.
 */
#include "results/formats/line_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "expr/functions/messages.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {

bool LineFile::Open(const std::string& path) {
  Close();
  path_ = path;
  error_.clear();
  // Cleared first, so that a value left by an earlier call is not taken for the cause.
  errno = 0;
  file_ = OpenFile(path, "rb");
  if (file_ == nullptr) {
    error_ = errno != 0 ? std::strerror(errno) : "the system gave no cause";
    return false;
  }
  // Curve files are read front to back; a large buffer keeps the calls few, and twice the longest
  // line keeps the moves of a line's start to the front rare.
  buffer_.resize(2 * kLongestLine);
  begin_ = end_ = 0;
  buffer_offset_ = 0;
  at_file_end_ = false;
  last_line_ended_ = last_line_cut_ = false;
  return true;
}

void LineFile::Close() {
  // Nothing was written: a failed close loses nothing.
  file_.reset();
}

std::size_t LineFile::ReadSome(char* data, std::size_t size) {
  errno = 0;
  const std::size_t read = std::fread(data, 1, size, file_.get());
  // A short read without an error is just the end of the file. error_ stays set until the next
  // Open, so a failure is told once.
  if (read < size && std::ferror(file_.get()) && error_.empty()) {
    error_ = errno != 0 ? std::strerror(errno) : "the system gave no cause";
    ReportWarning("Reading \"" + path_ + "\" failed after byte " +
                  std::to_string(buffer_offset_ + static_cast<std::int64_t>(end_ + read)) + " (" +
                  error_ + "): what follows in the file is not read.");
  }
  return read;
}

bool LineFile::Refill() {
  // Drops whatever is buffered, so callers must have used it up. The offset moves on and end_
  // becomes 0 before ReadSome, whose warning adds the two.
  buffer_offset_ += static_cast<std::int64_t>(end_);
  begin_ = end_ = 0;
  end_ = ReadSome(buffer_.data(), buffer_.size());
  at_file_end_ = end_ < buffer_.size();
  return end_ > 0;
}

// Keeps the unread bytes and fills up behind them. With begin_ 70 and end_ 100, 30 bytes move to
// the front and the offset grows by 70, so Tell gives the same position.
void LineFile::TopUp() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    buffer_offset_ += static_cast<std::int64_t>(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  while (end_ < buffer_.size() && !at_file_end_) {
    const std::size_t read = ReadSome(buffer_.data() + end_, buffer_.size() - end_);
    if (read == 0) at_file_end_ = true;
    end_ += read;
  }
}

bool LineFile::ReadLine(std::string_view& line, std::size_t most) {
  // At least 1, so that each call moves on; at most the longest line, so that the line and the
  // byte behind it fit the buffer.
  most = std::clamp<std::size_t>(most, 1, kLongestLine);
  // The line, or as much of it as is asked for, and the byte behind it lie in the buffer.
  if (end_ - begin_ <= most && !at_file_end_) TopUp();
  if (begin_ == end_) return false;
  const char* const start = buffer_.data() + begin_;
  const std::size_t available = end_ - begin_;
  // Looking one byte further finds the end of a line of exactly the asked length. With most = 5,
  // "abcde" and its line feed come whole, while "abcdefgh" gives "abcde", marked as cut, and then
  // "fgh".
  if (const void* lf = std::memchr(start, '\n', std::min(available, most + 1)); lf != nullptr) {
    const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    line = std::string_view(start, n);
    begin_ += n + 1;
    last_line_ended_ = true;
    last_line_cut_ = false;
    return true;
  }
  const std::size_t n = std::min(available, most);
  line = std::string_view(start, n);
  begin_ += n;
  last_line_ended_ = false;
  last_line_cut_ = available > most;
  return true;
}

// Does something only after a cut line; otherwise it would swallow the next one.
void LineFile::SkipRestOfLine() {
  if (!last_line_cut_) return;
  last_line_cut_ = false;
  while (begin_ < end_ || (!at_file_end_ && Refill())) {
    const char* const start = buffer_.data() + begin_;
    if (const void* lf = std::memchr(start, '\n', end_ - begin_); lf != nullptr) {
      begin_ += static_cast<std::size_t>(static_cast<const char*>(lf) - start) + 1;
      last_line_ended_ = true;
      return;
    }
    begin_ = end_;
  }
}

// On false, the bytes read before the end of the file are already in data and used up.
bool LineFile::ReadBytes(void* data, std::size_t size) {
  char* out = static_cast<char*>(data);
  while (size > 0) {
    if (begin_ == end_ && !Refill()) return false;
    const std::size_t n = std::min(size, end_ - begin_);
    std::memcpy(out, buffer_.data() + begin_, n);
    begin_ += n;
    out += n;
    size -= n;
  }
  return true;
}

bool LineFile::Seek(std::int64_t position) {
  if (position < 0) return false;
  // A position within the buffer, or just behind it, needs no file access.
  if (position >= buffer_offset_ && position <= buffer_offset_ + static_cast<std::int64_t>(end_)) {
    begin_ = static_cast<std::size_t>(position - buffer_offset_);
    return true;
  }
  if (std::fseek(file_.get(), static_cast<long>(position), SEEK_SET) != 0) return false;
  buffer_offset_ = position;
  begin_ = end_ = 0;
  at_file_end_ = false;
  return true;
}

// The file handle itself is further on, by the bytes buffered but not yet used.
std::int64_t LineFile::Tell() const { return buffer_offset_ + static_cast<std::int64_t>(begin_); }

std::int64_t LineFile::Size() const {
  std::FILE* const file = file_.get();
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  // Put back because the next fill of the buffer goes on from the handle's position.
  std::fseek(file, here, SEEK_SET);
  return size;
}

std::string_view WithoutByteOrderMark(std::string_view line) {
  if (line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  return line;
}

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

void CutEndWarning::Check(const LineFile& file, std::string_view line, const std::string& path) {
  if (told_ || !file.last_line_unended()) return;
  line = WithoutLineEnd(line);
  // A space or separator at the end shows the last value was complete: "1.5, 2.5," passes, "1.5,
  // 2." is told.
  if (line.empty() || IsSpace(line.back()) || line.back() == ',' || line.back() == ';') return;
  told_ = true;
  ReportWarning("The last line of \"" + path +
                "\" stops inside a value without a line end, as a file cut there does: its "
                "last value may be cut short, and the columns behind it are read as 0: " +
                std::string(line));
}

}  // namespace quarion::results
