#include "runtime/platform/slab.hpp"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace quarion {

void FreeSlab::operator()(void* memory) const { std::free(memory); }

Slab AllocateSlab(std::size_t bytes) {
  const bool is_huge = bytes % kHugePageSize == 0;
  Slab slab(is_huge ? std::aligned_alloc(kHugePageSize, bytes) : std::malloc(bytes));
  if (!slab) throw std::bad_alloc();
  // Only advice: refused, it leaves ordinary pages.
  if (is_huge) madvise(slab.get(), bytes, MADV_HUGEPAGE);
  return slab;
}

}  // namespace quarion
