#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>

#include "quarion/file.hpp"

namespace quarion {

/// Reads the next block of a file on a worker thread of its own, so that the copy of the block
/// overlaps the caller's work on the one before. One request is in flight at a time: between a
/// `Post` and its `Take` the caller touches neither the file nor the target bytes. The worker
/// starts with the first request; the file stays the caller's and must outlive this object.
///
/// Where the machine has processors idle, the worker looks for the next request a while before
/// it sleeps, and `Take` for the block before it does: a hand-over then costs neither side a call
/// to the system, nor the time that a sleeping thread takes to wake.
class BlockReadAhead {
 public:
  struct Result {
    std::size_t count = 0;  ///< Fewer than asked at the end of the data or on a failure.
    bool failed = false;    ///< Whether a short read was a failure of the file.
  };

  /// `spins` settles whether the sides look for each other before they sleep, which the idle
  /// processors otherwise decide.
  explicit BlockReadAhead(zwFileExt* file, std::optional<bool> spins = std::nullopt);
  /// Waits for the request in flight.
  ~BlockReadAhead();
  BlockReadAhead(const BlockReadAhead&) = delete;
  BlockReadAhead& operator=(const BlockReadAhead&) = delete;

  /// Has `size` bytes read from the file's position into `target`. Without a thread to be had,
  /// reads them at once.
  void Post(char* target, std::size_t size);

  /// Waits for the request posted last and gives what it read.
  Result Take();

 private:
  Result ReadNow(char* target, std::size_t size) const;
  void Work();

  zwFileExt* const file_;
  /// Whether the two sides look for each other before they sleep; see the class.
  const bool spins_;
  std::mutex mutex_;  // Guards what follows but for the atomics' stores, made under it too.
  std::condition_variable posted_;
  std::condition_variable done_;
  char* target_ = nullptr;
  std::size_t size_ = 0;
  // Read without the lock by the side that spins.
  std::atomic<bool> requested_{false};
  std::atomic<bool> ready_{false};
  std::atomic<bool> stop_{false};
  /// Which side waits on its condition: the other wakes it.
  bool worker_sleeps_ = false;
  bool caller_sleeps_ = false;
  Result result_;
  std::thread worker_;
};

}  // namespace quarion
