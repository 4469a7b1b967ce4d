#pragma once

#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reader/instance/keyword_table.hpp"
#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {

/// The keyword instances of one category as a view serves them. The table's list, which only ever
/// grows, is left as it is: the order and the ids are indexes over it, built on first use and then
/// extended, and a removed instance only gets a tombstone. A list that was filed in order, as a
/// deck read from top to bottom mostly is, serves its order as it was filed, with nothing sorted.
///
/// The order and the ids keep each instance's keyword beside it, so that a walk of one keyword, or
/// a look-up by id and keyword, reads dense arrays and touches only the instances it returns: a
/// category holds many keywords, and its instances lie scattered over a model far larger than the
/// caches. A keyword renamed through the view is told by `KeywordChanged`; one renamed behind the
/// view's back needs `ForgetIndexes`.
class InstanceList {
 public:
  /// An instance and its keyword's symbol.
  struct Ranked {
    NOXPreObject* instance = nullptr;
    const std::string* keyword = nullptr;
  };

 private:
  using Sorted = std::vector<Ranked>;

 public:
  /// The instances in the order they had when this was made, followed by any filed since.
  class Ordered {
   public:
    size_t size() const { return sorted_->size() + list_->filed().size() - filed_count_; }
    /// Null for one that has been removed.
    NOXPreObject* operator[](size_t rank) const { return At(rank).instance; }
    /// The instance, null for one that has been removed, and the keyword that it has now. Of the
    /// ranks sorted when this was taken, the keyword is read from the instance only if one of the
    /// list was renamed since.
    Ranked At(size_t rank) const;
    /// The first rank from `rank` on of an instance that is not removed and whose keyword passes
    /// `test`; size() if there is none. It reads the instances of those ranks alone.
    template <typename Test>
    size_t NextWhere(size_t rank, const Test& test) const;
    /// Whether the two give every instance the same rank.
    bool operator==(const Ordered& other) const {
      return list_ == other.list_ && sorted_ == other.sorted_ && filed_count_ == other.filed_count_;
    }

   private:
    friend InstanceList;
    explicit Ordered(const InstanceList& list, std::shared_ptr<const Sorted> sorted,
                     size_t filed_count)
        : list_(&list),
          sorted_(std::move(sorted)),
          filed_count_(filed_count),
          renames_(list.renames_) {}

    const InstanceList* list_;
    std::shared_ptr<const Sorted> sorted_;
    size_t filed_count_;
    /// The list's count of renames when this was taken: the keywords kept hold while it stays.
    size_t renames_;
  };

  InstanceList(const KeywordTable& table, uint32_t category, OrderMode mode,
               std::span<const std::string_view> additional_keywords);

  Ordered InOrder();
  /// The first in order that has the id, and a keyword that begins with `prefix`. Null for id 0.
  NOXPreObject* Find(uint32_t id, std::string_view prefix);
  /// Whether any instance filed, removed ones included, has a keyword that begins with `prefix`:
  /// a walk of a keyword that the list lacks need not look at its instances.
  bool MayHaveKeyword(std::string_view prefix) const;
  /// Whether no two instances that are not removed share an id other than 0: then no walk of the
  /// list meets an id twice. The index by id knows it, so that nothing is walked to tell.
  bool BearsEachIdOnce();

  /// Each of these ignores an instance that is not in the list.
  void IdChanged(NOXPreObject& instance, uint32_t old_id);
  void KeywordChanged(NOXPreObject& instance);
  void Remove(NOXPreObject& instance);

  /// An instance has another include.
  void OrderChanged();
  void ValueChanged() { ++edit_count_; }
  /// Anything may have changed, in any instance.
  void ForgetIndexes();
  /// Differs after every change, so that it tells whether something worked out before still holds.
  size_t revision() const { return edit_count_ + filed().size(); }

 private:
  const KeywordTable::List& filed() const { return filed_; }
  bool IsRemoved(const NOXPreObject* instance) const {
    return !removed_.empty() && removed_.contains(instance);
  }
  /// The keyword of the filed instance at `place`, kept from the first time it is asked for.
  const std::string* FiledKeyword(size_t place) const {
    if (place >= kept_keywords_) KeepFiledKeywords();
    return keyword_runs_[RunOf(place)].keyword;
  }
  void KeepFiledKeywords() const;
  /// The run of kept keywords that holds `place`, which must be kept. Places are mostly asked for
  /// in order, so the run of the last one is tried first.
  size_t RunOf(size_t place) const {
    const size_t last = last_run_;
    if (keyword_runs_[last].first <= place &&
        (last + 1 == keyword_runs_.size() || place < keyword_runs_[last + 1].first)) {
      return last;
    }
    return FindRun(place);
  }
  size_t FindRun(size_t place) const;
  /// The instance at `place` of the list, as `Ranked`.
  Ranked RankedAt(uint32_t place) const { return {filed()[place].get(), FiledKeyword(place)}; }
  bool IsAdditional(const std::string& keyword) const;
  bool IsBefore(const Ranked& a, const Ranked& b) const;
  /// Whether the whole list, as filed, is in order; it tests each instance once.
  bool IsFiledInOrder();
  void SortNewInstances();
  void IndexNewInstances();
  void Index(uint32_t place);
  /// Takes the instance out of the index, if it is there under `id`, and gives its place.
  std::optional<uint32_t> Unindex(const NOXPreObject& instance, uint32_t id);

  /// The table's list of the category, which lives as long as the table.
  const KeywordTable::List& filed_;
  OrderMode mode_;
  std::span<const std::string_view> additional_keywords_;
  size_t edit_count_ = 0;
  boost::unordered_flat_set<const NOXPreObject*> removed_;

  /// Shared with the open walks, and so never changed while one holds it. Null while the list is
  /// served as filed.
  std::shared_ptr<Sorted> sorted_;
  size_t sorted_count_ = 0;
  /// The length of the list's beginning that is known to be filed in order.
  size_t in_order_count_ = 0;

  /// The keywords of the instances as filed, for the first `kept_keywords_` of them, as far as they
  /// were asked for: a run of instances of one keyword, as a deck mostly files them, keeps its
  /// keyword once. Emptied, as every keyword kept, at each rename.
  struct KeywordRun {
    /// The place of its first instance.
    size_t first;
    const std::string* keyword;
  };
  mutable std::vector<KeywordRun> keyword_runs_;
  mutable size_t kept_keywords_ = 0;
  mutable size_t last_run_ = 0;
  size_t renames_ = 0;

  /// The place in the list of the first instance indexed under each id. The ids of a category
  /// mostly lie close together, and passes look up neighbouring ids in turn: those below about
  /// twice the count are kept by position, four bytes an id, so that such look-ups read
  /// neighbouring memory, and the others are hashed. The instance and its keyword are read by the
  /// place from the list and the runs of keywords, which are dense too.
  class FirstById {
   public:
    /// None if no instance has the id.
    std::optional<uint32_t> Find(uint32_t id) const;
    /// False, with nothing changed, if one has the id already.
    bool Insert(uint32_t id, uint32_t place);
    /// The id, which one has, goes to the instance at `place`.
    void Replace(uint32_t id, uint32_t place);
    /// About `count` more are to be inserted, the first of them under `first_id`.
    void Expect(size_t count, uint32_t first_id);
    void Erase(uint32_t id);
    void Clear();

   private:
    /// One more than the place, 0 where none has the id.
    std::vector<uint32_t> by_position_;
    size_t count_ = 0;
    boost::unordered_flat_map<uint32_t, uint32_t> hashed_;
  };

  /// The first instance of each id, and the places of the others that have one of those ids: most
  /// ids are borne by one instance of a category. Instances without an id are kept with their
  /// place.
  FirstById by_id_;
  boost::unordered_flat_map<uint32_t, boost::container::small_vector<uint32_t, 1>> namesakes_;
  boost::unordered_flat_map<const NOXPreObject*, uint32_t> without_id_;
  size_t indexed_count_ = 0;

  /// The distinct keywords of the instances filed up to `keyword_count_`. Keywords are symbols,
  /// stored once, so a list has few; past kMostKeywords, every prefix may be there.
  static constexpr size_t kMostKeywords = 64;
  mutable boost::unordered_flat_set<const std::string*> keywords_;
  mutable size_t keyword_count_ = 0;
};

template <typename Test>
size_t InstanceList::Ordered::NextWhere(size_t rank, const Test& test) const {
  const Sorted& sorted = *sorted_;
  const bool kept = renames_ == list_->renames_;
  for (; rank < sorted.size(); ++rank) {
    const Ranked& each = sorted[rank];
    if (kept ? test(each.keyword) && !list_->IsRemoved(each.instance)
             : !list_->IsRemoved(each.instance) && test(&each.instance->GetInputFullType())) {
      return rank;
    }
  }
  const KeywordTable::List& filed = list_->filed();
  size_t place = filed_count_ + rank - sorted.size();
  if (place >= filed.size()) return size();
  // The keywords of the instances filed since are kept as they are now, a run of one keyword
  // tested once.
  if (list_->kept_keywords_ < filed.size()) list_->KeepFiledKeywords();
  const std::vector<KeywordRun>& runs = list_->keyword_runs_;
  for (size_t run = list_->RunOf(place); run < runs.size(); ++run) {
    const size_t end = run + 1 < runs.size() ? runs[run + 1].first : filed.size();
    if (!test(runs[run].keyword)) {
      place = end;
      continue;
    }
    for (; place < end; ++place) {
      if (!list_->IsRemoved(filed[place].get())) return place - filed_count_ + sorted.size();
    }
  }
  return size();
}

}  // namespace quarion::sdi
