#pragma once

#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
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
    return place < filed_keywords_.size() ? filed_keywords_[place] : KeepFiledKeywords(place);
  }
  const std::string* KeepFiledKeywords(size_t place) const;
  bool IsAdditional(const std::string& keyword) const;
  bool IsBefore(const Ranked& a, const Ranked& b) const;
  /// Whether the whole list, as filed, is in order; it tests each instance once.
  bool IsFiledInOrder();
  void SortNewInstances();
  void IndexNewInstances();
  void Index(NOXPreObject& instance);
  bool Unindex(NOXPreObject& instance, uint32_t id);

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

  /// The keywords of the instances as filed, as far as they were asked for. Emptied, as every
  /// keyword kept, at each rename.
  mutable std::vector<const std::string*> filed_keywords_;
  size_t renames_ = 0;

  /// The first instance indexed under each id. The ids of a category mostly lie close together, and
  /// passes look up neighbouring ids in turn: those below about twice the count are kept by
  /// position, so that such look-ups read neighbouring memory, and the others are hashed.
  class FirstById {
   public:
    /// Null if none has the id; it lives until the next change.
    Ranked* Find(uint32_t id);
    /// False, with nothing changed, if one has the id already.
    bool Insert(uint32_t id, Ranked ranked);
    /// About `count` more are to be inserted, the first of them under `first_id`.
    void Expect(size_t count, uint32_t first_id);
    void Erase(uint32_t id);
    void Clear();

   private:
    /// Null instances where none has the id.
    std::vector<Ranked> by_place_;
    size_t count_ = 0;
    boost::unordered_flat_map<uint32_t, Ranked> hashed_;
  };

  /// The first instance of each id, and the others that have one of those ids: most ids are borne
  /// by one instance of a category.
  FirstById by_id_;
  boost::unordered_flat_map<uint32_t, boost::container::small_vector<Ranked, 1>> namesakes_;
  boost::unordered_flat_set<const NOXPreObject*> without_id_;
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
  if (filed_count_ + rank - sorted.size() >= filed.size()) return size();
  // The keywords of the instances filed since are kept as they are now.
  list_->FiledKeyword(filed.size() - 1);
  const std::vector<const std::string*>& keywords = list_->filed_keywords_;
  for (size_t place = filed_count_ + rank - sorted.size(); place < filed.size(); ++place) {
    if (test(keywords[place]) && !list_->IsRemoved(filed[place].get())) {
      return place - filed_count_ + sorted.size();
    }
  }
  return size();
}

}  // namespace quarion::sdi
