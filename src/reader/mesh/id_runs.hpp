#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarion {

/// One id of a pool's records, kept by runs for a class whose records do not hold it themselves:
/// an include gives its id to all the cards it holds (`Record::kIncludeApart`), and a keyword line
/// gives its part to all the elements under it (`Record::kPartApart`), so the pool keeps one entry
/// for each stretch of records of one id, by the position where it begins.
class IdRuns {
 public:
  std::uint32_t At(std::size_t position) const { return RunAt(position)->id; }
  /// The id of the records added from now on, until the next change; 0 at the start.
  std::uint32_t last() const { return runs_.back().id; }

  /// A record is added at `position`, behind all others, with this id.
  [[gnu::always_inline]] void Added(std::size_t position, std::uint32_t id) {
    if (id != runs_.back().id) [[unlikely]]
      Begin(position, id);
  }
  /// Gives the record at `position`, of a pool of `size` records, another id.
  void Set(std::size_t position, std::size_t size, std::uint32_t id) {
    auto run = RunAt(position);
    if (run->id == id) return;
    const std::uint32_t old = run->id;
    const auto index = run - runs_.begin();
    const auto next = index + 1;
    if (position + 1 < size &&
        (static_cast<std::size_t>(next) == runs_.size() || runs_[next].first != position + 1)) {
      runs_.insert(runs_.begin() + next, {position + 1, old});
    }
    auto at = index;
    if (runs_[index].first == position) {
      runs_[index].id = id;
    } else {
      runs_.insert(runs_.begin() + next, {position, id});
      at = next;
    }
    if (static_cast<std::size_t>(at + 1) < runs_.size() && runs_[at + 1].id == id)
      runs_.erase(runs_.begin() + at + 1);
    if (at > 0 && runs_[at - 1].id == id) runs_.erase(runs_.begin() + at);
  }
  /// Adds `step` to the ids of the records from `first` up to `last`, of a pool of `size`
  /// records, at a cost of the runs and not of the records: a sub-model's offset moves them so.
  void Shift(std::size_t first, std::size_t last, std::size_t size, std::uint32_t step) {
    last = std::min(last, size);
    if (first >= last || step == 0) return;
    BeginRunAt(first);
    if (last < size) BeginRunAt(last);
    for (auto run = RunAt(first); run != runs_.end() && run->first < last; ++run) {
      runs_[static_cast<std::size_t>(run - runs_.begin())].id += step;
    }
    // Runs that now have the id of the run before them join it.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < runs_.size(); ++i) {
      if (runs_[i].id != runs_[kept - 1].id) runs_[kept++] = runs_[i];
    }
    runs_.resize(kept);
  }
  /// Calls `visit(from, to, id)` for the stretches of one id that make up the positions from
  /// `first` up to `last`.
  template <class Visit>
  void ForEachStretch(std::size_t first, std::size_t last, Visit&& visit) const {
    for (auto run = RunAt(first); first < last; ++run) {
      const std::size_t end = run + 1 == runs_.end() ? last : std::min(last, (run + 1)->first);
      visit(first, end, run->id);
      first = end;
    }
  }

  /// The pool now holds `size` records.
  void Truncate(std::size_t size) {
    while (runs_.size() > 1 && runs_.back().first >= size) runs_.pop_back();
  }
  void Clear() { runs_.assign(1, {}); }

  /// The ids of records met by rising positions, at a constant cost a record.
  class Cursor {
   public:
    explicit Cursor(const IdRuns& runs) : runs_(&runs) {}
    [[gnu::always_inline]] std::uint32_t At(std::size_t position) {
      if (position < first_ || position >= end_) [[unlikely]]
        Find(position);
      return id_;
    }

   private:
    [[gnu::noinline]] void Find(std::size_t position) {
      const auto run = runs_->RunAt(position);
      first_ = run->first;
      end_ = run + 1 == runs_->runs_.end() ? SIZE_MAX : (run + 1)->first;
      id_ = run->id;
    }

    const IdRuns* runs_;
    std::size_t first_ = 1;
    std::size_t end_ = 0;
    std::uint32_t id_ = 0;
  };

  /// The entries kept.
  std::size_t run_count() const { return runs_.size(); }

 private:
  struct Run {
    std::size_t first = 0;
    std::uint32_t id = 0;
  };

  std::vector<Run>::const_iterator RunAt(std::size_t position) const {
    return std::upper_bound(runs_.begin() + 1, runs_.end(), position,
                            [](std::size_t at, const Run& run) { return at < run.first; }) -
           1;
  }
  // Splits the run that holds `position` there, so that a run begins at it.
  void BeginRunAt(std::size_t position) {
    const auto run = RunAt(position);
    if (run->first != position) runs_.insert(run + 1, {position, run->id});
  }
  [[gnu::noinline]] void Begin(std::size_t position, std::uint32_t id) {
    // A run that no record has kept yet takes the new id.
    if (runs_.back().first == position && runs_.size() > 1) {
      runs_.pop_back();
      if (runs_.back().id == id) return;
    } else if (runs_.back().first == position) {
      runs_.back().id = id;
      return;
    }
    runs_.push_back({position, id});
  }

  // The first begins at 0; each differs in id from the one before.
  std::vector<Run> runs_ = {Run{}};
};

}  // namespace quarion
