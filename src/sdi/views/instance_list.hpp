#pragma once

#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "reader/instance/keyword_table.hpp"
#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {

/// The keyword instances of one category as a view serves them. The table's list, which only ever
/// grows, is left as it is: the order and the ids are indexes over it, built on first use and then
/// extended, and a removed instance only gets a tombstone. A list that was filed in order, as a
/// deck read from top to bottom mostly is, serves its order as it was filed, with nothing sorted.
class InstanceList {
  using Sorted = std::vector<NOXPreObject*>;

 public:
  /// The instances in the order they had when this was made, followed by any filed since.
  class Ordered {
   public:
    size_t size() const { return sorted_->size() + list_->filed().size() - filed_count_; }
    /// Null for one that has been removed.
    NOXPreObject* operator[](size_t rank) const;
    /// Whether the two give every instance the same rank.
    bool operator==(const Ordered&) const = default;

   private:
    friend InstanceList;
    explicit Ordered(const InstanceList& list, std::shared_ptr<const Sorted> sorted,
                     size_t filed_count)
        : list_(&list), sorted_(std::move(sorted)), filed_count_(filed_count) {}

    const InstanceList* list_;
    std::shared_ptr<const Sorted> sorted_;
    size_t filed_count_;
  };

  InstanceList(const KeywordTable& table, uint32_t category, OrderMode mode,
               std::span<const std::string_view> additional_keywords);

  Ordered InOrder();
  /// The first in order that has the id, and a keyword that begins with `prefix`. Null for id 0.
  NOXPreObject* Find(uint32_t id, std::string_view prefix);
  /// Whether any instance filed, removed ones included, has a keyword that begins with `prefix`:
  /// a walk of a keyword that the list lacks need not look at its instances.
  bool MayHaveKeyword(std::string_view prefix) const;

  /// Each of these ignores an instance that is not in the list.
  void IdChanged(NOXPreObject& instance, uint32_t old_id);
  void Remove(NOXPreObject& instance);

  /// An instance has another include or keyword.
  void OrderChanged();
  void ValueChanged() { ++edit_count_; }
  /// Anything may have changed, in any instance.
  void ForgetIndexes();
  /// Differs after every change, so that it tells whether something worked out before still holds.
  size_t revision() const { return edit_count_ + filed().size(); }

 private:
  const KeywordTable::List& filed() const { return table_.Instances(category_); }
  bool IsRemoved(const NOXPreObject* instance) const {
    return !removed_.empty() && removed_.contains(instance);
  }
  bool IsAdditional(const NOXPreObject& instance) const;
  bool IsBefore(const NOXPreObject& a, const NOXPreObject& b) const;
  /// Whether the whole list, as filed, is in order; it tests each instance once.
  bool IsFiledInOrder();
  void SortNewInstances();
  void IndexNewInstances();
  void Index(NOXPreObject& instance);
  bool Unindex(NOXPreObject& instance, uint32_t id);

  const KeywordTable& table_;
  int category_;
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

  boost::unordered_flat_map<uint32_t, boost::container::small_vector<NOXPreObject*, 1>> by_id_;
  boost::unordered_flat_set<const NOXPreObject*> without_id_;
  size_t indexed_count_ = 0;

  /// The distinct keywords of the instances filed up to `keyword_count_`. Keywords are symbols,
  /// stored once, so a list has few; past kMostKeywords, every prefix may be there.
  static constexpr size_t kMostKeywords = 64;
  mutable boost::unordered_flat_set<const std::string*> keywords_;
  mutable size_t keyword_count_ = 0;
};

}  // namespace quarion::sdi
