/*
 * Walks the instances of one list whose keyword begins with a given prefix and hands them out as
 * typed handles. Next and Count share Advance, which takes candidates from NextCandidate, has
 * HandleOf type them and drops those that the filter rejects. The state of a walk is in its
 * Position, so counting or indexing with a separate one leaves the caller's walk where it was. An
 * index attached by NarrowToReference is heeded only while the list's revision equals the one it
 * was built at.
 */
#include "sdi/views/instance_selection.hpp"

#include <algorithm>

#include "sdi/entity.hpp"

namespace quarion::sdi {

SDISelectionDataPO::SDISelectionDataPO(const ModelViewPO& view, InstanceList& list, EntityType type,
                                       std::string_view keyword, Reach reach,
                                       std::shared_ptr<const Filter> filter)
    : view_(view),
      list_(list),
      order_(list.InOrder()),
      type_(type),
      has_keyword_{std::string(keyword)},
      reach_(reach),
      filter_(std::move(filter)) {
  // This prefix is read in the first-subobject reach alone and otherwise stays empty. The record's
  // pointer is followed directly, so in this reach the type must have one in the mapper.
  if (reach_ == Reach::kFirstSubobjects) {
    has_parent_keyword_.prefix = view_.GetKeyword(view_.mapper().FindRecord(type_)->parent_type);
  }
}

void SDISelectionDataPO::NarrowToReference(
    const AttributeKey& key, uint32_t id,
    std::vector<std::shared_ptr<const ReferenceIndex>>& known) {
  referenced_id_ = id;
  for (const auto& index : known) {
    if (index->keyword == has_keyword_.prefix && index->key == key && index->order == order_) {
      references_ = index;
      return;
    }
  }

  ReferenceIndex index = {has_keyword_.prefix, key, order_, list_.revision()};
  // The filter is left out here, so the index does not depend on it. Where a main instance yields
  // one candidate, NextCandidate has already stepped past it: found at rank 4, it leaves rank 5,
  // and 4 is entered.
  for (Position position;;) {
    const auto [instance, keyword] = NextCandidate(position);
    if (!instance) break;
    sdiValue value;
    view_.GetValue(HandleOf(*instance, *keyword), key, value);
    index.entries.emplace_back(value.GetOr<sdiValueEntity>().id, position.rank - 1);
  }
  std::ranges::sort(index.entries);
  references_ = known.emplace_back(std::make_shared<const ReferenceIndex>(std::move(index)));
}

HandleRead SDISelectionDataPO::Next() { return Advance(position_); }

uint32_t SDISelectionDataPO::Count() const {
  uint32_t count = 0;
  for (Position position; Advance(position);) ++count;
  return count;
}

std::unique_ptr<SDISelectionData> SDISelectionDataPO::Clone() const {
  // The copy shares the filter and the index, but it also takes over the position, hence the
  // restart.
  auto clone = std::make_unique<SDISelectionDataPO>(*this);
  clone->Restart();
  return clone;
}

HandleRead SDISelectionDataPO::Advance(Position& position) const {
  for (;;) {
    const auto [instance, keyword] = NextCandidate(position);
    if (!instance) break;
    const HandleRead entity = HandleOf(*instance, *keyword);
    if (!filter_ || filter_->Matches(EntityRead(&view_, entity))) return entity;
  }
  return {};
}

bool SDISelectionDataPO::IsNarrowed() const {
  return references_ && references_->revision == list_.revision();
}

// The binary search needs the entries sorted by id, then rank. With (3,1), (7,2), (7,5) and id 7,
// rank 3 leads to 5; rank 6 finds nothing and gives the order's size, which ends the walk.
size_t SDISelectionDataPO::SkipToCandidate(size_t rank) const {
  if (!IsNarrowed()) return rank;
  const auto& entries = references_->entries;
  const auto next = std::ranges::lower_bound(entries, std::pair(referenced_id_, rank));
  return next != entries.end() && next->first == referenced_id_ ? next->second : order_.size();
}

auto SDISelectionDataPO::NextCandidate(Position& position) const -> InstanceList::Ranked {
  auto& [rank, member] = position;
  // A walk of a keyword that no instance has ends where a walk over them all would.
  if (rank == 0 && member == 0 && IsWithoutCandidates()) {
    position = {order_.size(), 0};
    return {};
  }
  // Both loops leave the rank one past the main instance that gave the result, and the member at
  // 0, so a walk can go on in the other loop if the revision changes on the way.
  if (reach_ != Reach::kMainAndSubobjects && !IsNarrowed()) {
    // Dense: the keywords kept in the order tell the main instances to look at.
    const PrefixTest& is_main =
        reach_ == Reach::kMainInstances ? has_keyword_ : has_parent_keyword_;
    while ((rank = order_.NextWhere(rank, is_main)) < order_.size()) {
      const auto [main, main_keyword] = order_.At(rank++);
      if (reach_ == Reach::kMainInstances) return {main, main_keyword};
      for (const PreObjectPtr& subobject : main->GetSubObjects()) {
        if (const std::string* keyword = &subobject->GetInputFullType(); has_keyword_(keyword)) {
          return {subobject.get(), keyword};
        }
      }
    }
    return {};
  }
  while ((rank = SkipToCandidate(rank)) < order_.size()) {
    const auto [main, main_keyword] = order_.At(rank);
    if (main && reach_ == Reach::kMainAndSubobjects) {
      // With two sub-objects the member runs through 0, 1 and 2, and 3 ends the loop. It is raised
      // before the test, so the next call resumes behind the instance returned.
      while (member <= main->GetSubObjects().size()) {
        NOXPreObject* each = member == 0 ? main : main->GetSubObjects()[member - 1].get();
        const std::string* keyword = member == 0 ? main_keyword : &each->GetInputFullType();
        ++member;
        if (has_keyword_(keyword)) return {each, keyword};
      }
    }
    position = {rank + 1, 0};
    if (!main) continue;
    if (reach_ == Reach::kMainInstances && has_keyword_(main_keyword)) return {main, main_keyword};
    if (reach_ == Reach::kFirstSubobjects && has_parent_keyword_(main_keyword)) {
      for (const PreObjectPtr& subobject : main->GetSubObjects()) {
        if (const std::string* keyword = &subobject->GetInputFullType(); has_keyword_(keyword)) {
          return {subobject.get(), keyword};
        }
      }
    }
  }
  return {};
}

bool SDISelectionDataPO::IsWithoutCandidates() const {
  switch (reach_) {
    case Reach::kMainInstances:
      return !list_.MayHaveKeyword(has_keyword_.prefix);
    case Reach::kFirstSubobjects:
      return !list_.MayHaveKeyword(has_parent_keyword_.prefix);
    case Reach::kMainAndSubobjects:
      return false;
  }
  return false;
}

/// An instance has the type of its own keyword, unless that would lead to another list.
HandleRead SDISelectionDataPO::HandleOf(const NOXPreObject& instance,
                                        const std::string& keyword) const {
  // The address stands for the text, so a run of instances with one keyword costs one type
  // look-up.
  if (&keyword != last_keyword_) {
    const EntityType own = view_.GetEntityType(keyword);
    last_type_ = view_.GetTypeCategory(own) == view_.GetTypeCategory(type_) ? own : type_;
    last_keyword_ = &keyword;
  }
  return {last_type_, &instance};
}

}  // namespace quarion::sdi
