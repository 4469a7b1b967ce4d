#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstddef>
#include <cstdint>

namespace quarion {

/// Storage for the keyword instances of one keyword of one model. A pass over a keyword's
/// instances then reads blocks that hold nothing else, and tearing a model down frees a few blocks
/// instead of one allocation per instance.
///
/// The owner (a reader or a view) holds an `InstanceSlab`; each instance holds the slab's pool
/// through the allocator of its shared block, which names the instance's class of slots. Blocks
/// grow geometrically from 16 KiB to 256 KiB. While the owner holds the slab, a freed slot goes to
/// the next allocation of its class, so an owner that makes and frees instances in turn keeps no
/// more than the most it held at once. The blocks are freed together once the owner let go and the
/// last slot was freed: an instance that outlives its model keeps the blocks of its keyword in that
/// model.
///
/// Neither the slab nor the instances of one model may be used from two threads at once.
class SlabPool {
 public:
  /// Every slot is aligned for a pointer, which is all that an instance and its tables ask, and
  /// its size is rounded up to that alignment: a million small instances waste no eight bytes each.
  static constexpr std::size_t kAlignment = alignof(void*);

  /// The slots of one size, with the pool that they come from. It lives as long as the pool, so an
  /// allocator needs only its address.
  class SlotClass {
   public:
    SlabPool& pool() const { return *pool_; }
    /// The bytes asked for behind the head of each slot.
    std::size_t extra() const { return extra_; }

   private:
    friend class SlabPool;
    SlotClass(SlabPool& pool, std::uint32_t extra) : pool_(&pool), extra_(extra) {}

    SlabPool* pool_;
    std::uint32_t extra_;
    /// The freed slots, each pointing to the next.
    void* freed_ = nullptr;
  };

  /// A new pool, held by its caller until `Release`.
  static SlabPool* Create() { return new SlabPool; }

  /// `bytes` rounded up to `kAlignment`.
  static constexpr std::size_t RoundUp(std::size_t bytes) {
    return (bytes + kAlignment - 1) / kAlignment * kAlignment;
  }
  /// The class of the slots of `extra` bytes behind a head. The slots of one class must all have
  /// the same head: one allocator type uses it.
  SlotClass& ClassOf(std::size_t extra);
  /// A slot of `bytes` of that class (its head and its extra, rounded up). Throws `std::bad_alloc`.
  static void* Allocate(SlotClass& of, std::size_t bytes);
  /// Gives back a slot of `Allocate` with the same class and size. The pool may go with it.
  static void Free(SlotClass& of, void* slot, std::size_t bytes) noexcept;
  /// The owner lets go. The pool goes at once if no slot is in use, else with the last one.
  void Release() noexcept;

  /// The bytes that the pool holds from the heap: its blocks and its large slots.
  std::size_t HeapBytes() const { return heap_bytes_; }

 private:
  /// Blocks are chained through their first bytes.
  struct Block {
    Block* next;
  };
  /// Room for a `Block`, keeping the slots behind it aligned.
  static constexpr std::size_t kBlockHead = kAlignment;
  static constexpr std::size_t kFirstBlock = std::size_t{16} << 10;
  static constexpr std::size_t kLastBlock = std::size_t{256} << 10;
  /// Larger slots come from the heap, one by one, so that no block is mostly one slot.
  static constexpr std::size_t kLargestSlot = kFirstBlock / 4;

  SlabPool() = default;
  ~SlabPool();
  void* Bump(std::size_t bytes);

  Block* blocks_ = nullptr;
  std::byte* cursor_ = nullptr;
  std::byte* limit_ = nullptr;
  std::size_t next_block_ = kFirstBlock;
  std::size_t heap_bytes_ = 0;
  /// Slots in use.
  std::size_t live_ = 0;
  bool held_ = true;
  /// The classes, which lie in the blocks, by their extra bytes.
  boost::unordered_flat_map<std::uint32_t, SlotClass*> classes_;
};

/// An owner's hold on a `SlabPool`, made on first use.
class InstanceSlab {
 public:
  InstanceSlab() = default;
  InstanceSlab(const InstanceSlab&) = delete;
  InstanceSlab& operator=(const InstanceSlab&) = delete;
  InstanceSlab(InstanceSlab&& other) noexcept : pool_(other.pool_) { other.pool_ = nullptr; }
  InstanceSlab& operator=(InstanceSlab&& other) noexcept {
    if (this != &other) {
      if (pool_) pool_->Release();
      pool_ = other.pool_;
      other.pool_ = nullptr;
    }
    return *this;
  }
  ~InstanceSlab() {
    if (pool_) pool_->Release();
  }

  SlabPool& pool() {
    if (!pool_) pool_ = SlabPool::Create();
    return *pool_;
  }
  /// Null until the first instance.
  const SlabPool* IfMade() const { return pool_; }

 private:
  SlabPool* pool_ = nullptr;
};

}  // namespace quarion
