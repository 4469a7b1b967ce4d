#pragma once

#include <chrono>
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

  /// The threads of the next run, the caller's among them; at least 1. Unless set, those that
  /// ThreadsForIdleProcessors gives for the processors that other work leaves idle by the load
  /// average, looked at once a second, but no more than four unless the threads that want a
  /// processor now leave as many idle: where they are all busy, pieces handed to a worker wait
  /// for one, and one thread is faster. 1 under ZW_NO_MULTITHREADING.
  std::size_t thread_count();
  /// The threads of a run where `idle` processors are idle: up to four, as many as they; more, up
  /// to eight, only where a processor is left to each of the two helper threads of a mesh read
  /// (the read-ahead of the file and the worker that makes the pool's pages ready). On an idle
  /// machine of fifteen processors, eight read the block plate in 23 ms where four took 24.5, and
  /// fetched its nodes and shells in a third less time.
  static std::size_t ThreadsForIdleProcessors(std::size_t idle);
  /// The same for work of which each thread gains little, as the cards of short blocks made
  /// ahead: thread_count where the threads that want a processor now leave one to each, and to
  /// the helpers, and else 1, as a processor taken from a thread of the run holds the whole run
  /// up. The set count where it is set.
  std::size_t thread_count_where_idle();
  /// Whether the processors that other work leaves idle keep one more, beside the threads of the
  /// next run and the two helpers of a mesh read, for a third helper: the second worker that
  /// shares each block that the file's read-ahead copies (BlockReadAhead). Where none is left, it
  /// takes a processor from the crew or waits for one, and the reader waits for both. Never under
  /// ZW_NO_MULTITHREADING.
  bool LeavesAProcessorForAnotherHelper();
  /// For the next runs, whatever the processors do: 1 has the caller convert every piece itself.
  /// 0 goes back to the count that follows the idle processors.
  void SetThreadCount(std::size_t count);

  /// Calls `piece(i)` for each i from 0 up to `count`, on the crew and the caller, and returns when
  /// all are done. Pieces must not throw, nor write any byte that another piece touches. Where the
  /// run's threads find as many idle processors, the workers then look for the next run a while
  /// before they sleep, and the caller for the workers' last pieces: the runs of a long keyword
  /// come sooner than a sleeping thread wakes.
  void Run(std::size_t count, const std::function<void(std::size_t)>& piece);

 private:
  CardCrew();
  struct Shared;
  void StartWorkers(std::size_t threads);
  /// Learns how many processors other work leaves idle, unless it did within the last second.
  void LookAtProcessorsIfDue();

  /// Set by SetThreadCount; 0 while the count follows the idle processors.
  std::size_t set_count_ = 0;
  std::size_t automatic_count_ = 1;
  /// The processors that other work left idle when last looked at.
  std::size_t idle_count_ = 0;
  /// When the idle processors were last looked at.
  std::chrono::steady_clock::time_point looked_at_;
  Shared* shared_;
};

}  // namespace quarion
