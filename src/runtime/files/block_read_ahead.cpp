#include "runtime/files/block_read_ahead.hpp"

#include <chrono>
#include <system_error>

#include "runtime/platform/spin_wait.hpp"

namespace quarion {
namespace {

/// How long a side looks for the other before it sleeps: about the time that the caller takes over
/// a block, far less than a time slice of a processor that others want.
constexpr std::chrono::microseconds kSpinFor{300};

}  // namespace

BlockReadAhead::BlockReadAhead(zwFileExt* file, std::optional<bool> spins)
    : file_(file), spins_(spins.value_or(AreProcessorsIdle(kProcessorsIdleToSpin))) {}

BlockReadAhead::~BlockReadAhead() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_.store(true, std::memory_order_release);
  }
  posted_.notify_one();
  worker_.join();
}

void BlockReadAhead::Post(char* target, std::size_t size) {
  bool wakes;
  {
    const std::lock_guard lock(mutex_);
    target_ = target;
    size_ = size;
    ready_.store(false, std::memory_order_relaxed);
    requested_.store(true, std::memory_order_release);
    wakes = worker_sleeps_;
  }
  if (!worker_.joinable()) {
    try {
      worker_ = std::thread(&BlockReadAhead::Work, this);
    } catch (const std::system_error&) {
      // Out of threads: the same bytes, without the overlap.
      const std::lock_guard lock(mutex_);
      requested_.store(false, std::memory_order_relaxed);
      result_ = ReadNow(target, size);
      ready_.store(true, std::memory_order_release);
      return;
    }
    return;
  }
  // A worker that still spins finds the request by itself.
  if (wakes) posted_.notify_one();
}

BlockReadAhead::Result BlockReadAhead::Take() {
  if (spins_) SpinUntil(kSpinFor, [this] { return ready_.load(std::memory_order_acquire); });
  std::unique_lock lock(mutex_);
  caller_sleeps_ = true;
  done_.wait(lock, [this] { return ready_.load(std::memory_order_relaxed); });
  caller_sleeps_ = false;
  ready_.store(false, std::memory_order_relaxed);
  return result_;
}

BlockReadAhead::Result BlockReadAhead::ReadNow(char* target, std::size_t size) const {
  const std::size_t count = fread(target, 1, size, file_);
  return {count, count < size && ferror(file_) != 0};
}

void BlockReadAhead::Work() {
  for (;;) {
    // The caller posts the next block about as soon as it takes this one.
    if (spins_) {
      SpinUntil(kSpinFor, [this] {
        return requested_.load(std::memory_order_acquire) || stop_.load(std::memory_order_acquire);
      });
    }
    std::unique_lock lock(mutex_);
    worker_sleeps_ = true;
    posted_.wait(lock, [this] {
      return stop_.load(std::memory_order_relaxed) || requested_.load(std::memory_order_relaxed);
    });
    worker_sleeps_ = false;
    if (stop_.load(std::memory_order_relaxed)) return;
    requested_.store(false, std::memory_order_relaxed);
    char* const target = target_;
    const std::size_t size = size_;
    lock.unlock();
    const Result result = ReadNow(target, size);
    lock.lock();
    result_ = result;
    ready_.store(true, std::memory_order_release);
    const bool wakes = caller_sleeps_;
    lock.unlock();
    if (wakes) done_.notify_one();
  }
}

}  // namespace quarion
