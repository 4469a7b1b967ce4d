#include "sdi/views/instance_list.hpp"

#include <algorithm>
#include <utility>

namespace quarion::sdi {

auto InstanceList::Ordered::At(size_t rank) const -> Ranked {
  if (rank >= sorted_->size()) {
    const size_t place = filed_count_ + rank - sorted_->size();
    NOXPreObject* instance = list_->filed()[place].get();
    return {list_->IsRemoved(instance) ? nullptr : instance, list_->FiledKeyword(place)};
  }
  Ranked ranked = (*sorted_)[rank];
  if (list_->IsRemoved(ranked.instance)) {
    ranked.instance = nullptr;
  } else if (renames_ != list_->renames_) {
    ranked.keyword = &ranked.instance->GetInputFullType();
  }
  return ranked;
}

InstanceList::InstanceList(const KeywordTable& table, uint32_t category, OrderMode mode,
                           std::span<const std::string_view> additional_keywords)
    : filed_(table.Instances(static_cast<int>(category))),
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
  // An order by id reads no keyword.
  const auto ranked = [&](size_t place) -> Ranked {
    return {list[place].get(), mode_ == OrderMode::kById ? nullptr : FiledKeyword(place)};
  };
  for (; in_order_count_ < list.size(); ++in_order_count_) {
    if (IsBefore(ranked(in_order_count_), ranked(in_order_count_ - 1))) return false;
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
    order.push_back({filed()[sorted_count_].get(), FiledKeyword(sorted_count_)});
  }
  const auto is_before = [this](const Ranked& a, const Ranked& b) { return IsBefore(a, b); };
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
  const Ranked* indexed = by_id_.Find(id);
  if (!indexed) return nullptr;
  const Ranked* first = indexed->keyword->starts_with(prefix) ? indexed : nullptr;
  if (namesakes_.empty()) return first ? first->instance : nullptr;
  if (const auto others = namesakes_.find(id); others != namesakes_.end()) {
    for (const Ranked& namesake : others->second) {
      if (!namesake.keyword->starts_with(prefix)) continue;
      if (!first || IsBefore(namesake, *first)) first = &namesake;
    }
  }
  return first ? first->instance : nullptr;
}

bool InstanceList::BearsEachIdOnce() {
  IndexNewInstances();
  return namesakes_.empty();
}

bool InstanceList::MayHaveKeyword(std::string_view prefix) const {
  const KeywordTable::List& list = filed();
  for (; keyword_count_ < list.size() && keywords_.size() <= kMostKeywords; ++keyword_count_) {
    keywords_.insert(FiledKeyword(keyword_count_));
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

void InstanceList::KeywordChanged(NOXPreObject& instance) {
  const auto renamed = [&](Ranked& each) {
    if (each.instance == &instance) each.keyword = &instance.GetInputFullType();
  };
  if (Ranked* indexed = by_id_.Find(instance.GetId())) renamed(*indexed);
  if (const auto others = namesakes_.find(instance.GetId()); others != namesakes_.end()) {
    std::ranges::for_each(others->second, renamed);
  }
  filed_keywords_.clear();
  ++renames_;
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
  by_id_.Clear();
  namesakes_.clear();
  without_id_.clear();
  indexed_count_ = 0;
  filed_keywords_.clear();
  ++renames_;
  OrderChanged();
}

const std::string* InstanceList::KeepFiledKeywords(size_t place) const {
  const KeywordTable::List& list = filed();
  const size_t known = filed_keywords_.size();
  filed_keywords_.resize(list.size());
  for (size_t each = known; each < list.size(); ++each) {
    filed_keywords_[each] = &list[each]->GetInputFullType();
  }
  return filed_keywords_[place];
}

bool InstanceList::IsAdditional(const std::string& keyword) const {
  return std::ranges::any_of(additional_keywords_, [&](std::string_view additional) {
    return keyword.starts_with(additional) || additional.starts_with(keyword);
  });
}

bool InstanceList::IsBefore(const Ranked& a, const Ranked& b) const {
  // Id 0 wraps around to the end.
  if (mode_ == OrderMode::kById) return a.instance->GetId() - 1 < b.instance->GetId() - 1;
  if (IsAdditional(*a.keyword)) return false;
  if (IsAdditional(*b.keyword)) return true;
  return std::pair(static_cast<int>(a.instance->GetIncludeId()), a.instance->GetId()) <
         std::pair(static_cast<int>(b.instance->GetIncludeId()), b.instance->GetId());
}

void InstanceList::IndexNewInstances() {
  if (indexed_count_ < filed().size()) {
    by_id_.Expect(filed().size() - indexed_count_, filed()[indexed_count_]->GetId());
  }
  for (; indexed_count_ < filed().size(); ++indexed_count_) {
    NOXPreObject* instance = filed()[indexed_count_].get();
    if (!IsRemoved(instance)) Index(*instance);
  }
}

void InstanceList::Index(NOXPreObject& instance) {
  if (instance.GetId() == 0) {
    without_id_.insert(&instance);
  } else {
    const Ranked ranked = {&instance, &instance.GetInputFullType()};
    if (!by_id_.Insert(instance.GetId(), ranked)) namesakes_[instance.GetId()].push_back(ranked);
  }
}

bool InstanceList::Unindex(NOXPreObject& instance, uint32_t id) {
  if (id == 0) return without_id_.erase(&instance) != 0;
  Ranked* indexed = by_id_.Find(id);
  if (!indexed) return false;
  const auto others = namesakes_.find(id);
  if (indexed->instance == &instance) {
    // The next indexed of the id, if any, takes its place: of namesakes that tie, the first
    // indexed is found.
    if (others == namesakes_.end()) {
      by_id_.Erase(id);
    } else {
      *indexed = others->second.front();
      others->second.erase(others->second.begin());
      if (others->second.empty()) namesakes_.erase(others);
    }
    return true;
  }
  if (others == namesakes_.end()) return false;
  auto& namesakes = others->second;
  const auto place = std::ranges::find(namesakes, &instance, &Ranked::instance);
  if (place == namesakes.end()) return false;
  namesakes.erase(place);
  if (namesakes.empty()) namesakes_.erase(others);
  return true;
}

auto InstanceList::FirstById::Find(uint32_t id) -> Ranked* {
  if (id < by_place_.size() && by_place_[id].instance) return &by_place_[id];
  if (hashed_.empty()) return nullptr;
  const auto found = hashed_.find(id);
  return found == hashed_.end() ? nullptr : &found->second;
}

bool InstanceList::FirstById::Insert(uint32_t id, Ranked ranked) {
  if (Find(id)) return false;
  ++count_;
  // Room by position for ids up to twice the count, so that what is kept stays within a small
  // multiple of what is indexed.
  const size_t most = 2 * count_ + 1024;
  if (id >= by_place_.size() && id < most) {
    by_place_.resize(std::min(most, std::max<size_t>(id + 1, 2 * by_place_.size())));
  }
  if (id < by_place_.size()) {
    by_place_[id] = ranked;
  } else {
    hashed_.emplace(id, ranked);
  }
  return true;
}

void InstanceList::FirstById::Expect(size_t count, uint32_t first_id) {
  // The ids of a list mostly run from 1 without gaps: room for as many more as come, in one step.
  // A list whose ids start far above its count keeps them hashed, as it would anyway.
  const size_t room = count_ + count + 1;
  if (first_id < room && room > by_place_.size()) by_place_.resize(room);
}

void InstanceList::FirstById::Erase(uint32_t id) {
  if (id < by_place_.size() && by_place_[id].instance) {
    by_place_[id] = {};
    --count_;
  } else if (hashed_.erase(id) != 0) {
    --count_;
  }
}

void InstanceList::FirstById::Clear() {
  by_place_.clear();
  hashed_.clear();
  count_ = 0;
}

}  // namespace quarion::sdi
