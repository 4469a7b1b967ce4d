#pragma once

#include <cstddef>
#include <functional>

namespace quarion {

/// Shorter loops stay on the calling thread.
inline constexpr std::size_t kMinParallelCount = 1000;

/// The number of processors, or 1 when ZW_NO_MULTITHREADING is in the environment. Read once.
std::size_t GetThreadCount();

/// Cuts [0, count) into pieces of count / threads indices, runs `work(begin, end)` for each on a
/// thread of its own, and returns when all are done.
void RunParallel(std::size_t count, std::size_t threads,
                 const std::function<void(std::size_t, std::size_t)>& work);

/// Calls `body(i)` for every i below `count`, on worker threads when that is many. The body must
/// not throw, nor use the state of the evaluation: the function error belongs to its thread.
template <typename Body>
void ParallelFor(std::size_t count, const Body& body) {
  const auto work = [&body](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) body(i);
  };
  if (count < kMinParallelCount) {
    work(0, count);
  } else {
    RunParallel(count, GetThreadCount(), work);
  }
}

}  // namespace quarion
