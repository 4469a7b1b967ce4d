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

/// The size of the slabs that are made ready ahead: a large pool's.
inline constexpr std::size_t kReadySlabBytes = std::size_t{4} << 20;

/// Has workers make slabs of kReadySlabBytes whose pages have their memory, up to `bytes` of them
/// and a few ahead of those taken (TakeReadySlab), for a caller that expects to fill about that
/// many soon: each worker gives the pages of a slab of its own, so that the workers do not wait for
/// each other in the system, and a filler of a ready slab waits for none. Takes the place of what
/// an earlier call asked and is not made yet. Does nothing where the system gives no thread.
void ExpectSlabs(std::size_t bytes);

/// A slab of kReadySlabBytes that ExpectSlabs had made; null where none is ready.
Slab TakeReadySlab();

/// Gives the system back the memory of the whole pages among these bytes of a slab, which the slab
/// keeps: what they held is lost, and the next write of each gives it memory again.
void ReleaseSlabPages(void* first, std::size_t bytes);

/// Waits until the workers make no slab: those asked are ready, or as many as are made ahead.
void WaitForReadySlabs();

/// Ends what ExpectSlabs asked: the ready slabs that nobody took are freed, and so are those being
/// made, once made.
void DropReadySlabs();

/// Expects slabs for as long as it lives.
class ExpectedSlabs {
 public:
  explicit ExpectedSlabs(std::size_t bytes) { ExpectSlabs(bytes); }
  ~ExpectedSlabs() { DropReadySlabs(); }
  ExpectedSlabs(const ExpectedSlabs&) = delete;
  ExpectedSlabs& operator=(const ExpectedSlabs&) = delete;
};

}  // namespace quarion
