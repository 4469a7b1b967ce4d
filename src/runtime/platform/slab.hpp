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

/// Has the system give the whole pages among these bytes of a slab their memory now, on a worker
/// thread, so that the caller, filling the slab from its start, finds them ready: the first touch
/// of a fresh page costs the filler more than the bytes it writes there. The contents stay as they
/// are. Does nothing where the system or a thread is not to be had. Before the slab is freed, the
/// caller waits for what it asked (WaitForSlabPages).
///
/// A request of an `owner` takes the place of that owner's earlier ones that the worker has not
/// begun: an owner asks for the pages ahead of where it fills, in order, so by its next request it
/// fills those of the earlier ones itself, and a worker that prepared them would only wait for it
/// in the system rather than get ahead.
void PrepareSlabPages(void* first, std::size_t bytes, const void* owner = nullptr);

/// Waits until the worker has done every PrepareSlabPages asked so far.
void WaitForSlabPages();

}  // namespace quarion
