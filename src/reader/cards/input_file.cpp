#include "reader/cards/input_file.hpp"

#include <algorithm>
#include <utility>

namespace quarion {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::int64_t kKeptBehindCursor = 64 * 1024;
constexpr std::uint64_t kPageSize = 4096;

}  // namespace

std::unique_ptr<NOXInputFile> NOXInputFile::Open(const std::string& path) {
  FileHandle handle = OpenDeckFile(path);
  return handle ? std::make_unique<NOXInputFile>(std::move(handle), path) : nullptr;
}

std::unique_ptr<NOXInputFile> NOXInputFile::FromText(std::string name, std::string_view text) {
  auto file = std::make_unique<NOXInputFile>(nullptr, std::move(name));
  file->buffer_ = text;
  file->end_ = text.size();
  return file;
}

NOXInputFile::NOXInputFile(FileHandle handle, std::string path)
    : handle_(std::move(handle)),
      path_(std::move(path)),
      display_name_(path_),
      exhausted_(handle_ == nullptr) {}

void NOXInputFile::SetPosition(NOXFilePosition position) {
  line_number_ = position.line;
  const std::int64_t cursor = position.offset - buffer_offset_;
  if (cursor >= 0 && cursor <= static_cast<std::int64_t>(end_)) {
    cursor_ = static_cast<std::size_t>(cursor);
    return;
  }
  buffer_offset_ = position.offset;
  cursor_ = end_ = 0;
  last_line_offset_ = -1;
  exhausted_ = !handle_ || fsetpos(handle_.get(), &position.offset) != 0;
  failed_ = failed_ || exhausted_;
}

void NOXInputFile::PopPosition() {
  SetPosition(marks_.back());
  marks_.pop_back();
}

std::optional<std::string_view> NOXInputFile::ReadLineAcrossBlocks() {
  std::size_t searched = 0;
  while (true) {
    const std::string_view unread(buffer_.data() + cursor_, end_ - cursor_);
    const std::size_t line_end = std::min(unread.find_first_of("\n\r", searched), unread.size());
    if (line_end > kMaxLineLength) return CutLongLine();
    if (line_end + 1 < unread.size())
      return TakeLine(line_end, TerminatorLength(&unread[line_end]));
    if (exhausted_) {
      if (line_end < unread.size()) return TakeLine(line_end, 1);
      return unread.empty() ? std::nullopt : std::optional(TakeLine(unread.size(), 0));
    }
    searched = line_end;
    ReadBlock();
  }
}

std::string_view NOXInputFile::CutLongLine() {
  cut_line_.assign(buffer_.data() + cursor_, kMaxLineLength);
  last_line_offset_ = GetPosition().offset;
  last_line_length_ = kMaxLineLength;
  ++line_number_;
  if (cut_line_count_++ == 0) first_cut_line_ = line_number_;
  cursor_ += kMaxLineLength;
  while (true) {
    const std::string_view unread(buffer_.data() + cursor_, end_ - cursor_);
    const std::size_t line_end = unread.find_first_of("\n\r");
    if (line_end != unread.npos && (line_end + 1 < unread.size() || exhausted_)) {
      cursor_ += line_end + (line_end + 1 < unread.size() ? TerminatorLength(&unread[line_end]) : 1);
      return cut_line_;
    }
    if (exhausted_) {
      cursor_ = end_;
      return cut_line_;
    }
    // What the line holds beyond its cut is given to nobody: the buffer keeps no more than the
    // byte that may begin its line end, even where a position was pushed before it.
    const std::size_t kept = line_end == unread.npos ? 0 : unread.size() - line_end;
    std::memmove(buffer_.data(), buffer_.data() + end_ - kept, kept);
    buffer_offset_ += static_cast<std::int64_t>(end_ - kept);
    cursor_ = 0;
    end_ = kept;
    ReadBlock();
  }
}

bool NOXInputFile::ReadBlock() {
  if (exhausted_) return false;
  // Room for the kept bytes and a block, so that the buffer stays where DiscardOldBytes saw it.
  if (buffer_.capacity() < 2 * kBlockSize) buffer_.reserve(2 * kBlockSize);
  DiscardOldBytes();
  if (buffer_.size() < end_ + kBlockSize) buffer_.resize(end_ + kBlockSize);
  const std::size_t count = fread(buffer_.data() + end_, 1, kBlockSize, handle_.get());
  end_ += count;
  if (count < kBlockSize) {
    exhausted_ = true;
    failed_ = failed_ || ferror(handle_.get()) != 0;
  }
  return count > 0;
}

void NOXInputFile::DiscardOldBytes() {
  std::int64_t first_kept = GetPosition().offset - kKeptBehindCursor;
  for (const NOXFilePosition& mark : marks_) first_kept = std::min(first_kept, mark.offset);
  // Up to a page more is kept, so that each byte of the file lands as far into a page of the
  // buffer as it lies in a page of the file. The system then copies the next block page onto
  // page; a few bytes out, some processors copy it several times slower.
  const auto start = reinterpret_cast<std::uintptr_t>(buffer_.data());
  first_kept -= static_cast<std::int64_t>((static_cast<std::uint64_t>(first_kept) - start) % kPageSize);
  if (first_kept <= buffer_offset_) return;
  const auto count = static_cast<std::size_t>(first_kept - buffer_offset_);
  std::memmove(buffer_.data(), buffer_.data() + count, end_ - count);
  buffer_offset_ = first_kept;
  cursor_ -= count;
  end_ -= count;
}

}  // namespace quarion
