/*
 * Gives the instances of one category an order, an index by id and a test for keywords, as side
 * structures over the table's list. Each query first takes in what was filed since the last one,
 * so filing needs no notice. Changes to an instance do: a new id, include or keyword drops the
 * order, and a removal adds a tombstone. A walk holds an `Ordered`, which shares the sorted order
 * of its time and counts on into what was filed later, so its ranks hold while the list changes.
 */
#include "sdi/views/instance_list.hpp"

#include <algorithm>
#include <utility>

namespace quarion::sdi {

auto InstanceList::Ordered::At(size_t rank) const -> Ranked {
  // Later filings follow the sorted part: with 5 sorted and 5 filed then, rank 6 is place 6. For a
  // list served as filed both numbers are 0, and each rank is its place.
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
    // One empty order is shared by all, since `Ordered` compares the pointers: two taken from a
    // list while it is served as filed are equal.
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
  // With 1, 4, 9 sorted and 12 new nothing is merged; with 5 new it is. On a tie the merge puts
  // the old one first, which is the one filed earlier.
  if (old_size > 0 && first_new != order.end() && is_before(*first_new, *(first_new - 1))) {
    std::inplace_merge(order.begin(), first_new, order.end(), is_before);
  }
}

NOXPreObject* InstanceList::Find(uint32_t id, std::string_view prefix) {
  IndexNewInstances();
  const std::optional<uint32_t> indexed = by_id_.Find(id);
  if (!indexed) return nullptr;
  Ranked first = RankedAt(*indexed);
  // The first indexed may have another keyword while a namesake has the right one, so the search
  // goes on with nothing found so far.
  if (!first.keyword->starts_with(prefix)) first = {};
  if (namesakes_.empty()) return first.instance;
  if (const auto others = namesakes_.find(id); others != namesakes_.end()) {
    for (const uint32_t place : others->second) {
      const Ranked namesake = RankedAt(place);
      if (!namesake.keyword->starts_with(prefix)) continue;
      // In an order by include, with neither keyword additional, id 7 at place 2 in include 3
      // loses to id 7 at place 5 in include 1. On a tie the one indexed earlier stays.
      if (!first.instance || IsBefore(namesake, first)) first = namesake;
    }
  }
  return first.instance;
}

bool InstanceList::BearsEachIdOnce() {
  IndexNewInstances();
  // `Unindex` drops emptied entries, so an empty map means that no id is shared.
  return namesakes_.empty();
}

bool InstanceList::MayHaveKeyword(std::string_view prefix) const {
  const KeywordTable::List& list = filed();
  if (keyword_count_ < list.size()) FiledKeyword(list.size() - 1);
  // A run of one keyword is taken at once.
  while (keyword_count_ < list.size() && keywords_.size() <= kMostKeywords) {
    const size_t run = RunOf(keyword_count_);
    keywords_.insert(keyword_runs_[run].keyword);
    keyword_count_ = run + 1 < keyword_runs_.size() ? keyword_runs_[run + 1].first : list.size();
  }
  if (keywords_.size() > kMostKeywords) return true;
  // The text is read now, as an instance may have been renamed in place.
  return std::ranges::any_of(
      keywords_, [&](const std::string* keyword) { return keyword->starts_with(prefix); });
}

void InstanceList::IdChanged(NOXPreObject& instance, uint32_t old_id) {
  // One that is not indexed yet will be, under its new id.
  if (const std::optional<uint32_t> place = Unindex(instance, old_id)) Index(*place);
  OrderChanged();
}

void InstanceList::KeywordChanged(NOXPreObject& /*instance*/) {
  // The index reads each keyword from the runs, which are kept anew.
  keyword_runs_.clear();
  kept_keywords_ = 0;
  // `RunOf` tries this run unchecked, so it must not point past the emptied runs.
  last_run_ = 0;
  // An `Ordered` taken before sees that the count differs and reads keywords from the instances
  // instead of its own copies.
  ++renames_;
  OrderChanged();
}

void InstanceList::Remove(NOXPreObject& instance) {
  // One just filed must be indexed first; else `Unindex` would not find it and it would stay.
  IndexNewInstances();
  if (Unindex(instance, instance.GetId())) removed_.insert(&instance);
  ValueChanged();
}

void InstanceList::OrderChanged() {
  // Open walks share ownership of the old order and go on with it.
  sorted_.reset();
  sorted_count_ = 0;
  in_order_count_ = 0;
  keywords_.clear();
  keyword_count_ = 0;
  ValueChanged();
}

// The tombstones in `removed_` stay, so that indexing anew does not bring removed instances back.
void InstanceList::ForgetIndexes() {
  by_id_.Clear();
  namesakes_.clear();
  without_id_.clear();
  indexed_count_ = 0;
  keyword_runs_.clear();
  kept_keywords_ = 0;
  last_run_ = 0;
  ++renames_;
  OrderChanged();
}

void InstanceList::KeepFiledKeywords() const {
  const KeywordTable::List& list = filed();
  for (; kept_keywords_ < list.size(); ++kept_keywords_) {
    const std::string* keyword = &list[kept_keywords_]->GetInputFullType();
    // Keywords A, A, B, A give runs from 0, 2 and 3.
    if (keyword_runs_.empty() || keyword_runs_.back().keyword != keyword) {
      keyword_runs_.push_back({kept_keywords_, keyword});
    }
  }
}

size_t InstanceList::FindRun(size_t place) const {
  const auto after = std::ranges::upper_bound(keyword_runs_, place, {}, &KeywordRun::first);
  // With runs from 0, 2 and 3, place 2 gives run 1. The first run starts at 0, so the subtraction
  // cannot go below it.
  last_run_ = static_cast<size_t>(after - keyword_runs_.begin()) - 1;
  return last_run_;
}

bool InstanceList::IsAdditional(const std::string& keyword) const {
  // Either may be the longer: an additional ABC takes in the keywords AB and ABCD.
  return std::ranges::any_of(additional_keywords_, [&](std::string_view additional) {
    return keyword.starts_with(additional) || additional.starts_with(keyword);
  });
}

bool InstanceList::IsBefore(const Ranked& a, const Ranked& b) const {
  // Id 0 wraps around to the end.
  if (mode_ == OrderMode::kById) return a.instance->GetId() - 1 < b.instance->GetId() - 1;
  if (IsAdditional(*a.keyword)) return false;
  if (IsAdditional(*b.keyword)) return true;
  // Read as signed, an include id of 4294967295 is -1 and goes first. Unlike in the order by id,
  // id 0 leads its include here.
  return std::pair(static_cast<int>(a.instance->GetIncludeId()), a.instance->GetId()) <
         std::pair(static_cast<int>(b.instance->GetIncludeId()), b.instance->GetId());
}

void InstanceList::IndexNewInstances() {
  if (indexed_count_ < filed().size()) {
    by_id_.Expect(filed().size() - indexed_count_, filed()[indexed_count_]->GetId());
  }
  for (; indexed_count_ < filed().size(); ++indexed_count_) {
    if (!IsRemoved(filed()[indexed_count_].get())) Index(static_cast<uint32_t>(indexed_count_));
  }
}

void InstanceList::Index(uint32_t place) {
  const NOXPreObject& instance = *filed()[place];
  if (instance.GetId() == 0) {
    // Kept by address, as many may have id 0 and none of them counts as a namesake.
    without_id_.emplace(&instance, place);
  } else if (!by_id_.Insert(instance.GetId(), place)) {
    namesakes_[instance.GetId()].push_back(place);
  }
}

std::optional<uint32_t> InstanceList::Unindex(const NOXPreObject& instance, uint32_t id) {
  if (id == 0) {
    const auto found = without_id_.find(&instance);
    if (found == without_id_.end()) return std::nullopt;
    const uint32_t place = found->second;
    without_id_.erase(found);
    return place;
  }
  const std::optional<uint32_t> indexed = by_id_.Find(id);
  if (!indexed) return std::nullopt;
  const auto others = namesakes_.find(id);
  if (filed()[*indexed].get() == &instance) {
    // The next indexed of the id, if any, takes its place: of namesakes that tie, the first
    // indexed is found.
    if (others == namesakes_.end()) {
      by_id_.Erase(id);
    } else {
      by_id_.Replace(id, others->second.front());
      others->second.erase(others->second.begin());
      if (others->second.empty()) namesakes_.erase(others);
    }
    return indexed;
  }
  if (others == namesakes_.end()) return std::nullopt;
  auto& namesakes = others->second;
  const auto found = std::ranges::find_if(
      namesakes, [&](uint32_t place) { return filed()[place].get() == &instance; });
  if (found == namesakes.end()) return std::nullopt;
  const uint32_t place = *found;
  namesakes.erase(found);
  if (namesakes.empty()) namesakes_.erase(others);
  return place;
}

std::optional<uint32_t> InstanceList::FirstById::Find(uint32_t id) const {
  // A 0 here does not settle it: an id hashed while the vector was short stays hashed when the
  // vector grows past it.
  if (id < by_position_.size() && by_position_[id] != 0) return by_position_[id] - 1;
  if (hashed_.empty()) return std::nullopt;
  const auto found = hashed_.find(id);
  if (found == hashed_.end()) return std::nullopt;
  return found->second;
}

bool InstanceList::FirstById::Insert(uint32_t id, uint32_t place) {
  if (Find(id)) return false;
  ++count_;
  // Room by position for ids up to twice the count, so that what is kept stays within a small
  // multiple of what is indexed.
  const size_t most = 2 * count_ + 1024;
  // The first insert has a limit of 1026: id 1000 makes 1001 places, id 5000 is hashed. Doubling
  // within the limit keeps regrowth rare.
  if (id >= by_position_.size() && id < most) {
    by_position_.resize(std::min(most, std::max<size_t>(id + 1, 2 * by_position_.size())));
  }
  if (id < by_position_.size()) {
    by_position_[id] = place + 1;
  } else {
    hashed_.emplace(id, place);
  }
  return true;
}

void InstanceList::FirstById::Replace(uint32_t id, uint32_t place) {
  // An id must stay in the one place that holds it: kept in both, it would survive `Erase`, which
  // clears only one.
  if (id < by_position_.size() && by_position_[id] != 0) {
    by_position_[id] = place + 1;
  } else {
    hashed_[id] = place;
  }
}

void InstanceList::FirstById::Expect(size_t count, uint32_t first_id) {
  // The ids of a list mostly run from 1 without gaps: room for as many more as come, in one step.
  // A list whose ids start far above its count keeps them hashed, as it would anyway.
  const size_t room = count_ + count + 1;
  // For 500 instances from id 1 on and an empty index, the room is 501, up to id 500; if they
  // start at id 90000, none is made.
  if (first_id < room && room > by_position_.size()) by_position_.resize(room);
}

void InstanceList::FirstById::Erase(uint32_t id) {
  if (id < by_position_.size() && by_position_[id] != 0) {
    by_position_[id] = 0;
    --count_;
  } else if (hashed_.erase(id) != 0) {
    --count_;
  }
}

void InstanceList::FirstById::Clear() {
  by_position_.clear();
  hashed_.clear();
  count_ = 0;
}

}  // namespace quarion::sdi
