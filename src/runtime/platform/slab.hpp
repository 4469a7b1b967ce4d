#pragma once

#include <cstddef>
#include <memory>

namespace quarion {

struct FreeSlab {
  void operator()(void* memory) const;
};

/// Uninitialised memory, aligned for any fundamental type.
using Slab = std::unique_ptr<void, FreeSlab>;

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

/// A whole number of huge pages is backed by such pages where the system has them: filling it
/// then takes one page fault in place of 512. Throws std::bad_alloc.
Slab AllocateSlab(std::size_t bytes);

}  // namespace quarion
