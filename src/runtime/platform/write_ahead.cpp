#include "runtime/platform/write_ahead.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace quarion {

void PrepareToWrite(void* data, std::size_t bytes) {
  // Below this, the call costs about what the faults it spares do.
  constexpr std::size_t kWorthwhileBytes = std::size_t{1} << 20;
  if (data == nullptr || bytes < kWorthwhileBytes) return;
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (address + page - 1) & ~(page - 1);
  const std::uintptr_t last = (address + bytes) & ~(page - 1);
  // Only advice: a refusal leaves the pages to be faulted in by the writes.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

}  // namespace quarion
