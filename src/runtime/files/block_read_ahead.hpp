#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "quarion/file.hpp"

namespace quarion {

class ReadOnlyFile;

/// Reads the next block of a file on worker threads of its own, so that the copy of the block
/// overlaps the caller's work on the one before. One request is in flight at a time: between a
/// `Post` and its `Take` the caller touches neither the file nor the target bytes. The workers
/// start with the first request; the file stays the caller's and must outlive this object.
///
/// A plain file's block may be read in slices side by side, each by a worker of its own: one
/// thread's copy of the file's bytes from the system is slower than the mesh readers' crew
/// converts them (the block plate's 122 MB took one thread 11 to 18 ms, two 6 to 7, and the
/// plate's read 23 ms with one worker, 18 with two or three). The file's position then moves at
/// `Take`, as one read would move it. A gzip file, or one of the standard layer, is read in turn
/// by one worker.
///
/// Where the machine has processors idle, each worker looks for the next request a while before
/// it sleeps, and `Take` for the block before it does: a hand-over then costs neither side a call
/// to the system, nor the time that a sleeping thread takes to wake.
class BlockReadAhead {
 public:
  struct Result {
    std::size_t count = 0;  ///< Fewer than asked at the end of the data or on a failure.
    bool failed = false;    ///< Whether a short read was a failure of the file.
  };

  /// `spins` settles whether the sides look for each other before they sleep, which the idle
  /// processors otherwise decide; `slices`, up to kMostSlices, how many workers share a block of a
  /// plain file, each a processor of its own where it is not to wait for one.
  explicit BlockReadAhead(zwFileExt* file, std::optional<bool> spins = std::nullopt,
                          std::size_t slices = 1);
  /// Waits for the request in flight.
  ~BlockReadAhead();
  BlockReadAhead(const BlockReadAhead&) = delete;
  BlockReadAhead& operator=(const BlockReadAhead&) = delete;

  /// Has `size` bytes read from the file's position into `target`. Without a thread to be had,
  /// reads them at once.
  void Post(char* target, std::size_t size);

  /// Waits for the request posted last and gives what it read.
  Result Take();

  /// The most workers that share one block.
  static constexpr std::size_t kMostSlices = 2;

 private:
  class Worker;

  /// Where slice `i` of the request in flight ends, from the block's start.
  std::size_t SliceEnd(std::size_t i) const;

  zwFileExt* const file_;
  /// The file's bytes where its layer reads them at any offset from any thread; else null.
  const ReadOnlyFile* const plain_;
  const bool spins_;
  const std::size_t most_slices_;
  std::vector<std::unique_ptr<Worker>> workers_;
  /// The request in flight: its first byte's offset in the file, where read in slices, its size,
  /// and the workers that share it.
  std::int64_t offset_ = 0;
  std::size_t size_ = 0;
  std::size_t slice_count_ = 0;
};

}  // namespace quarion
