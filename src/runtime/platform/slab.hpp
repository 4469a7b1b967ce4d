#pragma once

#include <cstddef>
#include <memory>

namespace quarion {

struct FreeSlab {
  void operator()(void* memory) const;
};

/// Uninitialised memory, aligned for any fundamental type.
using Slab = std::unique_ptr<void, FreeSlab>;

/// `bytes` of memory in one allocation, in the system's ordinary pages: huge pages, zeroed two
/// megabytes at a time at the first touch and gathered first where memory is fragmented, made
/// filling the records slower and far less even. Throws std::bad_alloc.
Slab AllocateSlab(std::size_t bytes);

}  // namespace quarion
