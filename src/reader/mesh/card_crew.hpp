#pragma once

#include <cstddef>
#include <functional>

namespace quarion {

/// The threads that convert runs of mesh cards side by side, for the whole process. The reader
/// that asks stays the only one that adds records, tells messages or moves in the file: the crew's
/// pieces only convert bytes into values of their own, so that what a read gives never depends on
/// how many threads it had.
///
/// The workers start with the first run that wants them and wait between runs; a run is one call
/// of Run at a time, from one thread. Where the system gives fewer threads than asked, the run has
/// the ones it got, down to the caller alone.
class CardCrew {
 public:
  static CardCrew& Get();

  /// The threads of a run, the caller's among them; at least 1.
  std::size_t thread_count() const { return thread_count_; }
  /// For the next runs. 1 has the caller convert every piece itself.
  void SetThreadCount(std::size_t count);

  /// Calls `piece(i)` for each i from 0 up to `count`, on the crew and the caller, and returns when
  /// all are done. Pieces must not throw, nor write any byte that another piece touches.
  void Run(std::size_t count, const std::function<void(std::size_t)>& piece);

 private:
  CardCrew();
  struct Shared;
  void StartWorkers();

  std::size_t thread_count_;
  Shared* shared_;
};

}  // namespace quarion
