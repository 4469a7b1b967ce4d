#include "reader/cards/input_file.hpp"

#include <algorithm>
#include <atomic>
#include <utility>

#include "reader/mesh/card_crew.hpp"
#include "runtime/files/block_read_ahead.hpp"
#include "runtime/platform/environment.hpp"

namespace quarion {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::int64_t kKeptBehindCursor = 64 * 1024;
// A pushed position keeps the bytes behind the cursor in memory up to this far: a reader that looks
// ahead over more, as over a keyword's lines up to the next keyword whatever lies between, reads
// the file again from there when it returns, so that no input costs memory in proportion to it.
constexpr std::int64_t kKeptBehindMark = 4 * 1024 * 1024;
constexpr std::uint64_t kPageSize = 4096;
// Room before a block read ahead for the bytes kept of the block before: the last 64 kB and the
// start of the line that crosses into the new block. Longer lines, and marks further behind, take
// the slower way, which joins the block to them.
constexpr std::size_t kRoomBeforeReadAhead = kKeptBehindCursor + 2 * kPageSize;
// The first blocks of a file are read on the caller's thread: a file that is only looked into,
// or is smaller than this, never starts a worker.
constexpr unsigned kBlocksBeforeReadAhead = 2;
// Blocks read ahead are larger, so that the worker, which has the time of one block to wake and
// read the next, stays ahead of a reader that does little more than find the line ends, and so
// that the mesh cards of a block go to the crew of threads in few hand-overs (ConvertSideBySide).
// Twice as large again, with two workers a block, took 0.8 ms from the block plate's read of 19,
// but added 3 ms to the LS-DYNA plate's read and conversion and 1.2 MiB to the block plate's
// peak.
constexpr std::size_t kReadAheadSize = 3 * kBlockSize;

std::uint64_t NextFileSerial() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

std::unique_ptr<NOXInputFile> NOXInputFile::Open(const std::string& path) {
  FileHandle handle = OpenDeckFile(path);
  return handle ? std::make_unique<NOXInputFile>(std::move(handle), path) : nullptr;
}

std::unique_ptr<NOXInputFile> NOXInputFile::FromText(std::string name, std::string_view text) {
  auto file = std::make_unique<NOXInputFile>(nullptr, std::move(name));
  file->buffer_.assign(text.begin(), text.end());
  file->data_ = file->buffer_.data();
  file->end_ = text.size();
  return file;
}

NOXInputFile::NOXInputFile(FileHandle handle, std::string path)
    : handle_(std::move(handle)),
      serial_(NextFileSerial()),
      path_(std::move(path)),
      display_name_(path_),
      exhausted_(handle_ == nullptr),
      reads_ahead_(GetEnvironmentInt("VEXLOR_FILE_IO_SYNCHRONOUS", 0) != 1) {}

NOXInputFile::~NOXInputFile() = default;

void NOXInputFile::SetPosition(NOXFilePosition position) {
  line_number_ = position.line;
  const std::int64_t cursor = position.offset - buffer_offset_;
  if (cursor >= 0 && cursor <= static_cast<std::int64_t>(end_)) {
    cursor_ = static_cast<std::size_t>(cursor);
    return;
  }
  DropBlockReadAhead();
  blocks_in_order_ = 0;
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
    const std::string_view unread(data_ + cursor_, end_ - cursor_);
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
  cut_line_.assign(data_ + cursor_, kMaxLineLength);
  last_line_offset_ = GetPosition().offset;
  last_line_length_ = kMaxLineLength;
  ++line_number_;
  cursor_ += kMaxLineLength;
  if (cut_line_count_++ == 0) first_cut_line_ = line_number_;
  if (!cut_told_ && tell_cut_) cut_told_ = tell_cut_(cut_line_);
  while (true) {
    const std::string_view unread(data_ + cursor_, end_ - cursor_);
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
    std::memmove(data_, data_ + end_ - kept, kept);
    buffer_offset_ += static_cast<std::int64_t>(end_ - kept);
    cursor_ = 0;
    end_ = kept;
    ReadBlock();
  }
}

bool NOXInputFile::ReadBlock() {
  if (exhausted_) return false;
  const std::size_t count = ahead_pending_ ? TakeBlockReadAhead() : ReadBlockHere();
  if (reads_ahead_ && !exhausted_ && ++blocks_in_order_ > kBlocksBeforeReadAhead) {
    PostBlockReadAhead();
  }
  return count > 0;
}

std::size_t NOXInputFile::ReadBlockHere() {
  // Room for the kept bytes and a block, so that the buffer stays where DiscardOldBytes saw it.
  if (buffer_.capacity() < 2 * kBlockSize) {
    const std::ptrdiff_t at = data_ - buffer_.data();
    buffer_.reserve(2 * kBlockSize);
    data_ = buffer_.data() + at;
  }
  DiscardOldBytes();
  if (buffer_.size() < end_ + kBlockSize) buffer_.resize(end_ + kBlockSize);
  data_ = buffer_.data();
  const std::size_t count = fread(data_ + end_, 1, kBlockSize, handle_.get());
  end_ += count;
  if (count < kBlockSize) {
    exhausted_ = true;
    failed_ = failed_ || ferror(handle_.get()) != 0;
  }
  return count;
}

void NOXInputFile::PostBlockReadAhead() {
  if (!read_ahead_) {
    const std::size_t slices =
        CardCrew::Get().LeavesAProcessorForAnotherHelper() ? BlockReadAhead::kMostSlices : 1;
    read_ahead_ = std::make_unique<BlockReadAhead>(handle_.get(), std::nullopt, slices);
  }
  if (spare_.size() < kRoomBeforeReadAhead + kPageSize + kReadAheadSize) {
    spare_.resize(kRoomBeforeReadAhead + kPageSize + kReadAheadSize);
  }
  // The block lands as far into a page as it lies in a page of the file (see DiscardOldBytes).
  const auto room_end = reinterpret_cast<std::uintptr_t>(spare_.data()) + kRoomBeforeReadAhead;
  const auto offset = static_cast<std::uint64_t>(buffer_offset_) + end_;
  ahead_start_ = kRoomBeforeReadAhead + (offset - room_end) % kPageSize;
  read_ahead_->Post(spare_.data() + ahead_start_, kReadAheadSize);
  ahead_pending_ = true;
}

std::size_t NOXInputFile::TakeBlockReadAhead() {
  ahead_pending_ = false;
  const BlockReadAhead::Result block = read_ahead_->Take();
  const std::int64_t first_kept = std::max(FirstKeptOffset(), buffer_offset_);
  const auto dropped = static_cast<std::size_t>(first_kept - buffer_offset_);
  const std::size_t kept = end_ - dropped;
  if (kept <= ahead_start_) {
    char* const start = spare_.data() + ahead_start_ - kept;
    std::memcpy(start, data_ + dropped, kept);
    buffer_.swap(spare_);
    data_ = start;
    buffer_offset_ = first_kept;
    cursor_ -= dropped;
    end_ = kept + block.count;
  } else {
    // More is kept than the room before the block holds: the block joins it where it is.
    DiscardOldBytes();
    if (buffer_.size() < end_ + block.count) buffer_.resize(end_ + block.count);
    data_ = buffer_.data();
    std::memcpy(data_ + end_, spare_.data() + ahead_start_, block.count);
    end_ += block.count;
  }
  if (block.count < kReadAheadSize) {
    exhausted_ = true;
    failed_ = failed_ || block.failed;
    // Nothing more is read ahead, unless the reader goes back: the worker and its buffer go now,
    // before the checks after the read need their memory.
    read_ahead_.reset();
    std::vector<char>().swap(spare_);
  }
  return block.count;
}

void NOXInputFile::DropBlockReadAhead() {
  if (!ahead_pending_) return;
  ahead_pending_ = false;
  read_ahead_->Take();
}

std::int64_t NOXInputFile::FirstKeptOffset() const {
  const std::int64_t here = GetPosition().offset;
  std::int64_t first_kept = here - kKeptBehindCursor;
  for (const NOXFilePosition& mark : marks_) {
    if (mark.offset >= here - kKeptBehindMark) first_kept = std::min(first_kept, mark.offset);
  }
  return first_kept;
}

void NOXInputFile::DiscardOldBytes() {
  std::int64_t first_kept = FirstKeptOffset();
  // Up to a page more is kept, so that each byte of the file lands as far into a page of the
  // buffer as it lies in a page of the file. The system then copies the next block page onto
  // page; a few bytes out, some processors copy it several times slower.
  char* const base = buffer_.data();
  const auto start = reinterpret_cast<std::uintptr_t>(base);
  first_kept -= static_cast<std::int64_t>((static_cast<std::uint64_t>(first_kept) - start) % kPageSize);
  first_kept = std::max(first_kept, buffer_offset_);
  const auto count = static_cast<std::size_t>(first_kept - buffer_offset_);
  if (data_ + count != base) std::memmove(base, data_ + count, end_ - count);
  data_ = base;
  buffer_offset_ = first_kept;
  cursor_ -= count;
  end_ -= count;
}

}  // namespace quarion
