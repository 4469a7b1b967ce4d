#include "runtime/platform/slab.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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
#include <vector>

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

/// Gives the whole pages of a slab their memory now; what it holds is undefined.
void GiveMemory(void* slab, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<std::uintptr_t>(slab) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(slab) + bytes) & ~(page - 1);
  // A step at a time, as the advice holds the process's map of its memory for as long as it
  // runs, and an allocation elsewhere waits for it.
  constexpr std::uintptr_t kStep = 256 << 10;
  for (std::uintptr_t at = start; at < end; at += kStep) {
    const std::uintptr_t bytes = std::min(kStep, end - at);
    if (madvise(reinterpret_cast<void*>(at), bytes, MADV_POPULATE_WRITE) == 0) continue;
    // A system without the advice gives a page its memory at its first write.
    for (std::uintptr_t p = at; p < at + bytes; p += page) *reinterpret_cast<volatile char*>(p) = 0;
  }
}

/// The workers of ExpectSlabs, for the process: started by the first call that wants a slab, never
/// stopped, as the preparer is not. Each makes one slab at a time, from its allocation to its last
/// page, so that no two fault pages of one slab.
class SlabMaker {
 public:
  void Expect(std::size_t bytes) {
    {
      const std::lock_guard lock(mutex_);
      const std::size_t held = ready_.size() + making_;
      const std::size_t wanted = bytes / kReadySlabBytes;
      to_make_ = wanted > held ? wanted - held : 0;
      if (to_make_ == 0 || !StartWorkers()) return;
    }
    wanted_.notify_all();
  }

  Slab Take() {
    Slab slab;
    {
      const std::lock_guard lock(mutex_);
      if (ready_.empty()) return slab;
      slab = std::move(ready_.front());
      ready_.pop_front();
    }
    wanted_.notify_one();
    return slab;
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    made_.wait(lock,
               [&] { return making_ == 0 && (to_make_ == 0 || ready_.size() >= kMostAhead); });
  }

  void Drop() {
    std::deque<Slab> dropped;
    const std::lock_guard lock(mutex_);
    to_make_ = 0;
    ++generation_;
    dropped.swap(ready_);
  }

 private:
  /// Workers, each making a slab of its own: two gave the pages of 40 MB in 6 ms where one took
  /// 13, and more wait for each other in the system's page lists.
  static constexpr std::size_t kWorkers = 2;
  /// The slabs that are ready or being made at most, ahead of those taken: what the workers may
  /// have made for nothing where the caller expected more than it fills.
  static constexpr std::size_t kMostAhead = 3;

  bool StartWorkers() {
    while (!failed_ && workers_.size() < kWorkers) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // With fewer workers the slabs come later, with none never: their fillers fault them.
        if (workers_.empty()) failed_ = true, to_make_ = 0;
        break;
      }
    }
    return !failed_;
  }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wanted_.wait(lock, [&] { return to_make_ != 0 && ready_.size() + making_ < kMostAhead; });
      --to_make_;
      ++making_;
      const std::uint64_t generation = generation_;
      lock.unlock();
      Slab slab(std::malloc(kReadySlabBytes));
      if (slab) GiveMemory(slab.get(), kReadySlabBytes);
      lock.lock();
      --making_;
      if (slab && generation == generation_) {
        ready_.push_back(std::move(slab));
      } else {
        lock.unlock();
        slab.reset();
        lock.lock();
      }
      made_.notify_all();
    }
  }

  std::mutex mutex_;  // Guards what follows.
  std::condition_variable wanted_;
  std::condition_variable made_;
  std::deque<Slab> ready_;
  /// The slabs that may still be made, and those being made.
  std::size_t to_make_ = 0;
  std::size_t making_ = 0;
  /// Counts the drops, so that a slab begun before one is not kept.
  std::uint64_t generation_ = 0;
  bool failed_ = false;
  std::vector<std::thread> workers_;
};

SlabMaker& Maker() {
  static SlabMaker* const maker = new SlabMaker;
  return *maker;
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

void ReleaseSlabPages(void* first, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<std::uintptr_t>(first) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(first) + bytes) & ~(page - 1);
  // Where the system keeps them, they only stay counted as the process's.
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

void ExpectSlabs(std::size_t bytes) { Maker().Expect(bytes); }

Slab TakeReadySlab() { return Maker().Take(); }

void WaitForReadySlabs() { Maker().Wait(); }

void DropReadySlabs() { Maker().Drop(); }

}  // namespace quarion
