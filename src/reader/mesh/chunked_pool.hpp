#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/platform/slab.hpp"

namespace quarion {

/// A growing array whose records never move: a pointer to one is good until the pool is cleared
/// or destroyed. Records are indexed and iterated in the order of their creation, and are released
/// only all together. An empty pool allocates nothing.
template <class Record>
class ChunkedPool {
 public:
  /// Stays valid while records are added.
  template <class Pool, class Value>
  class BasicIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    BasicIterator() = default;
    BasicIterator(Pool* pool, std::size_t index) : pool_(pool), index_(index) {}

    Value& operator*() const { return (*pool_)[index_]; }
    Value* operator->() const { return &**this; }
    BasicIterator& operator++() { return ++index_, *this; }
    BasicIterator operator++(int) { return {pool_, index_++}; }
    bool operator==(const BasicIterator&) const = default;

   private:
    Pool* pool_ = nullptr;
    std::size_t index_ = 0;
  };

  using value_type = Record;
  using iterator = BasicIterator<ChunkedPool, Record>;
  using const_iterator = BasicIterator<const ChunkedPool, const Record>;

  /// Records lie in blocks of this many. A power of two, so that indexing is a shift and a mask.
  static constexpr std::size_t kBlockSize = 1024;

  ChunkedPool() = default;
  ChunkedPool(const ChunkedPool&) = delete;
  ChunkedPool& operator=(const ChunkedPool&) = delete;
  ~ChunkedPool() { Clear(); }

  /// Constructs a record behind the others.
  template <class... Arguments>
  Record& Add(Arguments&&... arguments) {
    if (size_ % kBlockSize == 0) [[unlikely]] StartBlock();
    Record* record = std::construct_at(Address(size_), std::forward<Arguments>(arguments)...);
    ++size_;
    return *record;
  }

  /// Constructs up to `count` records behind the others, as many as the block of the next one has
  /// room for, at least one, each from `make(i)`, i counting from 0, and gives them: the same as
  /// that many Add, at the cost of one for the lot.
  template <class Make>
  std::span<Record> AddSome(std::size_t count, Make&& make) {
    if (size_ % kBlockSize == 0) [[unlikely]] StartBlock();
    const std::size_t room = kBlockSize - size_ % kBlockSize;
    const std::size_t taken = std::min(std::max<std::size_t>(count, 1), room);
    Record* const first = Address(size_);
    for (std::size_t i = 0; i < taken; ++i) std::construct_at(first + i, make(i));
    size_ += taken;
    return {first, taken};
  }

  /// Counts `count` more records in behind the others, with their storage, but constructs none:
  /// the caller constructs each (at its address, operator[]) before the pool is used otherwise.
  /// Records of different blocks may be constructed on different threads, as they share no byte.
  /// The pages of the blocks that follow, up to as many as were grown into, are made ready ahead
  /// as Add has them, so that the next Grow of about as many finds them ready: threads that first
  /// touch neighbouring pages of one slab at once wait for each other in the system.
  void Grow(std::size_t count) {
    const std::size_t first_block = size_ / kBlockSize;
    while (blocks_.size() * kBlockSize < size_ + count) AddBlocks();
    size_ += count;
    const std::size_t end_block = (size_ + kBlockSize - 1) / kBlockSize;
    const std::size_t ahead = std::min(end_block - first_block, kMostBlocksAhead);
    PreparePages(std::max(end_block, prepared_end_), end_block + ahead);
  }

  /// Gives storage to `count` more records behind the others, but neither constructs nor counts
  /// them: the caller may construct each at its address (operator[]), records of different blocks
  /// on different threads, and count them in with CountIn. An Add in between constructs its record
  /// in the storage of the first. Pages are made ready ahead as Grow has them.
  void Reserve(std::size_t count) {
    const std::size_t first_block = size_ / kBlockSize;
    while (blocks_.size() * kBlockSize < size_ + count) AddBlocks();
    const std::size_t end_block = (size_ + count + kBlockSize - 1) / kBlockSize;
    const std::size_t ahead = std::min(end_block - first_block, kMostBlocksAhead);
    PreparePages(std::max(end_block, prepared_end_), end_block + ahead);
  }
  /// Counts in up to `count` records behind the others that were constructed in their storage
  /// (Reserve), as many as the block of the next one has room for, at least one, and gives them.
  std::span<Record> CountIn(std::size_t count) {
    if (size_ % kBlockSize == 0) [[unlikely]] StartBlock();
    const std::size_t room = kBlockSize - size_ % kBlockSize;
    const std::size_t taken = std::min(std::max<std::size_t>(count, 1), room);
    Record* const first = Address(size_);
    size_ += taken;
    return {first, taken};
  }

  /// Takes over the records of `other`, which is left empty, where they lie: their addresses stay
  /// good, now as records of this pool. This pool must be empty.
  void TakeOver(ChunkedPool& other) {
    Clear();
    slabs_ = std::move(other.slabs_);
    by_address_ = std::move(other.by_address_);
    blocks_ = std::move(other.blocks_);
    size_ = std::exchange(other.size_, 0);
    large_slab_ = std::exchange(other.large_slab_, {});
    prepares_pages_ = std::exchange(other.prepares_pages_, false);
    prepared_end_ = std::exchange(other.prepared_end_, 0);
    other.Clear();
  }

  /// Destroys the last record; its storage serves the next one added.
  void RemoveLast() {
    std::destroy_at(Address(size_ - 1));
    --size_;
  }

  void Clear() {
    if constexpr (!std::is_trivially_destructible_v<Record>) std::destroy(begin(), end());
    if (std::exchange(prepares_pages_, false)) WaitForSlabPages();
    large_slab_ = {};
    prepared_end_ = 0;
    blocks_.clear();
    by_address_.clear();
    slabs_.clear();
    size_ = 0;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  Record& operator[](std::size_t index) { return *Address(index); }
  const Record& operator[](std::size_t index) const { return *Address(index); }
  Record& back() { return *Address(size_ - 1); }
  const Record& back() const { return *Address(size_ - 1); }

  /// The index of a record of the pool; none for any other address. A search among the slabs,
  /// for the questions that have a record and want its index.
  std::optional<std::size_t> IndexOf(const Record* record) const {
    const std::less<const Record*> before;
    const auto after = std::upper_bound(
        by_address_.begin(), by_address_.end(), record,
        [&](const Record* address, const SlabPlace& slab) { return before(address, slab.first); });
    if (after == by_address_.begin()) return std::nullopt;
    const SlabPlace& slab = *(after - 1);
    const auto offset = static_cast<std::size_t>(record - slab.first);
    if (offset >= slab.block_count * kBlockSize) return std::nullopt;
    const std::size_t index = slab.first_block * kBlockSize + offset;
    return index < size_ ? std::optional(index) : std::nullopt;
  }

  /// Calls `visit` with the records from position `first` up to `last`, as a span for each
  /// block, which spares the bulk readers the look-up of each record's block.
  template <class Visit>
  void ForEachRun(std::size_t first, std::size_t last, Visit&& visit) const {
    while (first < last) {
      const std::size_t stop = std::min(last, (first / kBlockSize + 1) * kBlockSize);
      visit(std::span<const Record>(Address(first), stop - first));
      first = stop;
    }
  }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  static constexpr std::size_t kBlockBytes = kBlockSize * sizeof(Record);
  static constexpr std::size_t kLargeFrom = std::size_t{2} << 20;
  static constexpr std::size_t kLargeSlabBytes = 2 * kLargeFrom;
  /// The blocks of a large slab whose pages are prepared at a time, one such window ahead of the
  /// block being filled: enough for the worker to keep ahead, few enough that a pool holds at
  /// most a quarter of a megabyte of pages that it does not use yet.
  static constexpr std::size_t kWindowBlocks = std::max<std::size_t>(1, (128 << 10) / kBlockBytes);
  /// At most this many blocks ahead of a Grow, a quarter of a megabyte, are made ready.
  static constexpr std::size_t kMostBlocksAhead =
      std::max<std::size_t>(1, (256 << 10) / kBlockBytes);

  // A new block begins with the record at `size_`.
  [[gnu::noinline]] void StartBlock() {
    if (size_ == blocks_.size() * kBlockSize) AddBlocks();
    const std::size_t block = size_ / kBlockSize;
    if (block < large_slab_.first_block || block >= large_slab_.end_block) return;
    const std::size_t step = block - large_slab_.first_block;
    if (step % kWindowBlocks != 0) return;
    // One request for the slab's first two windows, as the second would take the first's place.
    PreparePages(step == 0 ? block : block + kWindowBlocks, block + 2 * kWindowBlocks);
  }

  // Has the pages of the blocks from `first` up to `last` in the large slab prepared.
  void PreparePages(std::size_t first, std::size_t last) {
    first = std::max(first, large_slab_.first_block);
    last = std::min(last, large_slab_.end_block);
    if (first >= last) return;
    prepared_end_ = std::max(prepared_end_, last);
    // The pool owns its requests: by the next, it fills where those before asked itself.
    PrepareSlabPages(blocks_[first], (last - first) * kBlockBytes, this);
    prepares_pages_ = true;
  }

  // A small pool grows by one block, a large one (from 2 MiB on) by a slab of 4 MiB.
  void AddBlocks() {
    static_assert(kBlockBytes <= kLargeSlabBytes && alignof(Record) <= alignof(std::max_align_t));
    const bool is_large = blocks_.size() * kBlockBytes >= kLargeFrom;
    const std::size_t bytes = is_large ? kLargeSlabBytes : kBlockBytes;
    auto* const slab = static_cast<Record*>(slabs_.emplace_back(AllocateSlab(bytes)).get());
    const SlabPlace place{slab, blocks_.size(), bytes / kBlockBytes};
    if (is_large) large_slab_ = {place.first_block, place.first_block + place.block_count};
    by_address_.insert(std::upper_bound(by_address_.begin(), by_address_.end(), place,
                                        [](const SlabPlace& a, const SlabPlace& b) {
                                          return std::less<const Record*>()(a.first, b.first);
                                        }),
                       place);
    for (std::size_t i = 0; i < place.block_count; ++i) blocks_.push_back(slab + i * kBlockSize);
  }

  Record* Address(std::size_t index) const {
    return blocks_[index / kBlockSize] + index % kBlockSize;
  }

  // A slab's first record and the blocks it holds.
  struct SlabPlace {
    const Record* first = nullptr;
    std::size_t first_block = 0;
    std::size_t block_count = 0;
  };

  std::vector<Slab> slabs_;
  /// By ascending address.
  std::vector<SlabPlace> by_address_;
  std::vector<Record*> blocks_;
  std::size_t size_ = 0;
  struct BlockRange {
    std::size_t first_block = 0;
    std::size_t end_block = 0;
  };
  /// The blocks of the large slab added last.
  BlockRange large_slab_;
  /// Whether pages were asked for that the worker may still be preparing.
  bool prepares_pages_ = false;
  /// The block behind the last whose pages were asked for.
  std::size_t prepared_end_ = 0;
};

}  // namespace quarion
