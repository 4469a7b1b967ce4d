/*
 * Serves inflated gzip data at any offset, though zlib can only go forward. A read asks for the
 * bytes at the current position; if the window lacks them, inflating goes on from where it stands
 * or from a saved checkpoint until it passes that position. The window's end always matches the
 * inflater's offset, so replacing the inflater must also empty the window. Seeking only records
 * the position, and the next read does the work.
 */
#include "runtime/files/gzip_stream.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>

namespace quarion {
namespace {

constexpr std::size_t kStep = 256 << 10;        // Inflated at a time.
constexpr std::size_t kWindow = 8 * kStep;      // When it is full,
constexpr std::size_t kKeptBehind = 2 * kStep;  // this much of it stays.

// A checkpoint holds some 40 KiB of zlib state, one hundredth of this.
constexpr std::int64_t kCheckpointDistance = 4 << 20;

}  // namespace

/// One place in the compressed data, from which inflating can go on.
class GzipStream::Inflater {
 public:
  enum class State { kInflating, kFinished, kDamaged };

  Inflater() {
    constexpr int kGzipWindowBits = 15 + 16;
    if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
  }

  // The source is not const because inflateCopy takes a mutable pointer. The copied next_in may
  // point to a buffer that is gone, which does no harm, as Inflate sets the input anew before each
  // use.
  Inflater(Inflater& other)
      : consumed_(other.consumed_), offset_(other.offset_), state_(other.state_) {
    if (inflateCopy(&stream_, &other.stream_) != Z_OK) throw std::bad_alloc();
  }

  ~Inflater() { inflateEnd(&stream_); }
  Inflater& operator=(const Inflater&) = delete;

  std::int64_t offset() const { return offset_; }
  State state() const { return state_; }

  /// Fills `bytes` unless the data ends first, and returns how many came.
  std::size_t Inflate(const ReadOnlyFile& file, std::span<char> bytes) {
    stream_.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream_.avail_out = bytes.size();
    std::array<char, 16384> input;
    while (state_ == State::kInflating && stream_.avail_out > 0) {
      const std::size_t available = file.Read(input, consumed_);
      stream_.next_in = reinterpret_cast<Bytef*>(input.data());
      stream_.avail_in = available;
      const int status = inflate(&stream_, Z_NO_FLUSH);
      // Only input that zlib used is counted, and the rest is read again: 16384 bytes with 1000
      // left over advance this by 15384.
      consumed_ += available - stream_.avail_in;
      if (status == Z_STREAM_END) {
        // A file may hold several members. Other bytes after a member are padding.
        if (!HasGzipMagic(file, consumed_)) state_ = State::kFinished;
        inflateReset(&stream_);
      } else if (status != Z_OK) {
        // Truncated data ends up here too: with no input left, inflate can make no progress and
        // returns Z_BUF_ERROR.
        state_ = State::kDamaged;
      }
    }
    const std::size_t count = bytes.size() - stream_.avail_out;
    offset_ += count;
    return count;
  }

 private:
  z_stream stream_{};
  std::int64_t consumed_ = 0;
  std::int64_t offset_ = 0;
  State state_ = State::kInflating;
};

bool HasGzipMagic(const ReadOnlyFile& file, std::int64_t offset) {
  std::array<char, 2> magic = {};
  // A read past the end leaves the zeros in place, which do not match the magic.
  file.Read(magic, offset);
  return magic == std::array{'\x1f', '\x8b'};
}

GzipStream::GzipStream(const std::string& path)
    : file_(path), inflater_(std::make_unique<Inflater>()) {
  // A checkpoint at offset 0 ensures that RestartNear finds one at or before any position, as
  // SetPosition refuses negative ones.
  checkpoints_.push_back(std::make_unique<Inflater>());
}

GzipStream::~GzipStream() = default;

int GzipStream::SetPosition(std::int64_t offset) {
  if (offset < 0) return -1;
  position_ = offset;
  met_end_ = false;
  return 0;
}

std::size_t GzipStream::Read(std::span<char> bytes, bool stop_after_line) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::string_view part = Available().substr(0, bytes.size() - done);
    // Reading exactly up to the end leaves this false; it takes a read that wants more and finds
    // nothing.
    met_end_ = part.empty();
    const std::size_t line_end = stop_after_line ? part.find('\n') : std::string_view::npos;
    if (line_end != std::string_view::npos) part = part.substr(0, line_end + 1);
    done += part.copy(&bytes[done], part.size());
    position_ += part.size();
    if (met_end_ || line_end != std::string_view::npos) break;
  }
  return done;
}

std::string_view GzipStream::Available() {
  RestartNear(position_);
  while (inflater_->offset() <= position_) {
    if (!ExtendWindow()) return {};
  }
  const std::size_t ahead = inflater_->offset() - position_;
  return {&window_[filled_ - ahead], ahead};
}

// Picks the cheapest place to go on from. With the inflater at 10 MiB and checkpoints at 0, 4 and
// 8 MiB, a seek to 5 MiB lies before the window, which holds at most 2 MiB, so inflating restarts
// at 4 MiB.
void GzipStream::RestartNear(std::int64_t offset) {
  const bool behind = offset < inflater_->offset() - static_cast<std::int64_t>(filled_);
  if (!behind && offset <= inflater_->offset()) return;
  Inflater& nearest =
      **std::prev(std::ranges::upper_bound(checkpoints_, offset, {}, &Inflater::offset));
  // Going forward, a checkpoint helps only if it lies beyond the point already reached.
  if (!behind && nearest.offset() <= inflater_->offset()) return;
  inflater_ = std::make_unique<Inflater>(nearest);
  filled_ = 0;
}

bool GzipStream::ExtendWindow() {
  if (filled_ + kStep > kWindow) {
    // The window is over 1.75 MiB full here, so the 512 KiB kept cannot overlap their new place at
    // the front.
    std::copy_n(&window_[filled_ - kKeptBehind], kKeptBehind, window_.data());
    filled_ = kKeptBehind;
  }
  window_.resize(std::max(window_.size(), filled_ + kStep));
  const std::size_t count = inflater_->Inflate(file_, {&window_[filled_], kStep});
  filled_ += count;
  // Bytes inflated before the damage are still delivered; the failure shows once a step gives
  // none.
  if (count == 0 && inflater_->state() == Inflater::State::kDamaged) failed_ = true;
  // Comparing with the last checkpoint keeps the list sorted and free of duplicates when older
  // data is inflated again, as the binary search in RestartNear needs.
  if (inflater_->offset() >= checkpoints_.back()->offset() + kCheckpointDistance) {
    checkpoints_.push_back(std::make_unique<Inflater>(*inflater_));
  }
  return count > 0;
}

}  // namespace quarion
