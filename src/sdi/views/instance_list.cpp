#include "sdi/views/instance_list.hpp"

#include <algorithm>
#include <utility>

namespace quarion::sdi {

NOXPreObject* InstanceList::Ordered::operator[](size_t rank) const {
  NOXPreObject* instance = rank < sorted_->size()
                               ? (*sorted_)[rank]
                               : list_->filed()[filed_count_ + rank - sorted_->size()].get();
  return list_->IsRemoved(instance) ? nullptr : instance;
}

InstanceList::InstanceList(const KeywordTable& table, uint32_t category, OrderMode mode,
                           std::span<const std::string_view> additional_keywords)
    : table_(table),
      category_(static_cast<int>(category)),
      mode_(mode),
      additional_keywords_(additional_keywords) {}

InstanceList::Ordered InstanceList::InOrder() {
  // The same order as a stable sort of the whole list gives.
  if (!sorted_ && IsFiledInOrder()) {
    static const auto kNoneSorted = std::make_shared<const Sorted>();
    return Ordered(*this, kNoneSorted, 0);
  }
  if (!sorted_ || sorted_count_ < filed().size()) SortNewInstances();
  return Ordered(*this, sorted_, sorted_count_);
}

bool InstanceList::IsFiledInOrder() {
  const KeywordTable::List& list = filed();
  if (in_order_count_ == 0 && !list.empty()) in_order_count_ = 1;
  for (; in_order_count_ < list.size(); ++in_order_count_) {
    if (IsBefore(*list[in_order_count_], *list[in_order_count_ - 1])) return false;
  }
  return true;
}

void InstanceList::SortNewInstances() {
  // Appended in place where no walk holds the order, else copied.
  if (!sorted_ || sorted_.use_count() > 1) {
    sorted_ = std::make_shared<Sorted>(sorted_ ? *sorted_ : Sorted());
  }
  Sorted& order = *sorted_;
  const auto old_size = std::ssize(order);
  order.reserve(filed().size());
  for (; sorted_count_ < filed().size(); ++sorted_count_) {
    order.push_back(filed()[sorted_count_].get());
  }
  const auto is_before = [this](auto* a, auto* b) { return IsBefore(*a, *b); };
  const auto first_new = order.begin() + old_size;
  if (!std::is_sorted(first_new, order.end(), is_before)) {
    std::stable_sort(first_new, order.end(), is_before);
  }
  if (old_size > 0 && first_new != order.end() && is_before(*first_new, *(first_new - 1))) {
    std::inplace_merge(order.begin(), first_new, order.end(), is_before);
  }
}

NOXPreObject* InstanceList::Find(uint32_t id, std::string_view prefix) {
  IndexNewInstances();
  const auto namesakes = by_id_.find(id);
  if (namesakes == by_id_.end()) return nullptr;
  NOXPreObject* first = nullptr;
  for (NOXPreObject* instance : namesakes->second) {
    if (!instance->GetInputFullType().starts_with(prefix)) continue;
    if (!first || IsBefore(*instance, *first)) first = instance;
  }
  return first;
}

bool InstanceList::MayHaveKeyword(std::string_view prefix) const {
  const KeywordTable::List& list = filed();
  for (; keyword_count_ < list.size() && keywords_.size() <= kMostKeywords; ++keyword_count_) {
    keywords_.insert(&list[keyword_count_]->GetInputFullType());
  }
  if (keywords_.size() > kMostKeywords) return true;
  // The text is read now, as an instance may have been renamed in place.
  return std::ranges::any_of(
      keywords_, [&](const std::string* keyword) { return keyword->starts_with(prefix); });
}

void InstanceList::IdChanged(NOXPreObject& instance, uint32_t old_id) {
  // One that is not indexed yet will be, under its new id.
  if (Unindex(instance, old_id)) Index(instance);
  OrderChanged();
}

void InstanceList::Remove(NOXPreObject& instance) {
  IndexNewInstances();
  if (Unindex(instance, instance.GetId())) removed_.insert(&instance);
  ValueChanged();
}

void InstanceList::OrderChanged() {
  sorted_.reset();
  sorted_count_ = 0;
  in_order_count_ = 0;
  keywords_.clear();
  keyword_count_ = 0;
  ValueChanged();
}

void InstanceList::ForgetIndexes() {
  by_id_.clear();
  without_id_.clear();
  indexed_count_ = 0;
  OrderChanged();
}

bool InstanceList::IsAdditional(const NOXPreObject& instance) const {
  const std::string& keyword = instance.GetInputFullType();
  return std::ranges::any_of(additional_keywords_, [&](std::string_view additional) {
    return keyword.starts_with(additional) || additional.starts_with(keyword);
  });
}

bool InstanceList::IsBefore(const NOXPreObject& a, const NOXPreObject& b) const {
  // Id 0 wraps around to the end.
  if (mode_ == OrderMode::kById) return a.GetId() - 1 < b.GetId() - 1;
  if (IsAdditional(a)) return false;
  if (IsAdditional(b)) return true;
  return std::pair(static_cast<int>(a.GetIncludeId()), a.GetId()) <
         std::pair(static_cast<int>(b.GetIncludeId()), b.GetId());
}

void InstanceList::IndexNewInstances() {
  for (; indexed_count_ < filed().size(); ++indexed_count_) {
    NOXPreObject* instance = filed()[indexed_count_].get();
    if (!IsRemoved(instance)) Index(*instance);
  }
}

void InstanceList::Index(NOXPreObject& instance) {
  if (instance.GetId() == 0) {
    without_id_.insert(&instance);
  } else {
    by_id_[instance.GetId()].push_back(&instance);
  }
}

bool InstanceList::Unindex(NOXPreObject& instance, uint32_t id) {
  if (id == 0) return without_id_.erase(&instance) != 0;
  const auto entry = by_id_.find(id);
  if (entry == by_id_.end()) return false;
  auto& namesakes = entry->second;
  const auto place = std::ranges::find(namesakes, &instance);
  if (place == namesakes.end()) return false;
  namesakes.erase(place);
  return true;
}

}  // namespace quarion::sdi
