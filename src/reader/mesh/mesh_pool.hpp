#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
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
/// A Record has the members `id` and `include_id`. Set them before the pool is next asked for an
/// order or an id; afterwards change them through SetId and SetInclude, or call KeysChanged.
template <class Record>
class MeshPool : private ChunkedPool<Record> {
  using Records = ChunkedPool<Record>;

  // Positions in serving order. Those past its end stand for themselves, so a pool that was read
  // in order needs none.
  using Permutation = std::vector<std::uint32_t>;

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

    std::size_t size() const { return records_ ? records_->size() : 0; }
    Record& operator[](std::size_t rank) const {
      return (
          *records_)[permutation_ && rank < permutation_->size() ? (*permutation_)[rank] : rank];
    }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

    /// Calls `visit` with runs of records that make up the serving order, as spans, at a fraction
    /// of the cost per record of a walk over the view.
    template <class Visit>
    void ForEachRun(Visit&& visit) const {
      if (!records_) return;
      std::size_t rank = 0;
      if (permutation_) {
        const std::size_t count = std::min(permutation_->size(), size());
        for (; rank < count; ++rank) visit(std::span<const Record>(&(*this)[rank], 1));
      }
      records_->ForEachRun(rank, size(), visit);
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
  using Records::size;
  using Records::operator[];

  Ordered InOrder(RecordOrder order) {
    if (order == RecordOrder::kCreation) return {this, nullptr};
    if (order != order_) ForgetOrder();
    order_ = order;
    while (ordered_count_ < size()) SortChunkAt(ordered_count_ - ordered_count_ % chunk_size_);
    return {this, permutation_};
  }

  /// The first record created that has this id; null if there is none, and for id 0.
  Record* Find(std::uint32_t id) {
    IndexNewRecords();
    const auto position = ids_.Find(id);
    return position ? &(*this)[*position] : nullptr;
  }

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
  }

  void Clear() {
    KeysChanged();
    places_.Clear();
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
    while (ids_.size() < size()) ids_.Append(IdOf((*this)[ids_.size()]));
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
      std::uint64_t previous = key((*this)[first]);
      for (std::size_t position = first + 1; position < last; ++position) {
        const std::uint64_t next = key((*this)[position]);
        if (next < previous) return false;
        previous = next;
      }
      return true;
    });
  }

  void SortChunkAt(std::size_t first) {
    const std::size_t last = std::min(first + chunk_size_, size());
    if (!IsCreatedInOrder(first, last)) {
      Permutation& positions = OwnPermutation();
      const std::size_t kept = std::min(positions.size(), first);
      positions.resize(last);
      std::iota(positions.begin() + kept, positions.end(), static_cast<std::uint32_t>(kept));
      WithSortKey([&](auto key) {
        std::stable_sort(positions.begin() + first, positions.end(),
                         [&](std::uint32_t a, std::uint32_t b) {
                           return key((*this)[a]) < key((*this)[b]);
                         });
      });
    }
    ordered_count_ = last;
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
};

}  // namespace quarion
