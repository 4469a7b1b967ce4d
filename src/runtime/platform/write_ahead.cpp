#include "runtime/platform/write_ahead.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace quarion {
namespace {

/// Whether the page at `page` is backed by memory already. Only a hint: false where the system
/// does not tell.
bool IsBacked(std::uintptr_t page) {
  unsigned char state = 0;
  return mincore(reinterpret_cast<void*>(page), 1, &state) == 0 && (state & 1) != 0;
}

}  // namespace

void PrepareToWrite(void* data, std::size_t bytes) {
  // Below this, the call costs about what the faults it spares do.
  constexpr std::size_t kWorthwhileBytes = std::size_t{1} << 20;
  if (data == nullptr || bytes < kWorthwhileBytes) return;
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (address + page - 1) & ~(page - 1);
  const std::uintptr_t last = (address + bytes) & ~(page - 1);
  if (last <= first) return;
  // An array that its host has written already, as one that it zeroed, has all its pages: the
  // call would only walk them. Its first and last whole pages tell, as a host writes it in order.
  if (IsBacked(first) && IsBacked(last - page)) return;
  // Only advice: a refusal leaves the pages to be faulted in by the writes.
  madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

}  // namespace quarion
