#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "reader/mesh/chunked_pool.hpp"
#include "reader/mesh/id_index.hpp"
#include "reader/mesh/record_places.hpp"

namespace quarion {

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
/// A Record has the members `id` and `include_id`. Set them before the pool is next asked for an
/// order or an id; afterwards change them through SetId and SetInclude, or call KeysChanged.
template <class Record>
class MeshPool : private ChunkedPool<Record> {
  using Records = ChunkedPool<Record>;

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
      if (!records_) return;
      std::size_t rest = 0;
      if (permutation_) {
        // Positions that follow each other go as one run.
        const std::vector<std::uint32_t>& positions = permutation_->positions;
        for (std::size_t rank = 0; rank < positions.size();) {
          std::size_t end = rank + 1;
          while (end < positions.size() && positions[end] == positions[end - 1] + 1) ++end;
          records_->ForEachRun(positions[rank],
                               std::min<std::size_t>(positions[end - 1] + 1, records_->size()),
                               visit);
          rank = end;
        }
        rest = permutation_->covered;
      }
      records_->ForEachRun(rest, records_->size(), visit);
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

  using Records::Add;
  using Records::back;
  using Records::begin;
  using Records::empty;
  using Records::end;
  using Records::ForEachRun;
  using Records::IndexOf;
  using Records::size;
  using Records::operator[];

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
    KeysChanged();
  }
  bool IsLeftOut(std::size_t position) const {
    return position < left_out_.size() && left_out_[position];
  }
  std::size_t left_out_count() const { return left_out_count_; }

  /// Id 0 marks the record as deleted; it keeps its place.
  void SetId(Record& record, std::uint32_t id) {
    if (IdOf(record) == id) return;
    if (ids_.size() != 0) {
      IndexNewRecords();
      ids_.Rename(IdOf(record), id);
    }
    record.id = id;
    ForgetOrder();
  }

  void SetInclude(Record& record, std::uint32_t include_id) {
    record.include_id = include_id;
    ForgetOrder();
  }

  /// To be called after ids or includes were written directly, as an offset pass does.
  void KeysChanged() {
    ids_.Clear();
    ForgetOrder();
  }

  /// Undoes the last Add, as a reader does with a card that it refuses after all.
  void RemoveLast() {
    Records::RemoveLast();
    if (ids_.size() > size()) ids_.Clear();
    if (ordered_count_ > size()) ForgetOrder();
    places_.Truncate(size());
    if (left_out_.size() > size()) {
      left_out_count_ -= left_out_.back();
      left_out_.pop_back();
    }
  }

  void Clear() {
    KeysChanged();
    places_.Clear();
    left_out_.clear();
    left_out_count_ = 0;
    Records::Clear();
  }

  /// Where the reader found each record it added; a record made otherwise has no place.
  RecordPlaces& places() { return places_; }
  /// The line of the record's first card in the file of its include; 0 when it has no place, or
  /// has since been moved to another include.
  std::uint32_t LineOf(const Record& record) const {
    const std::optional<std::size_t> index = Records::IndexOf(&record);
    if (!index) return 0;
    const RecordPlaces::Place place = places_.Find(*index);
    return place.include_id == static_cast<std::uint32_t>(record.include_id) ? place.line : 0;
  }

 private:
  static std::uint32_t IdOf(const Record& record) { return static_cast<std::uint32_t>(record.id); }

  void IndexNewRecords() {
    while (ids_.size() < size()) {
      ids_.Append(IsLeftOut(ids_.size()) ? 0 : IdOf((*this)[ids_.size()]));
    }
  }

  void ForgetOrder() {
    permutation_.reset();
    ordered_count_ = 0;
  }

  /// Calls `visit` with the function that gives a record's key in the current order; each is a type
  /// of its own, so that the loops over records test the order once and not for each record.
  template <class Visitor>
  decltype(auto) WithSortKey(Visitor&& visit) const {
    const auto include = [](const Record& record) -> std::uint64_t {
      return static_cast<std::uint32_t>(record.include_id);
    };
    if (order_ == RecordOrder::kByIncludeThenId) {
      return visit([&](const Record& record) { return include(record) << 32 | IdOf(record); });
    }
    if (order_ == RecordOrder::kByIdThenInclude) {
      return visit([&](const Record& record) {
        return std::uint64_t{IdOf(record)} << 32 | include(record);
      });
    }
    return visit([](const Record& record) -> std::uint64_t { return IdOf(record); });
  }

  bool IsCreatedInOrder(std::size_t first, std::size_t last) const {
    return WithSortKey([&](auto key) {
      // By runs of records, and without a branch for each: nearly every chunk is in order.
      std::uint64_t previous = key((*this)[first]);
      bool is_in_order = true;
      ForEachRun(first + 1, last, [&](std::span<const Record> run) {
        if (!is_in_order) return;
        for (const Record& record : run) {
          const std::uint64_t next = key(record);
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
    const bool is_in_order = order_ == RecordOrder::kCreation || IsCreatedInOrder(first, last);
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
            return key((*this)[a]) < key((*this)[b]);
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
};

}  // namespace quarion
