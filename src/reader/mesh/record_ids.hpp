#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/container/small_vector.hpp>

namespace quarion {

/// The ids of a pool's records, for a class whose records do not hold their id themselves: a mesh
/// almost always numbers its nodes and elements one after another, so each block of `kBlockSize`
/// positions keeps its ids as runs of consecutive ids, each a first position and a first id, and
/// the records behind the first of a run take the ids that follow it. A block whose ids break into
/// more than a few runs keeps them as a plain array, so that a mesh numbered at random costs what
/// ids held by the records cost.
///
/// Ids rise by one along a run modulo 2^32, as unsigned arithmetic goes: a record of id 0 breaks
/// no run of its own.
template <std::size_t kBlockSize>
class RecordIds {
 public:
  /// The runs a block keeps before it keeps its ids as an array: an array costs 4 bytes a record.
  static constexpr std::size_t kMostRuns = 16;

  std::uint32_t At(std::size_t position) const {
    const Block& block = blocks_[position / kBlockSize];
    const auto offset = static_cast<std::uint32_t>(position % kBlockSize);
    if (block.ids) return block.ids[offset];
    if (block.runs.size() == 1) return block.runs[0].first_id + offset;
    return IdInRuns(block, offset);
  }

  /// A record is added at `position`, behind all others, with this id.
  [[gnu::always_inline]] void Added(std::size_t position, std::uint32_t id) {
    if (last_ids_ != nullptr && position % kBlockSize != 0) {
      last_ids_[position % kBlockSize] = id;
    } else if (id != next_id_ || position % kBlockSize == 0) [[unlikely]] {
      Begin(position, id);
    }
    next_id_ = id + 1;
  }

  /// Records are added from `first` on, `count` of them in one block, each with `id_of(i)`: the
  /// same as that many Added, with a look for each id alone where they go on with the last run.
  template <class IdOf>
  [[gnu::always_inline]] void AddedSome(std::size_t first, std::size_t count, IdOf&& id_of) {
    if (count == 0) return;
    Added(first, id_of(0));
    if (last_ids_ == nullptr) {
      const std::uint32_t next = next_id_;
      std::uint32_t breaks = 0;
      for (std::size_t i = 1; i < count; ++i) {
        breaks |= id_of(i) ^ (next + static_cast<std::uint32_t>(i - 1));
      }
      if (breaks == 0) [[likely]] {
        next_id_ = next + static_cast<std::uint32_t>(count - 1);
        return;
      }
    }
    for (std::size_t i = 1; i < count; ++i) Added(first + i, id_of(i));
  }

  /// Records are to be added from `first`, which begins a block, up to `first + count`: makes room
  /// for their blocks, which FillBlock then fills, each once, on any thread, before any other use.
  void AddBlocks(std::size_t first, std::size_t count) {
    blocks_.resize(first / kBlockSize + (count + kBlockSize - 1) / kBlockSize);
  }
  /// Gives the records of block `index`, made room for by AddBlocks, the `count` ids of `ids`:
  /// the same as that many Added. Blocks apart may be filled side by side.
  void FillBlock(std::size_t index, const std::uint32_t* ids, std::size_t count) {
    Block& block = blocks_[index];
    block.runs.push_back({0, ids[0]});
    std::uint32_t next = ids[0] + 1;
    for (std::size_t offset = 1; offset < count; ++offset) {
      if (ids[offset] != next) [[unlikely]] {
        if (block.runs.size() == kMostRuns) {
          block.ids = std::make_unique_for_overwrite<std::uint32_t[]>(kBlockSize);
          std::copy(ids, ids + count, block.ids.get());
          block.runs = {};
          return;
        }
        block.runs.push_back({static_cast<std::uint32_t>(offset), ids[offset]});
      }
      next = ids[offset] + 1;
    }
  }
  /// Gives the `count` records from `first` on, up to the end of the block that holds the last
  /// records added before AddBlocks, the ids of `ids`: the same as that many Added before it.
  void FillHead(std::size_t first, const std::uint32_t* ids, std::size_t count) {
    Block& block = blocks_[first / kBlockSize];
    const auto offset = static_cast<std::uint32_t>(first % kBlockSize);
    std::size_t i = 0;
    if (!block.ids) {
      for (std::uint32_t next = next_id_; i < count; next = ids[i++] + 1) {
        if (ids[i] == next) continue;
        block.runs.push_back({static_cast<std::uint32_t>(offset + i), ids[i]});
        if (block.runs.size() > kMostRuns) {
          MakeArray(block, static_cast<std::uint32_t>(offset + i + 1));
          ++i;
          break;
        }
      }
    }
    if (block.ids) std::copy(ids + i, ids + count, block.ids.get() + offset + i);
  }
  /// Ends the adds of AddBlocks, whose last id is `last_id`.
  void FilledBlocks(std::uint32_t last_id) {
    next_id_ = last_id + 1;
    last_ids_ = blocks_.empty() ? nullptr : blocks_.back().ids.get();
  }

  /// Calls `visit(from, to, first_id, ids)` for the stretches that make up the positions from
  /// `first` up to `last`: the records of a stretch have the ids that follow `first_id` where
  /// `ids` is null, and `ids[0]`, `ids[1]`, ... otherwise.
  template <class Visit>
  void ForEachStretch(std::size_t first, std::size_t last, Visit&& visit) const {
    while (first < last) {
      const std::size_t index = first / kBlockSize;
      const std::size_t block_first = index * kBlockSize;
      const std::size_t end = std::min(last, block_first + kBlockSize);
      const Block& block = blocks_[index];
      if (block.ids) {
        visit(first, end, std::uint32_t{0}, block.ids.get() + (first - block_first));
        first = end;
        continue;
      }
      const auto offset = static_cast<std::uint32_t>(first - block_first);
      for (auto run = &RunAt(block, offset); first < end; ++run) {
        const std::size_t run_end =
            run + 1 == block.runs.data() + block.runs.size()
                ? end
                : std::min(end, block_first + (run + 1)->first);
        visit(first, run_end,
              run->first_id + static_cast<std::uint32_t>(first - block_first - run->first),
              static_cast<const std::uint32_t*>(nullptr));
        first = run_end;
      }
    }
  }

  /// The ids of records met by rising positions, at a constant cost a record.
  class Cursor {
   public:
    explicit Cursor(const RecordIds& ids) : ids_(&ids) {}
    [[gnu::always_inline]] std::uint32_t At(std::size_t position) {
      if (position - first_ >= count_) [[unlikely]]
        Find(position);
      return array_ ? array_[position - first_]
                    : first_id_ + static_cast<std::uint32_t>(position - first_);
    }

   private:
    [[gnu::noinline]] void Find(std::size_t position) {
      const std::size_t index = position / kBlockSize;
      const std::size_t block_first = index * kBlockSize;
      const Block& block = ids_->blocks_[index];
      if (block.ids) {
        first_ = block_first;
        count_ = kBlockSize;
        array_ = block.ids.get();
        return;
      }
      const auto offset = static_cast<std::uint32_t>(position - block_first);
      const Run& run = RunAt(block, offset);
      first_ = block_first + run.first;
      count_ = (&run + 1 == block.runs.data() + block.runs.size() ? kBlockSize : (&run + 1)->first) -
               run.first;
      first_id_ = run.first_id;
      array_ = nullptr;
    }

    const RecordIds* ids_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::uint32_t first_id_ = 0;
    const std::uint32_t* array_ = nullptr;
  };

  /// Gives the record at `position`, of a pool of `size` records, another id.
  void Set(std::size_t position, std::size_t size, std::uint32_t id) {
    Block& block = blocks_[position / kBlockSize];
    const auto offset = static_cast<std::uint32_t>(position % kBlockSize);
    if (!block.ids) {
      if (At(position) == id) return;
      const std::uint32_t count = CountIn(position / kBlockSize, size);
      // The record's own run, and behind it the run of the records that follow in the block.
      Split(block, offset);
      if (offset + 1 < count) Split(block, offset + 1);
      RunAt(block, offset).first_id = id;
      Join(block);
      if (block.runs.size() > kMostRuns) MakeArray(block, count);
    }
    if (block.ids) block.ids[offset] = id;
    if (position + 1 == size) next_id_ = id + 1;
  }

  /// Adds `step` to the ids of the records from `first` up to `last`, of a pool of `size`
  /// records, at a cost of the runs for the blocks that keep runs: a sub-model's offset moves them
  /// so.
  void Shift(std::size_t first, std::size_t last, std::size_t size, std::uint32_t step) {
    last = std::min(last, size);
    if (first >= last || step == 0) return;
    for (std::size_t index = first / kBlockSize; index * kBlockSize < last; ++index) {
      Block& block = blocks_[index];
      const std::size_t block_first = index * kBlockSize;
      const auto from = static_cast<std::uint32_t>(std::max(first, block_first) - block_first);
      const auto to = static_cast<std::uint32_t>(std::min(last, block_first + kBlockSize) -
                                                 block_first);
      const std::uint32_t count = CountIn(index, size);
      if (!block.ids) {
        Split(block, from);
        if (to < count) Split(block, to);
        for (Run& run : block.runs) {
          if (run.first >= from && run.first < to) run.first_id += step;
        }
        Join(block);
        if (block.runs.size() > kMostRuns) MakeArray(block, count);
      } else {
        for (std::uint32_t offset = from; offset < to; ++offset) block.ids[offset] += step;
      }
    }
    next_id_ = At(size - 1) + 1;
  }

  /// The pool now holds `size` records.
  void Truncate(std::size_t size) {
    blocks_.resize((size + kBlockSize - 1) / kBlockSize);
    if (size % kBlockSize != 0) {
      Block& block = blocks_.back();
      if (!block.ids) {
        const auto count = static_cast<std::uint32_t>(size % kBlockSize);
        while (block.runs.back().first >= count) block.runs.pop_back();
      }
    }
    last_ids_ = blocks_.empty() ? nullptr : blocks_.back().ids.get();
    next_id_ = size == 0 ? 0 : At(size - 1) + 1;
  }
  void Clear() { Truncate(0); }

  /// The runs kept in all, and the blocks that keep their ids as an array.
  std::size_t run_count() const {
    std::size_t count = 0;
    for (const Block& block : blocks_) count += block.ids ? 0 : block.runs.size();
    return count;
  }
  std::size_t array_count() const {
    return static_cast<std::size_t>(std::count_if(
        blocks_.begin(), blocks_.end(), [](const Block& block) { return !!block.ids; }));
  }

 private:
  struct Run {
    /// The offset in the block of the run's first record.
    std::uint32_t first;
    std::uint32_t first_id;
  };
  struct Block {
    // The first begins at 0; each breaks the run before it. Empty once `ids` holds the ids.
    boost::container::small_vector<Run, 1> runs;
    std::unique_ptr<std::uint32_t[]> ids;
  };

  static std::uint32_t IdInRuns(const Block& block, std::uint32_t offset) {
    const Run& run = RunAt(block, offset);
    return run.first_id + (offset - run.first);
  }
  template <class Of>
  static auto& RunAt(Of& block, std::uint32_t offset) {
    return *(std::upper_bound(block.runs.begin() + 1, block.runs.end(), offset,
                              [](std::uint32_t at, const Run& run) { return at < run.first; }) -
             1);
  }
  // Makes a run begin at `offset` with the id its record has.
  static void Split(Block& block, std::uint32_t offset) {
    auto run = std::upper_bound(block.runs.begin() + 1, block.runs.end(), offset,
                                [](std::uint32_t at, const Run& run) { return at < run.first; }) -
               1;
    if (run->first == offset) return;
    const Run split{offset, run->first_id + (offset - run->first)};
    block.runs.insert(run + 1, split);
  }
  // Runs that go on from the run before them join it.
  static void Join(Block& block) {
    std::size_t kept = 1;
    for (std::size_t i = 1; i < block.runs.size(); ++i) {
      const Run& before = block.runs[kept - 1];
      const Run& run = block.runs[i];
      if (run.first_id != before.first_id + (run.first - before.first)) block.runs[kept++] = run;
    }
    block.runs.resize(kept);
  }
  void MakeArray(Block& block, std::uint32_t count) {
    auto ids = std::make_unique_for_overwrite<std::uint32_t[]>(kBlockSize);
    for (std::uint32_t offset = 0; offset < count; ++offset) ids[offset] = IdInRuns(block, offset);
    block.ids = std::move(ids);
    block.runs = {};
    if (&block == &blocks_.back()) last_ids_ = block.ids.get();
  }
  std::uint32_t CountIn(std::size_t index, std::size_t size) const {
    return static_cast<std::uint32_t>(std::min(size - index * kBlockSize, kBlockSize));
  }

  [[gnu::noinline]] void Begin(std::size_t position, std::uint32_t id) {
    const auto offset = static_cast<std::uint32_t>(position % kBlockSize);
    if (offset == 0) {
      blocks_.emplace_back().runs.push_back({0, id});
      last_ids_ = nullptr;
      return;
    }
    Block& block = blocks_.back();
    block.runs.push_back({offset, id});
    if (block.runs.size() > kMostRuns) MakeArray(block, offset + 1);
  }

  std::vector<Block> blocks_;
  // The id that an added record must have to go on with the last run.
  std::uint32_t next_id_ = 0;
  // The array of the last block, when it keeps one.
  std::uint32_t* last_ids_ = nullptr;
};

}  // namespace quarion
