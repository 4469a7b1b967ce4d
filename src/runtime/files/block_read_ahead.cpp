#include "runtime/files/block_read_ahead.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>

#include "runtime/files/open_file.hpp"
#include "runtime/platform/read_only_file.hpp"
#include "runtime/platform/spin_wait.hpp"

namespace quarion {
namespace {

/// How long a side looks for the other before it sleeps: about the time that the caller takes over
/// a block, far less than a time slice of a processor that others want.
constexpr std::chrono::microseconds kSpinFor{300};

/// A slice is no shorter than this: the wake of one more worker costs about as long as the copy of
/// so many bytes, some tens of microseconds.
constexpr std::size_t kLeastSlice = 128 * 1024;
constexpr std::int64_t kPageSize = 4096;

}  // namespace

/// A thread that reads one request at a time: at the file's position through its handle, or at an
/// offset of its plain file.
class BlockReadAhead::Worker {
 public:
  struct Request {
    char* target = nullptr;
    std::size_t size = 0;
    /// Negative for a read at the handle's position.
    std::int64_t offset = -1;
  };

  Worker(zwFileExt* file, const ReadOnlyFile* plain, bool spins)
      : file_(file), plain_(plain), spins_(spins) {}

  ~Worker() {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      stop_.store(true, std::memory_order_release);
    }
    posted_.notify_one();
    thread_.join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Post(const Request& request) {
    bool wakes;
    {
      const std::lock_guard lock(mutex_);
      request_ = request;
      ready_.store(false, std::memory_order_relaxed);
      requested_.store(true, std::memory_order_release);
      wakes = sleeps_;
    }
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread(&Worker::Work, this);
      } catch (const std::system_error&) {
        // Out of threads: the same bytes, without the overlap.
        const std::lock_guard lock(mutex_);
        requested_.store(false, std::memory_order_relaxed);
        result_ = Read(request);
        ready_.store(true, std::memory_order_release);
      }
      return;
    }
    // A worker that still spins finds the request by itself.
    if (wakes) posted_.notify_one();
  }

  Result Take() {
    if (spins_) SpinUntil(kSpinFor, [this] { return ready_.load(std::memory_order_acquire); });
    std::unique_lock lock(mutex_);
    caller_sleeps_ = true;
    done_.wait(lock, [this] { return ready_.load(std::memory_order_relaxed); });
    caller_sleeps_ = false;
    ready_.store(false, std::memory_order_relaxed);
    return result_;
  }

 private:
  Result Read(const Request& request) const {
    if (request.offset < 0) {
      const std::size_t count = fread(request.target, 1, request.size, file_);
      return {count, count < request.size && ferror(file_) != 0};
    }
    // Up to the size that the file had when opened, as the handle reads it; fewer is a failure.
    const auto size = static_cast<std::size_t>(std::clamp<std::int64_t>(
        plain_->size() - request.offset, 0, static_cast<std::int64_t>(request.size)));
    const std::size_t count = plain_->Read({request.target, size}, request.offset);
    return {count, count < size};
  }

  void Work() {
    for (;;) {
      // The caller posts the next block about as soon as it takes this one.
      if (spins_) {
        SpinUntil(kSpinFor, [this] {
          return requested_.load(std::memory_order_acquire) ||
                 stop_.load(std::memory_order_acquire);
        });
      }
      std::unique_lock lock(mutex_);
      sleeps_ = true;
      posted_.wait(lock, [this] {
        return stop_.load(std::memory_order_relaxed) || requested_.load(std::memory_order_relaxed);
      });
      sleeps_ = false;
      if (stop_.load(std::memory_order_relaxed)) return;
      requested_.store(false, std::memory_order_relaxed);
      const Request request = request_;
      lock.unlock();
      const Result result = Read(request);
      lock.lock();
      result_ = result;
      ready_.store(true, std::memory_order_release);
      const bool wakes = caller_sleeps_;
      lock.unlock();
      if (wakes) done_.notify_one();
    }
  }

  zwFileExt* const file_;
  const ReadOnlyFile* const plain_;
  /// Whether the two sides look for each other before they sleep; see the class.
  const bool spins_;
  std::mutex mutex_;  // Guards what follows but for the atomics' stores, made under it too.
  std::condition_variable posted_;
  std::condition_variable done_;
  Request request_;
  // Read without the lock by the side that spins.
  std::atomic<bool> requested_{false};
  std::atomic<bool> ready_{false};
  std::atomic<bool> stop_{false};
  /// Which side waits on its condition: the other wakes it.
  bool sleeps_ = false;
  bool caller_sleeps_ = false;
  Result result_;
  std::thread thread_;
};

BlockReadAhead::BlockReadAhead(zwFileExt* file, std::optional<bool> spins, std::size_t slices)
    : file_(file),
      plain_(file->stream.PlainFile()),
      spins_(spins.value_or(AreProcessorsIdle(kProcessorsIdleToSpin))),
      most_slices_(plain_ == nullptr ? 1 : std::clamp<std::size_t>(slices, 1, kMostSlices)) {}

// The workers go first, each once its request is done.
BlockReadAhead::~BlockReadAhead() = default;

void BlockReadAhead::Post(char* target, std::size_t size) {
  std::size_t slices = std::clamp<std::size_t>(size / kLeastSlice, 1, most_slices_);
  if (slices > 1 && fgetpos(file_, &offset_) != 0) slices = 1;
  size_ = size;
  slice_count_ = slices;
  while (workers_.size() < slices) {
    workers_.push_back(std::make_unique<Worker>(file_, plain_, spins_));
  }
  if (slices == 1) {
    workers_[0]->Post({target, size});
    return;
  }
  std::size_t begin = 0;
  for (std::size_t i = 0; i < slices; ++i) {
    const std::size_t end = SliceEnd(i);
    workers_[i]->Post({target + begin, end - begin, offset_ + static_cast<std::int64_t>(begin)});
    begin = end;
  }
}

std::size_t BlockReadAhead::SliceEnd(std::size_t i) const {
  if (i + 1 == slice_count_) return size_;
  // At a page of the file: the block's start lies in its page of memory as in its page of the
  // file, so that each slice is copied page onto page.
  const std::int64_t cut = offset_ + static_cast<std::int64_t>(size_ * (i + 1) / slice_count_);
  return static_cast<std::size_t>(cut / kPageSize * kPageSize - offset_);
}

BlockReadAhead::Result BlockReadAhead::Take() {
  if (slice_count_ == 1) return workers_[0]->Take();
  // The slices up to the first that came short, which ends the block; the handle then stands
  // behind the bytes given.
  Result block;
  bool is_whole = true;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < slice_count_; ++i) {
    const Result slice = workers_[i]->Take();
    if (!is_whole) continue;
    const std::size_t end = SliceEnd(i);
    block.count += slice.count;
    block.failed = slice.failed;
    is_whole = begin + slice.count == end;
    begin = end;
  }
  const std::int64_t behind = offset_ + static_cast<std::int64_t>(block.count);
  if (fsetpos(file_, &behind) != 0) block.failed = true;
  return block;
}

}  // namespace quarion
