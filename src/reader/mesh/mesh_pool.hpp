#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "reader/mesh/chunked_pool.hpp"
#include "reader/mesh/id_runs.hpp"
#include "reader/mesh/id_index.hpp"
#include "reader/mesh/record_ids.hpp"
#include "reader/mesh/record_places.hpp"
#include "reader/mesh/side_table.hpp"

namespace quarion {

template <class Record>
concept IncludeApart = Record::kIncludeApart;
template <class Record>
concept PartApart = requires { requires Record::kPartApart; };
template <class Record>
concept IdApart = requires { requires Record::kIdApart; };

/// The orders in which a pool serves its records. Records that tie stay in creation order.
enum class RecordOrder { kCreation, kById, kByIdThenInclude, kByIncludeThenId };

/// The nodes, or the elements of one class: a ChunkedPool that also serves its records in order
/// and finds them by id. Both indexes are built on first use and then extended as records are
/// added, so reading costs nothing and creating and finding in turn takes constant time.
///
/// A record can be left out for good, as a reader leaves out the repeat of an id: it keeps its
/// place and its storage, and the pool's own walks (begin, end, ForEachRun) still give it, but no
/// ordered view serves it and no look-up finds it. A pool that leaves out nothing pays nothing.
///
/// A Record has the member `id` unless its class keeps its id in the pool (RecordIds: such a record
/// is given it as it is added and read by IdAt), and `include_id` unless its class keeps the
/// include in the pool (IdRuns; such a record is given it by AddIn and read by IncludeAt). Set the
/// members before the next record is added or the pool is next asked for an order or an id;
/// afterwards change them through SetId and SetInclude, or call KeysChanged. As each block of records fills, the pool notes their keys while they are at
/// hand, so that a pool read in the order of its ids knows it without a pass of its own (KeysRise).
template <class Record>
class MeshPool : private ChunkedPool<Record> {
  using Records = ChunkedPool<Record>;
  using Sides = typename SideTableOf<Record, Records::kBlockSize>::type;

  // The serving order of the records created before `covered`, as their positions, without those
  // left out. Positions from `covered` on stand for themselves, so a pool that was read in order
  // and leaves out nothing needs none.
  struct Permutation {
    std::vector<std::uint32_t> positions;
    std::size_t covered = 0;
  };

 public:
  /// The records in the order they had when the view was made, followed by any added since.
  /// Nothing that happens to the pool, short of clearing it, makes a walk skip or repeat a record.
  class Ordered {
   public:
    using value_type = Record;
    using iterator = typename Records::template BasicIterator<const Ordered, Record>;
    using const_iterator = iterator;

    /// An empty view.
    Ordered() = default;

    std::size_t size() const {
      if (!records_) return 0;
      return permutation_ ? records_->size() + permutation_->positions.size() - permutation_->covered
                          : records_->size();
    }
    Record& operator[](std::size_t rank) const {
      if (!permutation_) return (*records_)[rank];
      const std::vector<std::uint32_t>& positions = permutation_->positions;
      return (*records_)[rank < positions.size() ? positions[rank]
                                                 : rank - positions.size() + permutation_->covered];
    }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

    /// Calls `visit` with runs of records that make up the serving order, as spans, at a fraction
    /// of the cost per record of a walk over the view.
    template <class Visit>
    void ForEachRun(Visit&& visit) const {
      ForEachRunAt([&](std::size_t, std::span<const Record> run) { visit(run); });
    }
    /// The same, with the position of each run's first record in the pool.
    template <class Visit>
    void ForEachRunAt(Visit&& visit) const {
      if (!records_) return;
      const auto visit_from = [&](std::size_t first, std::size_t last) {
        records_->ForEachRun(first, last, [&](std::span<const Record> run) {
          visit(first, run);
          first += run.size();
        });
      };
      std::size_t rest = 0;
      if (permutation_) {
        // Positions that follow each other go as one run.
        const std::vector<std::uint32_t>& positions = permutation_->positions;
        for (std::size_t rank = 0; rank < positions.size();) {
          std::size_t end = rank + 1;
          while (end < positions.size() && positions[end] == positions[end - 1] + 1) ++end;
          visit_from(positions[rank],
                     std::min<std::size_t>(positions[end - 1] + 1, records_->size()));
          rank = end;
        }
        rest = permutation_->covered;
      }
      visit_from(rest, records_->size());
    }
    /// The same, record by record.
    template <class Visit>
    void ForEach(Visit&& visit) const {
      ForEachRun([&](std::span<const Record> run) {
        for (const Record& record : run) visit(record);
      });
    }

   private:
    friend MeshPool;
    Ordered(Records* records, std::shared_ptr<const Permutation> permutation)
        : records_(records), permutation_(std::move(permutation)) {}

    Records* records_ = nullptr;
    std::shared_ptr<const Permutation> permutation_;
  };

  /// Each run of `chunk_size` records is ordered by itself. The starter receives the records in
  /// that order, so chunks are never merged and their size is part of the format.
  explicit MeshPool(std::size_t chunk_size) : chunk_size_(chunk_size) {}
  MeshPool() : MeshPool(Record::kChunkSize) {}

  using typename Records::const_iterator;
  using typename Records::iterator;
  using typename Records::value_type;

  using Records::back;
  using Records::begin;
  using Records::empty;
  using Records::end;
  using Records::ForEachRun;
  using Records::IndexOf;
  using Records::kBlockSize;
  using Records::size;
  using Records::operator[];

  /// Constructs a record behind the others; see the class comment for when its keys are due. A
  /// record of a class that keeps its include or its part apart is of include 0 and part 0.
  template <class... Arguments>
  Record& Add(Arguments&&... arguments) {
    // Only the block just filled: keys forgotten during a read are noted again when asked.
    if (size() % kBlockSize == 0 && keys_.noted + kBlockSize == size()) [[unlikely]]
      NoteKeys();
    if constexpr (IncludeApart<Record>) includes_.Added(size(), 0);
    if constexpr (PartApart<Record>) parts_.Added(size(), 0);
    if constexpr (IdApart<Record>) ids_apart_.Added(size(), 0);
    return Records::Add(std::forward<Arguments>(arguments)...);
  }
  /// The same, for a record of this include and id, of a class that keeps its id apart.
  template <class... Arguments>
  Record& AddIdIn(std::uint32_t include_id, std::uint32_t id, Arguments&&... arguments)
    requires IdApart<Record>
  {
    return AddWith(include_id, 0, id, std::forward<Arguments>(arguments)...);
  }
  /// The same, for a record of this include, of a class that holds its id itself (AddIdIn gives
  /// one that the pool keeps).
  template <class... Arguments>
  Record& AddIn(std::uint32_t include_id, Arguments&&... arguments)
    requires(!IdApart<Record>)
  {
    return AddWith(include_id, 0, 0, std::forward<Arguments>(arguments)...);
  }
  /// The same, for an element of this include, part and id, of a class that keeps its part and
  /// its id apart.
  Record& AddInPart(std::uint32_t include_id, std::uint32_t part_id, std::uint32_t id)
    requires PartApart<Record> && IdApart<Record>
  {
    return AddWith(include_id, part_id, id);
  }
  /// The same, of a class that holds its id itself.
  Record& AddInPart(std::uint32_t include_id, std::uint32_t part_id)
    requires PartApart<Record> && (!IdApart<Record>)
  {
    return AddWith(include_id, part_id, 0);
  }
  /// The same, for an element of the part of the record added last, which the pool must hold: for
  /// a reader that adds the cards of one keyword line behind the first, without a look at the
  /// part for each.
  Record& AddInLastPart(std::uint32_t include_id, std::uint32_t id)
    requires PartApart<Record> && IncludeApart<Record> && IdApart<Record>
  {
    if (size() % kBlockSize == 0 && keys_.noted + kBlockSize == size()) [[unlikely]]
      NoteKeys();
    includes_.Added(size(), include_id);
    ids_apart_.Added(size(), id);
    return Records::Add();
  }

  /// Constructs up to `count` records behind the others in this include, as many as the block of
  /// the next one has room for, at least one, each from `make(i)`, i counting from 0, and gives
  /// them: the same as that many AddIn, at the cost of one for the lot, for a reader that makes
  /// records by the run.
  template <class Make>
  std::span<Record> AddSomeIn(std::uint32_t include_id, std::size_t count, Make&& make)
    requires(!IdApart<Record>)
  {
    // A span lies in one block: only its first record can begin one.
    if (size() % kBlockSize == 0 && keys_.noted + kBlockSize == size()) [[unlikely]]
      NoteKeys();
    if constexpr (IncludeApart<Record>) includes_.Added(size(), include_id);
    if constexpr (PartApart<Record>) parts_.Added(size(), 0);
    const std::span<Record> records = Records::AddSome(count, std::forward<Make>(make));
    if constexpr (!IncludeApart<Record>) {
      for (Record& record : records) record.include_id = include_id;
    }
    return records;
  }
  /// The same, for a class that keeps its id apart, the id of each from `id_of(i)`.
  template <class Make, class IdOfRecord>
  std::span<Record> AddSomeIn(std::uint32_t include_id, std::size_t count, Make&& make,
                              IdOfRecord&& id_of)
    requires IdApart<Record>
  {
    if (size() % kBlockSize == 0 && keys_.noted + kBlockSize == size()) [[unlikely]]
      NoteKeys();
    if constexpr (IncludeApart<Record>) includes_.Added(size(), include_id);
    if constexpr (PartApart<Record>) parts_.Added(size(), 0);
    const std::size_t first = size();
    const std::span<Record> records = Records::AddSome(count, std::forward<Make>(make));
    ids_apart_.AddedSome(first, records.size(), id_of);
    if constexpr (!IncludeApart<Record>) {
      for (Record& record : records) record.include_id = include_id;
    }
    return records;
  }

  /// The same as AddSomeIn, for elements of the part of the record added last, as AddInLastPart.
  template <class Make, class IdOfRecord>
  std::span<Record> AddSomeInLastPart(std::uint32_t include_id, std::size_t count, Make&& make,
                                      IdOfRecord&& id_of)
    requires PartApart<Record> && IncludeApart<Record> && IdApart<Record>
  {
    if (size() % kBlockSize == 0 && keys_.noted + kBlockSize == size()) [[unlikely]]
      NoteKeys();
    includes_.Added(size(), include_id);
    const std::size_t first = size();
    const std::span<Record> records = Records::AddSome(count, std::forward<Make>(make));
    ids_apart_.AddedSome(first, records.size(), id_of);
    return records;
  }

  /// Storage for `count` records behind the others, in which they may be constructed before they
  /// are added (AddMadeInLastPart); see ChunkedPool::Reserve.
  void Reserve(std::size_t count) { Records::Reserve(count); }
  /// The same as AddSomeInLastPart, for records already constructed in the storage of Reserve.
  template <class IdOfRecord>
  std::span<Record> AddMadeInLastPart(std::uint32_t include_id, std::size_t count,
                                      IdOfRecord&& id_of)
    requires PartApart<Record> && IncludeApart<Record> && IdApart<Record>
  {
    if (size() % kBlockSize == 0 && keys_.noted + kBlockSize == size()) [[unlikely]]
      NoteKeys();
    includes_.Added(size(), include_id);
    const std::size_t first = size();
    const std::span<Record> records = Records::CountIn(count);
    ids_apart_.AddedSome(first, records.size(), id_of);
    return records;
  }

  /// Adds `count` records behind the others in this include, made by `fill(from, to, records,
  /// ids)`, which constructs the records from the `from`th added up to the `to`th (counting from 0)
  /// at `records` and writes their ids at `ids`: the same as that many AddIdIn. The records of
  /// whole blocks are made in `jobs` parts by `run(jobs, part)`, which calls `part(k)` for each k
  /// below `jobs`, on any threads, and returns when all are done; `fill` must allow that.
  template <class Fill, class Run>
  void AddManyIn(std::uint32_t include_id, std::size_t count, std::size_t jobs, Run&& run,
                 Fill&& fill)
    requires IdApart<Record> && IncludeApart<Record> && (!PartApart<Record>)
  {
    if (count == 0) return;
    // The records up to the end of the current block are made in the run too, behind the whole
    // blocks' as the pool learns their ids.
    const std::size_t first = size();
    const std::size_t head =
        first % kBlockSize == 0 ? 0 : std::min(count, kBlockSize - first % kBlockSize);
    if (head == 0 && keys_.noted + kBlockSize == size()) NoteKeys();
    includes_.Added(first, include_id);
    Records::Grow(count);
    const std::size_t rest = count - head;
    if (rest != 0) ids_apart_.AddBlocks(first + head, rest);
    const std::size_t parts = (head != 0) + (rest + kBlockSize - 1) / kBlockSize;
    jobs = std::clamp<std::size_t>(jobs, 1, parts);
    std::uint32_t head_ids[kBlockSize];
    run(jobs, [&](std::size_t job) {
      std::uint32_t block_ids[kBlockSize];
      for (std::size_t part = parts * job / jobs; part < parts * (job + 1) / jobs; ++part) {
        if (head != 0 && part == 0) {
          fill(0, head, &(*this)[first], head_ids);
          continue;
        }
        const std::size_t from = head + (part - (head != 0)) * kBlockSize;
        const std::size_t to = std::min(count, from + kBlockSize);
        fill(from, to, &(*this)[first + from], block_ids);
        ids_apart_.FillBlock((first + from) / kBlockSize, block_ids, to - from);
      }
    });
    if (rest == 0) {
      ids_apart_.AddedSome(first, head, [&](std::size_t i) { return head_ids[i]; });
      return;
    }
    if (head != 0) ids_apart_.FillHead(first, head_ids, head);
    ids_apart_.FilledBlocks(IdAt(size() - 1));
  }

  /// Takes over the records of `records`, which is left empty, where they lie: the same as that
  /// many AddIdIn of their records, at the cost of their stretches. `stretches(visit)` calls
  /// `visit(first, ids, include_id)` for the stretches of records that make them up, in their
  /// order, each within one block, with the ids of its records and its include. The pool must be
  /// empty.
  template <class Stretches>
  void TakeOver(ChunkedPool<Record>& records,
                Stretches&& stretches) requires IdApart<Record> && IncludeApart<Record> &&
      (!PartApart<Record>) {
    Records::TakeOver(records);
    stretches([&](std::size_t first, std::span<const std::uint32_t> ids, std::uint32_t include_id) {
      includes_.Added(first, include_id);
      ids_apart_.AddedSome(first, ids.size(), [&](std::size_t i) { return ids[i]; });
    });
  }

  /// The id of the record at this position.
  std::uint32_t IdAt(std::size_t position) const {
    return ColumnAt<IdApart<Record>>(ids_apart_, position, [](const auto& r) { return r.id; });
  }
  /// The id of a record of the pool; 0 for a record of none.
  std::uint32_t IdOf(const Record& record) const {
    return ColumnOf<IdApart<Record>>(ids_apart_, record, [](const auto& r) { return r.id; });
  }
  /// A function of a position that gives the id of the record there, at a constant cost for
  /// positions that rise. It is for a walk: an add or an edit of the pool's ids ends it.
  auto WalkIds() const {
    if constexpr (IdApart<Record>) {
      return [cursor = typename RecordIds<Records::kBlockSize>::Cursor(ids_apart_)](
                 std::size_t position) mutable { return cursor.At(position); };
    } else {
      return [this](std::size_t position) { return IdAt(position); };
    }
  }
  /// Adds `step` to the ids of the records from `first` up to `last`, at the cost of their runs
  /// where the pool keeps them apart; the index and orders are learnt again.
  void ShiftIds(std::size_t first, std::size_t last, std::uint32_t step) {
    if constexpr (IdApart<Record>) {
      ids_apart_.Shift(first, last, size(), step);
    } else {
      for (std::size_t position = first; position < std::min(last, size()); ++position) {
        (*this)[position].id += step;
      }
    }
    KeysChanged();
  }
  /// The runs of consecutive ids kept, and the blocks that keep their ids as an array.
  std::size_t id_run_count() const
    requires IdApart<Record>
  {
    return ids_apart_.run_count();
  }
  std::size_t id_array_count() const
    requires IdApart<Record>
  {
    return ids_apart_.array_count();
  }

  /// The part of the record at this position, of a class that keeps its part apart.
  std::uint32_t PartAt(std::size_t position) const
    requires PartApart<Record>
  {
    return parts_.At(position);
  }
  /// The part of a record of the pool; 0 for a record of none.
  std::uint32_t PartOf(const Record& record) const
    requires PartApart<Record>
  {
    const std::optional<std::size_t> position = Records::IndexOf(&record);
    return position ? parts_.At(*position) : 0;
  }
  /// Gives the record at this position another part.
  void SetPartAt(std::size_t position, std::uint32_t part_id)
    requires PartApart<Record>
  {
    parts_.Set(position, size(), part_id);
  }
  /// Adds `step` to the parts of the records from `first` up to `last`, at the cost of their runs.
  void ShiftParts(std::size_t first, std::size_t last, std::uint32_t step)
    requires PartApart<Record>
  {
    parts_.Shift(first, last, size(), step);
  }
  /// A function of a position that gives the part of the record there, at a constant cost for
  /// positions that rise.
  auto WalkParts() const
    requires PartApart<Record>
  {
    return [cursor = IdRuns::Cursor(parts_)](std::size_t position) mutable {
      return cursor.At(position);
    };
  }
  /// Calls `visit(from, to, part_id)` for the stretches of one part that make up the positions
  /// from `first` up to `last`.
  template <class Visit>
    requires PartApart<Record>
  void ForEachPartStretch(std::size_t first, std::size_t last, Visit&& visit) const {
    parts_.ForEachStretch(first, last, std::forward<Visit>(visit));
  }
  /// The runs of one part kept.
  std::size_t part_run_count() const
    requires PartApart<Record>
  {
    return parts_.run_count();
  }

  /// The include of the record at this position.
  std::uint32_t IncludeAt(std::size_t position) const {
    return ColumnAt<IncludeApart<Record>>(includes_, position,
                                          [](const auto& r) { return r.include_id; });
  }
  /// The include of a record of the pool; 0 for a record of none.
  std::uint32_t IncludeOf(const Record& record) const {
    return ColumnOf<IncludeApart<Record>>(includes_, record,
                                          [](const auto& r) { return r.include_id; });
  }
  /// Calls `visit(position, run, include_id)` with the records from `first` up to `last` as spans
  /// that each lie in one block and one include, `position` that of the span's first record.
  template <class Visit>
    requires IncludeApart<Record>
  void ForEachRunIn(std::size_t first, std::size_t last, Visit&& visit) const {
    includes_.ForEachStretch(first, last, [&](std::size_t from, std::size_t to, std::uint32_t id) {
      Records::ForEachRun(from, to, [&](std::span<const Record> run) {
        visit(from, run, id);
        from += run.size();
      });
    });
  }
  /// A function of a position and its record that gives the record's include, at a constant cost
  /// for positions that rise.
  auto WalkIncludes() const {
    if constexpr (IncludeApart<Record>) {
      return [cursor = IdRuns::Cursor(includes_)](std::size_t position,
                                                       const Record&) mutable {
        return cursor.At(position);
      };
    } else {
      return [](std::size_t, const Record& record) {
        return static_cast<std::uint32_t>(record.include_id);
      };
    }
  }

  /// Whether the ids rise strictly from the first record to the last, none of them 0, and no
  /// include id falls: then every chunk is in every order, and no id repeats in the pool. Known
  /// without a pass over the records when they were added so and none was renamed since.
  bool KeysRise() const {
    if (keys_.noted < size()) NoteKeys();
    return keys_.rise;
  }

  Ordered InOrder(RecordOrder order) {
    if (order == RecordOrder::kCreation && left_out_count_ == 0) return {this, nullptr};
    if (order != order_) ForgetOrder();
    order_ = order;
    while (ordered_count_ < size()) SortChunkAt(ordered_count_ - ordered_count_ % chunk_size_);
    return {this, permutation_};
  }

  /// The first record created that has this id and is not left out; null if there is none, and for
  /// id 0.
  Record* Find(std::uint32_t id) {
    IndexNewRecords();
    const auto position = ids_.Find(id);
    return position ? &(*this)[*position] : nullptr;
  }

  /// Takes the record at this position out of every ordered view and look-up from now on.
  void LeaveOut(std::size_t position) {
    if (IsLeftOut(position)) return;
    if (left_out_.size() < size()) left_out_.resize(size());
    left_out_[position] = true;
    ++left_out_count_;
    ++changes_;
    // The keys stay as they are: only the index and the orders lose the record.
    ids_.Clear();
    ForgetOrder();
  }
  bool IsLeftOut(std::size_t position) const {
    return position < left_out_.size() && left_out_[position];
  }
  std::size_t left_out_count() const { return left_out_count_; }

  /// What stays the same for as long as the pool serves the same ids: the count of its records,
  /// and that of the changes of any other kind (a record removed, left out or given another id),
  /// which only grows. The same mark of two moments tells that the pool only read in between.
  struct IdsMark {
    std::size_t size = 0;
    std::uint64_t changes = 0;
    bool operator==(const IdsMark&) const = default;
  };
  IdsMark ids_mark() const { return {size(), changes_}; }

  /// Id 0 marks the record as deleted; it keeps its place.
  void SetId(Record& record, std::uint32_t id) {
    if constexpr (IdApart<Record>) {
      SetIdAt(*Records::IndexOf(&record), id);
    } else {
      if (IdOf(record) == id) return;
      if (ids_.size() != 0) {
        IndexNewRecords();
        ids_.Rename(IdOf(record), id);
      }
      record.id = id;
      ++changes_;
      ForgetOrder();
      ForgetKeys();
    }
  }
  /// The same for the record at this position.
  void SetIdAt(std::size_t position, std::uint32_t id) {
    if constexpr (IdApart<Record>) {
      const std::uint32_t old = IdAt(position);
      if (old == id) return;
      if (ids_.size() != 0) {
        IndexNewRecords();
        ids_.Rename(old, id);
      }
      ids_apart_.Set(position, size(), id);
      ++changes_;
      ForgetOrder();
      ForgetKeys();
    } else {
      SetId((*this)[position], id);
    }
  }

  void SetInclude(Record& record, std::uint32_t include_id) {
    if constexpr (IncludeApart<Record>) {
      includes_.Set(*Records::IndexOf(&record), size(), include_id);
    } else {
      record.include_id = include_id;
    }
    ForgetOrder();
    ForgetKeys();
  }

  /// To be called after ids or includes were written directly, as an offset pass does.
  void KeysChanged() {
    ++changes_;
    ids_.Clear();
    ForgetOrder();
    ForgetKeys();
  }

  /// Undoes the last Add, as a reader does with a card that it refuses after all.
  void RemoveLast() { RemoveFrom(size() - 1); }
  /// Undoes the adds from the `first`th record on, as that many RemoveLast, at the cost of the
  /// records' side fields alone.
  void RemoveFrom(std::size_t first) {
    if (first >= size()) return;
    ++changes_;
    while (size() > first) {
      sides_.Forget(size() - 1);
      Records::RemoveLast();
    }
    if constexpr (IncludeApart<Record>) includes_.Truncate(size());
    if constexpr (PartApart<Record>) parts_.Truncate(size());
    if constexpr (IdApart<Record>) ids_apart_.Truncate(size());
    if (ids_.size() > size()) ids_.Clear();
    if (ordered_count_ > size()) ForgetOrder();
    if (keys_.noted > size()) ForgetKeys();
    places_.Truncate(size());
    while (left_out_.size() > size()) {
      left_out_count_ -= left_out_.back();
      left_out_.pop_back();
    }
  }

  void Clear() {
    KeysChanged();
    places_.Clear();
    left_out_.clear();
    left_out_count_ = 0;
    sides_.Clear();
    if constexpr (IncludeApart<Record>) includes_.Clear();
    if constexpr (PartApart<Record>) parts_.Clear();
    if constexpr (IdApart<Record>) ids_apart_.Clear();
    Records::Clear();
  }

  /// The fields held apart from the records; see SideTable.
  Sides& sides() { return sides_; }
  const Sides& sides() const { return sides_; }

  /// Where the reader found each record it added; a record made otherwise has no place.
  RecordPlaces& places() { return places_; }
  /// The line of the record's first card in the file of its include; 0 when it has no place, or
  /// has since been moved to another include.
  std::uint32_t LineOf(const Record& record) const {
    const std::optional<std::size_t> index = Records::IndexOf(&record);
    if (!index) return 0;
    const RecordPlaces::Place place = places_.Find(*index);
    return place.include_id == IncludeAt(*index) ? place.line : 0;
  }

 private:
  // A column of the records' (their id, their include): kept apart in `column` where `kApart`, at
  // the position of the record, else a member of the record that `member` reads.
  template <bool kApart, class Column, class Member>
  [[gnu::always_inline]] std::uint32_t ColumnAt(const Column& column, std::size_t position,
                                                Member member) const {
    if constexpr (kApart) {
      return column.At(position);
    } else {
      return static_cast<std::uint32_t>(member((*this)[position]));
    }
  }
  template <bool kApart, class Column, class Member>
  std::uint32_t ColumnOf(const Column& column, const Record& record, Member member) const {
    if constexpr (kApart) {
      const std::optional<std::size_t> position = Records::IndexOf(&record);
      return position ? column.At(*position) : 0;
    } else {
      return static_cast<std::uint32_t>(member(record));
    }
  }

  template <class... Arguments>
  [[gnu::always_inline]] Record& AddWith(std::uint32_t include_id, std::uint32_t part_id,
                                         std::uint32_t id, Arguments&&... arguments) {
    if (size() % kBlockSize == 0 && keys_.noted + kBlockSize == size()) [[unlikely]]
      NoteKeys();
    if constexpr (PartApart<Record>) parts_.Added(size(), part_id);
    if constexpr (IdApart<Record>) ids_apart_.Added(size(), id);
    if constexpr (IncludeApart<Record>) {
      includes_.Added(size(), include_id);
      return Records::Add(std::forward<Arguments>(arguments)...);
    } else {
      Record& record = Records::Add(std::forward<Arguments>(arguments)...);
      record.include_id = include_id;
      return record;
    }
  }

  void IndexNewRecords() {
    while (ids_.size() < size()) {
      ids_.Append(IsLeftOut(ids_.size()) ? 0 : IdAt(ids_.size()));
    }
  }

  void ForgetOrder() {
    permutation_.reset();
    ordered_count_ = 0;
  }

  // What the pool has learnt of the keys of its first `noted` records.
  struct NotedKeys {
    std::size_t noted = 0;
    bool rise = true;
    std::uint32_t last_id = 0;
    std::uint32_t last_include = 0;
  };

  // Notes the records added since the last note; out of line, so that Add stays small.
  [[gnu::noinline]] void NoteKeys() const {
    // In registers, and without a branch for each record.
    std::uint32_t last_id = keys_.last_id;
    std::uint32_t last_include = keys_.last_include;
    bool falls = !keys_.rise;
    if constexpr (IncludeApart<Record>) {
      // One include for each run: only the ids are looked at record by record.
      ForEachRunIn(keys_.noted, size(),
                   [&](std::size_t first, std::span<const Record> run, std::uint32_t include) {
                     falls |= include < last_include;
                     last_include = include;
                     if constexpr (IdApart<Record>) {
                       // A stretch of consecutive ids rises unless it wraps past 2^32.
                       ids_apart_.ForEachStretch(
                           first, first + run.size(),
                           [&](std::size_t from, std::size_t to, std::uint32_t first_id,
                               const std::uint32_t* ids) {
                             if (ids) {
                               for (std::size_t i = 0; i < to - from; ++i) {
                                 falls |= ids[i] <= last_id;
                                 last_id = ids[i];
                               }
                             } else {
                               const auto last = first_id + static_cast<std::uint32_t>(to - from - 1);
                               falls |= (first_id <= last_id) | (last < first_id);
                               last_id = last;
                             }
                           });
                     } else {
#pragma GCC unroll 4
                       for (const Record& record : run) {
                         const std::uint32_t id = IdOf(record);
                         falls |= id <= last_id;
                         last_id = id;
                       }
                     }
                   });
    } else {
      Records::ForEachRun(keys_.noted, size(), [&](std::span<const Record> run) {
#pragma GCC unroll 4
        for (const Record& record : run) {
          const std::uint32_t id = IdOf(record);
          const auto include = static_cast<std::uint32_t>(record.include_id);
          falls |= (id <= last_id) | (include < last_include);
          last_id = id;
          last_include = include;
        }
      });
    }
    keys_ = {.noted = size(), .rise = !falls, .last_id = last_id, .last_include = last_include};
  }
  // They are learnt again, with a pass, when next asked.
  void ForgetKeys() { keys_ = {}; }

  /// Calls `visit` with the function that gives a record's key in the current order from the
  /// record and its include; each is a type of its own, so that the loops over records test the
  /// order once and not for each record.
  template <class Visitor>
  decltype(auto) WithSortKey(Visitor&& visit) const {
    if (order_ == RecordOrder::kByIncludeThenId) {
      return visit([](std::uint32_t id, std::uint64_t include) { return include << 32 | id; });
    }
    if (order_ == RecordOrder::kByIdThenInclude) {
      return visit(
          [](std::uint32_t id, std::uint64_t include) { return std::uint64_t{id} << 32 | include; });
    }
    return visit([](std::uint32_t id, std::uint64_t) -> std::uint64_t { return id; });
  }

  bool IsCreatedInOrder(std::size_t first, std::size_t last) const {
    return WithSortKey([&](auto key) {
      // By runs of records, and without a branch for each: nearly every chunk is in order.
      auto include_of = WalkIncludes();
      std::uint64_t previous = key(IdAt(first), include_of(first, (*this)[first]));
      bool is_in_order = true;
      std::size_t position = first + 1;
      ForEachRun(first + 1, last, [&](std::span<const Record> run) {
        if (!is_in_order) return;
        for (const Record& record : run) {
          const std::uint64_t next = key(IdAt(position), include_of(position, record));
          ++position;
          is_in_order &= next >= previous;
          previous = next;
        }
      });
      return is_in_order;
    });
  }

  bool LeavesOutAny(std::size_t first, std::size_t last) const {
    if (left_out_count_ == 0) return false;
    for (std::size_t position = first; position < std::min(last, left_out_.size()); ++position) {
      if (left_out_[position]) return true;
    }
    return false;
  }

  void SortChunkAt(std::size_t first) {
    const std::size_t last = std::min(first + chunk_size_, size());
    const bool is_in_order =
        order_ == RecordOrder::kCreation || KeysRise() || IsCreatedInOrder(first, last);
    if (!is_in_order || LeavesOutAny(first, last)) {
      Permutation& permutation = OwnPermutation();
      std::vector<std::uint32_t>& positions = permutation.positions;
      // A chunk that was ordered before it was full is ordered again.
      if (permutation.covered > first) {
        positions.resize(positions.size() - KeptBetween(first, permutation.covered));
        permutation.covered = first;
      }
      // The chunks between stand for themselves; here they take their places.
      for (std::size_t position = permutation.covered; position < last; ++position) {
        if (!IsLeftOut(position)) positions.push_back(static_cast<std::uint32_t>(position));
      }
      permutation.covered = last;
      if (!is_in_order) {
        const auto chunk = positions.end() - static_cast<std::ptrdiff_t>(KeptBetween(first, last));
        WithSortKey([&](auto key) {
          std::stable_sort(chunk, positions.end(), [&](std::uint32_t a, std::uint32_t b) {
            return key(IdAt(a), IncludeAt(a)) < key(IdAt(b), IncludeAt(b));
          });
        });
      }
    }
    ordered_count_ = last;
  }

  std::size_t KeptBetween(std::size_t first, std::size_t last) const {
    std::size_t kept = last - first;
    if (left_out_count_ != 0) {
      for (std::size_t position = first; position < last; ++position) kept -= IsLeftOut(position);
    }
    return kept;
  }

  // Copies the permutation first if an open walk still uses it.
  Permutation& OwnPermutation() {
    if (permutation_.use_count() != 1) {
      permutation_ = std::make_shared<Permutation>(permutation_ ? *permutation_ : Permutation());
    }
    return *permutation_;
  }

  std::size_t chunk_size_;
  RecordOrder order_ = RecordOrder::kCreation;
  std::size_t ordered_count_ = 0;
  std::shared_ptr<Permutation> permutation_;
  IdIndex ids_;
  RecordPlaces places_;
  std::vector<bool> left_out_;
  std::size_t left_out_count_ = 0;
  /// See IdsMark.
  std::uint64_t changes_ = 0;
  // A cache, filled as records are added or when asked.
  mutable NotedKeys keys_;
  [[no_unique_address]] Sides sides_;
  struct NoIncludes {};
  [[no_unique_address]] std::conditional_t<IncludeApart<Record>, IdRuns, NoIncludes> includes_;
  struct NoParts {};
  [[no_unique_address]] std::conditional_t<PartApart<Record>, IdRuns, NoParts> parts_;
  struct NoIds {};
  [[no_unique_address]] std::conditional_t<IdApart<Record>, RecordIds<Records::kBlockSize>, NoIds>
      ids_apart_;
};

}  // namespace quarion
