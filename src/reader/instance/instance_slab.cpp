#include "reader/instance/instance_slab.hpp"

#include <algorithm>
#include <new>
#include <utility>

namespace quarion {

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
  }
  return std::exchange(cursor_, cursor_ + bytes);
}

void SlabPool::Free(SlotClass& of, void* slot, std::size_t bytes) noexcept {
  SlabPool& pool = *of.pool_;
  if (bytes > kLargestSlot) {
    ::operator delete(slot);
    pool.heap_bytes_ -= bytes;
  } else if (pool.held_) {
    *static_cast<void**>(slot) = std::exchange(of.freed_, slot);
  }
  // Once the owner let go nothing allocates any more: the slot waits for its block to go.
  if (--pool.live_ == 0 && !pool.held_) delete &pool;
}

void SlabPool::Release() noexcept {
  held_ = false;
  if (live_ == 0) delete this;
}

}  // namespace quarion
