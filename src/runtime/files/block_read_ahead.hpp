#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "quarion/file.hpp"

namespace quarion {

/// Reads the next block of a file on a worker thread of its own, so that the copy of the block
/// overlaps the caller's work on the one before. One request is in flight at a time: between a
/// `Post` and its `Take` the caller touches neither the file nor the target bytes. The worker
/// starts with the first request; the file stays the caller's and must outlive this object.
class BlockReadAhead {
 public:
  struct Result {
    std::size_t count = 0;  ///< Fewer than asked at the end of the data or on a failure.
    bool failed = false;    ///< Whether a short read was a failure of the file.
  };

  explicit BlockReadAhead(zwFileExt* file) : file_(file) {}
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
  std::mutex mutex_;  // Guards what follows.
  std::condition_variable posted_;
  std::condition_variable done_;
  char* target_ = nullptr;
  std::size_t size_ = 0;
  bool requested_ = false;
  bool ready_ = false;
  bool stop_ = false;
  Result result_;
  std::thread worker_;
};

}  // namespace quarion
