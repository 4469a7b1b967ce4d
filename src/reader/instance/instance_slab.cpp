#include "reader/instance/instance_slab.hpp"

#include <algorithm>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define QUARION_SLAB_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARION_SLAB_ASAN 1
#endif
#endif
#ifdef QUARION_SLAB_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace quarion {
namespace {

// Under AddressSanitizer, room of a block that no instance holds is poisoned, so that a use of an
// instance after it was freed, or past its slot, is caught as it would be on the heap.
void Poison([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#ifdef QUARION_SLAB_ASAN
  ASAN_POISON_MEMORY_REGION(start, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#ifdef QUARION_SLAB_ASAN
  ASAN_UNPOISON_MEMORY_REGION(start, bytes);
#endif
}

}  // namespace

SlabPool::~SlabPool() {
  while (blocks_) ::operator delete(std::exchange(blocks_, blocks_->next));
}

SlabPool::SlotClass& SlabPool::ClassOf(std::size_t extra) {
  const auto key = static_cast<std::uint32_t>(extra);
  SlotClass*& found = classes_[key];
  if (!found) found = new (Bump(RoundUp(sizeof(SlotClass)))) SlotClass(*this, key);
  return *found;
}

void* SlabPool::Allocate(SlotClass& of, std::size_t bytes) {
  SlabPool& pool = *of.pool_;
  void* slot = nullptr;
  if (bytes > kLargestSlot) {
    slot = ::operator new(bytes);
    pool.heap_bytes_ += bytes;
  } else if (of.freed_) {
    Unpoison(of.freed_, bytes);
    slot = std::exchange(of.freed_, *static_cast<void**>(of.freed_));
  } else {
    slot = pool.Bump(bytes);
  }
  ++pool.live_;
  return slot;
}

void* SlabPool::Bump(std::size_t bytes) {
  static_assert(sizeof(Block) <= kBlockHead);
  if (static_cast<std::size_t>(limit_ - cursor_) < bytes) {
    const std::size_t size = std::max(next_block_, kBlockHead + bytes);
    auto* block = static_cast<std::byte*>(::operator new(size));
    blocks_ = new (block) Block{blocks_};
    heap_bytes_ += size;
    cursor_ = block + kBlockHead;
    limit_ = block + size;
    next_block_ = std::min(2 * next_block_, kLastBlock);
    Poison(cursor_, size - kBlockHead);
  }
  Unpoison(cursor_, bytes);
  return std::exchange(cursor_, cursor_ + bytes);
}

void SlabPool::Free(SlotClass& of, void* slot, std::size_t bytes) noexcept {
  SlabPool& pool = *of.pool_;
  if (bytes > kLargestSlot) {
    ::operator delete(slot);
    pool.heap_bytes_ -= bytes;
  } else {
    if (pool.held_) *static_cast<void**>(slot) = std::exchange(of.freed_, slot);
    Poison(slot, bytes);
  }
  // Once the owner let go nothing allocates any more: the slot waits for its block to go.
  if (--pool.live_ == 0 && !pool.held_) delete &pool;
}

void SlabPool::Release() noexcept {
  held_ = false;
  if (live_ == 0) delete this;
}

}  // namespace quarion
