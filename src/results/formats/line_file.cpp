#include "results/formats/line_file.hpp"

#include <algorithm>
#include <cstring>

namespace quarion::results {

bool LineFile::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  // Curve files are read front to back; a large buffer keeps the calls few.
  buffer_.resize(1 << 20);
  begin_ = end_ = 0;
  buffer_offset_ = 0;
  return true;
}

void LineFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool LineFile::Refill() {
  buffer_offset_ += static_cast<std::int64_t>(end_);
  begin_ = end_ = 0;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  return end_ > 0;
}

bool LineFile::ReadLine(std::string_view& line) {
  if (begin_ == end_ && !Refill()) return false;
  const char* start = buffer_.data() + begin_;
  if (const void* lf = std::memchr(start, '\n', end_ - begin_); lf != nullptr) {
    const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    line = std::string_view(start, n);
    begin_ += n + 1;
    last_line_ended_ = true;
    return true;
  }
  // The line goes on beyond the buffer: gather it, however long it is.
  line_.assign(start, end_ - begin_);
  begin_ = end_;
  while (Refill()) {
    start = buffer_.data();
    if (const void* lf = std::memchr(start, '\n', end_); lf != nullptr) {
      const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
      line_.append(start, n);
      begin_ = n + 1;
      line = line_;
      last_line_ended_ = true;
      return true;
    }
    line_.append(start, end_);
    begin_ = end_;
  }
  line = line_;
  last_line_ended_ = false;
  return true;
}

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
  if (position >= buffer_offset_ && position <= buffer_offset_ + static_cast<std::int64_t>(end_)) {
    begin_ = static_cast<std::size_t>(position - buffer_offset_);
    return true;
  }
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) return false;
  buffer_offset_ = position;
  begin_ = end_ = 0;
  return true;
}

std::int64_t LineFile::Tell() const { return buffer_offset_ + static_cast<std::int64_t>(begin_); }

std::int64_t LineFile::Size() const {
  const long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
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

}  // namespace quarion::results
