#include "runtime/platform/slab.hpp"

#include <cstdlib>
#include <new>

namespace quarion {

void FreeSlab::operator()(void* memory) const { std::free(memory); }

Slab AllocateSlab(std::size_t bytes) {
  Slab slab(std::malloc(bytes));
  if (!slab) throw std::bad_alloc();
  return slab;
}

}  // namespace quarion
