/*
 * Splits an index range over short-lived threads, with the calling thread taking the last piece.
 */
#include "expr/numeric/workers.hpp"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/platform/environment.hpp"

namespace quarion {

std::size_t GetThreadCount() {
  // The standard lets hardware_concurrency return 0, which would make RunParallel divide by zero.
  static const std::size_t count = FindEnvironment("ZW_NO_MULTITHREADING")
                                       ? 1
                                       : std::max(1U, std::thread::hardware_concurrency());
  return count;
}

void RunParallel(std::size_t count, std::size_t threads,
                 const std::function<void(std::size_t, std::size_t)>& work) {
  // For 1003 indices and 4 threads a piece is 250: four workers start, and the caller does the
  // last 3.
  const std::size_t piece = std::max<std::size_t>(count / threads, 1);
  std::vector<std::jthread> workers;
  std::size_t begin = 0;
  try {
    for (; begin + piece < count; begin += piece) {
      // A failed start leaves begin unmoved, so the caller covers that piece too.
      workers.emplace_back(std::cref(work), begin, begin + piece);
    }
  } catch (const std::system_error&) {
    // No more threads are to be had, so this one does all that is left.
  }
  if (begin < count) work(begin, count);
}

}  // namespace quarion
