#include "runtime/platform/slab.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "runtime/platform/spin_wait.hpp"

namespace quarion {
namespace {

/// How long the worker looks for the next request before it sleeps: about the time between two
/// requests of a pool that a reader fills.
constexpr std::chrono::microseconds kSpinFor{300};

/// One worker for the process, started by the first request. It is never stopped, so that pools
/// destroyed at exit can still wait for it. Requests are done in the order they came, but for those
/// that a later one of their owner took the place of; a failure of
/// the system's call ends all further ones, which only cost time. Where processors are idle
/// (kProcessorsIdleToSpin), the worker looks for the next request a while before it sleeps, so
/// that a request then costs its poster no call to the system.
class PagePreparer {
 public:
  void Post(void* first, std::size_t bytes, const void* owner) {
    const std::uintptr_t page = PageSize();
    const auto start = (reinterpret_cast<std::uintptr_t>(first) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(first) + bytes) & ~(page - 1);
    if (end <= start) return;
    bool wakes;
    {
      const std::lock_guard lock(mutex_);
      if (failed_) return;
      if (!worker_.joinable()) {
        try {
          worker_ = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
          failed_ = true;
          return;
        }
      }
      if (owner != nullptr) {
        std::erase_if(requests_, [&](const Request& request) { return request.owner == owner; });
      }
      requests_.push_back({start, end - start, owner});
      pending_.store(requests_.size(), std::memory_order_release);
      wakes = sleeps_;
    }
    if (wakes) posted_.notify_one();
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return requests_.empty() && !working_; });
  }

 private:
  struct Request {
    std::uintptr_t start;
    std::size_t bytes;
    const void* owner;
  };

  static std::uintptr_t PageSize() {
    static const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
  }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (requests_.empty()) {
        // The look at the load, once a second, keeps no poster waiting for the lock.
        lock.unlock();
        if (AreProcessorsIdle(kProcessorsIdleToSpin)) {
          SpinUntil(kSpinFor, [&] { return pending_.load(std::memory_order_acquire) != 0; });
        }
        lock.lock();
      }
      sleeps_ = true;
      posted_.wait(lock, [&] { return !requests_.empty(); });
      sleeps_ = false;
      const Request request = requests_.front();
      requests_.pop_front();
      pending_.store(requests_.size(), std::memory_order_relaxed);
      working_ = true;
      lock.unlock();
      const bool done =
          madvise(reinterpret_cast<void*>(request.start), request.bytes, MADV_POPULATE_WRITE) == 0;
      lock.lock();
      working_ = false;
      if (!done) failed_ = true, requests_.clear(), pending_.store(0, std::memory_order_relaxed);
      if (requests_.empty()) done_.notify_all();
    }
  }

  std::mutex mutex_;  // Guards what follows.
  std::condition_variable posted_;
  std::condition_variable done_;
  std::deque<Request> requests_;
  /// The size of `requests_`, which a spinning worker reads without the lock.
  std::atomic<std::size_t> pending_{0};
  /// Whether the worker waits on `posted_`, so that a request must wake it.
  bool sleeps_ = false;
  bool working_ = false;
  bool failed_ = false;
  std::thread worker_;
};

PagePreparer& Preparer() {
  static PagePreparer* const preparer = new PagePreparer;
  return *preparer;
}

}  // namespace

void FreeSlab::operator()(void* memory) const { std::free(memory); }

Slab AllocateSlab(std::size_t bytes) {
  Slab slab(std::malloc(bytes));
  if (!slab) throw std::bad_alloc();
  return slab;
}

void PrepareSlabPages(void* first, std::size_t bytes, const void* owner) {
  Preparer().Post(first, bytes, owner);
}

void WaitForSlabPages() { Preparer().Wait(); }

}  // namespace quarion
