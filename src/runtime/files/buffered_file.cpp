/*
 * Serves block and line reads of a read-only file from jobs that worker streams read ahead.
 * ReadLine goes through a line buffer, ReadBlock drops that buffer first, and both end in
 * ReadFromPosition, which repeats ReadAt or ReadDoubleBuffered until the request is met.
 * `position_` is the file offset behind the line buffer, so the caller's place is `position_` less
 * the buffered bytes not yet consumed. How much of a job was used decides the size of the next.
 */
#include "runtime/files/buffered_file.hpp"

#include <algorithm>
#include <utility>

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// A reader further than this ahead of the worker does better to start a new job than to wait.
constexpr std::size_t kLongestWait = 262144;

// The order settles modes with several letters: S wins over R, and R over C.
AccessPattern PatternOfMode(std::string_view mode) {
  if (Contains(mode, "S")) return AccessPattern::kSequential;
  if (Contains(mode, "R")) return AccessPattern::kRandom;
  return Contains(mode, "C") ? AccessPattern::kDoubleBuffered : AccessPattern::kNone;
}

ReadOnlyFile::Hint HintOf(AccessPattern pattern) {
  switch (pattern) {
    case AccessPattern::kSequential:
    case AccessPattern::kDoubleBuffered:
      return ReadOnlyFile::Hint::kSequential;
    case AccessPattern::kRandom:
      return ReadOnlyFile::Hint::kRandom;
    default:
      return ReadOnlyFile::Hint::kNone;
  }
}

/// Copies what the first `valid` bytes of a job hold from `offset` on.
std::size_t CopyOut(const zwReadJob& job, std::size_t valid, std::span<char> bytes,
                    std::int64_t offset) {
  // `valid` may be less than the job's length while the job still arrives. With a job at 1000, 500
  // valid bytes and 400 asked at 1200, start is 200 and 300 bytes are copied.
  if (offset < job.offset || std::cmp_greater_equal(offset - job.offset, valid)) return 0;
  const std::size_t start = offset - job.offset;
  const std::size_t count = std::min(bytes.size(), valid - start);
  std::copy_n(&job.buffer[start], count, bytes.data());
  return count;
}

constexpr bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

zwFile::zwFile(const std::string& name, std::string_view mode, const FileSettings& settings)
    : settings_(settings), streams_(name, settings), size_(streams_.file().size()) {
  Restart(mode);
}

void zwFile::Restart(std::string_view mode) {
  ApplyAccessPattern(settings_.access_pattern.value_or(PatternOfMode(mode)));
  SetPosition(0);
}

// Once the changes reach the limit, the pattern is pinned to the one from the settings, or to
// none. If that is a change itself, the count passes the limit and later calls return at once.
void zwFile::SetAccessPatternFlags(AccessPattern pattern) {
  if (pattern_changes_ > settings_.pattern_change_limit) return;
  if (pattern_changes_ == settings_.pattern_change_limit) {
    pattern = settings_.access_pattern.value_or(AccessPattern::kNone);
  }
  if (pattern != pattern_) ++pattern_changes_;
  ApplyAccessPattern(pattern);
}

void zwFile::ApplyAccessPattern(AccessPattern pattern) {
  if (std::exchange(pattern_, pattern) != pattern) streams_.file().Advise(HintOf(pattern));
}

int zwFile::SetPosition(std::int64_t offset) {
  if (offset < 0) return 1;
  // A target within the line buffer only moves `consumed_`: with `position_` 1000 and 400 bytes
  // filled, offset 700 gives 400 - 300 = 100. Other targets drop the buffer and are cut to the
  // file's size.
  if (offset <= position_ && std::cmp_less_equal(position_ - offset, filled_)) {
    consumed_ = filled_ - (position_ - offset);
  } else {
    DropLineBuffer();
    position_ = std::min(offset, size_);
  }
  return 0;
}

std::size_t zwFile::ReadBlock(std::span<char> bytes) {
  DropLineBuffer();
  return ReadFromPosition(bytes);
}

std::size_t zwFile::ReadLine(std::span<char> bytes) {
  std::size_t stored = 0;
  while (stored < bytes.size() && FillLineBuffer()) {
    const std::string_view room = Unconsumed().substr(0, bytes.size() - stored);
    const auto end = std::ranges::find_if(room, IsLineEnd);
    const std::size_t count = end - room.begin() + (end != room.end());
    stored += room.copy(&bytes[stored], count);
    consumed_ += count;
    if (end == room.end()) continue;

    const char partner = *end == '\n' ? '\r' : '\n';
    // Either order of the two characters counts as one line end. The partner may lie in the next
    // buffer, hence the refill, while two equal characters end two lines.
    if (stored < bytes.size() && FillLineBuffer() && line_[consumed_] == partner) {
      bytes[stored++] = line_[consumed_++];
    }
    break;
  }
  return stored;
}

bool zwFile::FillLineBuffer() {
  if (consumed_ < filled_) return true;
  if (position_ >= size_) return false;
  line_.resize(std::min<std::int64_t>(settings_.stream_size, size_));
  filled_ = ReadFromPosition(line_);
  consumed_ = 0;
  return filled_ > 0;
}

void zwFile::DropLineBuffer() {
  // Must come before the counts are cleared, or the unconsumed bytes would be skipped.
  position_ = LogicalPosition();
  filled_ = consumed_ = 0;
}

std::size_t zwFile::ReadFromPosition(std::span<char> bytes) {
  bytes = bytes.first(std::min<std::size_t>(bytes.size(), size_ - position_));
  std::size_t done = 0;
  while (done < bytes.size() && !failed_) {
    const std::size_t count = pattern_ == AccessPattern::kDoubleBuffered
                                  ? ReadDoubleBuffered(bytes.subspan(done), position_)
                                  : ReadAt(bytes.subspan(done), position_);
    // An empty read before the file's end is a failure, and it sticks: later reads return 0 bytes.
    failed_ = count == 0;
    done += count;
    position_ += count;
  }
  return done;
}

std::size_t zwFile::ReadAt(std::span<char> bytes, std::int64_t offset) {
  const zwReadJob& job = streams_.job();
  // With 100000 bytes arrived, an offset 400000 into the job is beyond 362144 and starts a new job
  // instead of waiting.
  if (!job.Holds(offset) ||
      std::cmp_greater(offset - job.offset, streams_.Arrived() + kLongestWait)) {
    // Nothing could be read ahead of so large a request, so it skips the buffer.
    if (bytes.size() >= settings_.LargestJob()) return streams_.file().Read(bytes, offset);
    Post(offset, NextJobSize(bytes.size(), offset));
  }
  const std::size_t arrived = streams_.Await(offset - job.offset + bytes.size());
  const std::size_t count = CopyOut(job, arrived, bytes, offset);
  job_consumed_ += count;
  return count;
}

std::size_t zwFile::ReadDoubleBuffered(std::span<char> bytes, std::int64_t offset) {
  if (!window_.Holds(offset)) {
    if (!streams_.job().Holds(offset)) Post(offset, settings_.LargestJob());
    streams_.Await(streams_.job().length);
    streams_.TakeJob(window_);
    // The next job runs while the caller copies out of the window.
    if (window_.length > 0 && window_.End() < size_) Post(window_.End(), settings_.LargestJob());
  }
  return CopyOut(window_, window_.length, bytes, offset);
}

std::size_t zwFile::NextJobSize(std::size_t requested, std::int64_t offset) {
  // Rounds up to whole granules: 5000 bytes at a granule of 4096 become 8192.
  const auto in_granules = [this](std::size_t size) {
    return (size + settings_.granule - 1) / settings_.granule * settings_.granule;
  };
  const zwReadJob& last = streams_.job();
  const std::size_t arrived = streams_.Arrived();
  const std::size_t percent_used = arrived == 0 ? 0 : 100 * job_consumed_ / arrived;
  const bool goes_on =
      offset > last.offset && std::cmp_less_equal(offset - last.offset, job_consumed_);

  if (percent_used > 90 && goes_on) {
    std::size_t factor = settings_.throttle == 1 ? settings_.stream_count : 2;
    if (settings_.throttle != 1 && settings_.throttle != 2) {
      growth_exponent_ = std::min(growth_exponent_ + 1, 24u);
      factor = std::size_t{1} << growth_exponent_;
    }
    // The clamp needs `requested` to be no more than the largest job; ReadAt has already served
    // bigger requests directly.
    return std::clamp(in_granules(arrived * factor), requested, settings_.LargestJob());
  }
  growth_exponent_ = 0;
  // A jump or a poorly used job ends the growth. Below 75 percent use only the request counts,
  // otherwise at least the last length is kept.
  return in_granules(percent_used < 75 ? requested : std::max(requested, last.length));
}

void zwFile::Post(std::int64_t offset, std::size_t length) {
  streams_.Post(offset, std::min<std::size_t>(length, size_ - offset));
  // Reset only now, since NextJobSize judges the previous job by this count.
  job_consumed_ = 0;
}

}  // namespace quarion
