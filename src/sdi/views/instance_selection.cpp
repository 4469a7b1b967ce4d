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
      keyword_(keyword),
      reach_(reach),
      filter_(std::move(filter)) {}

void SDISelectionDataPO::NarrowToReference(
    const AttributeKey& key, uint32_t id,
    std::vector<std::shared_ptr<const ReferenceIndex>>& known) {
  referenced_id_ = id;
  for (const auto& index : known) {
    if (index->keyword == keyword_ && index->key == key && index->order == order_) {
      references_ = index;
      return;
    }
  }

  ReferenceIndex index = {keyword_, key, order_, list_.revision()};
  for (Position position; const NOXPreObject* instance = NextCandidate(position);) {
    sdiValue value;
    view_.GetValue(HandleOf(*instance), key, value);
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
  auto clone = std::make_unique<SDISelectionDataPO>(*this);
  clone->Restart();
  return clone;
}

HandleRead SDISelectionDataPO::Advance(Position& position) const {
  while (const NOXPreObject* instance = NextCandidate(position)) {
    const HandleRead entity = HandleOf(*instance);
    if (!filter_ || filter_->Matches(EntityRead(&view_, entity))) return entity;
  }
  return {};
}

size_t SDISelectionDataPO::SkipToCandidate(size_t rank) const {
  if (!references_ || references_->revision != list_.revision()) return rank;
  const auto& entries = references_->entries;
  const auto next = std::ranges::lower_bound(entries, std::pair(referenced_id_, rank));
  return next != entries.end() && next->first == referenced_id_ ? next->second : order_.size();
}

const NOXPreObject* SDISelectionDataPO::NextCandidate(Position& position) const {
  auto& [rank, member] = position;
  // A walk of a keyword that no instance has ends where a walk over them all would.
  if (rank == 0 && member == 0 && IsWithoutCandidates()) {
    position = {order_.size(), 0};
    return nullptr;
  }
  while ((rank = SkipToCandidate(rank)) < order_.size()) {
    const NOXPreObject* main = order_[rank];
    if (main && reach_ == Reach::kMainAndSubobjects) {
      while (member <= main->GetSubObjects().size()) {
        const NOXPreObject* each = member == 0 ? main : main->GetSubObjects()[member - 1].get();
        ++member;
        if (HasKeyword(*each)) return each;
      }
    }
    position = {rank + 1, 0};
    if (main && reach_ == Reach::kMainInstances && HasKeyword(*main)) return main;
    if (main && reach_ == Reach::kFirstSubobjects) {
      const EntityType parent_type = view_.mapper().FindRecord(type_)->parent_type;
      if (!main->GetInputFullType().starts_with(view_.GetKeyword(parent_type))) continue;
      for (const PreObjectPtr& subobject : main->GetSubObjects()) {
        if (HasKeyword(*subobject)) return subobject.get();
      }
    }
  }
  return nullptr;
}

bool SDISelectionDataPO::IsWithoutCandidates() const {
  switch (reach_) {
    case Reach::kMainInstances:
      return !list_.MayHaveKeyword(keyword_);
    case Reach::kFirstSubobjects:
      return !list_.MayHaveKeyword(
          view_.GetKeyword(view_.mapper().FindRecord(type_)->parent_type));
    case Reach::kMainAndSubobjects:
      return false;
  }
  return false;
}

/// An instance has the type of its own keyword, unless that would lead to another list.
HandleRead SDISelectionDataPO::HandleOf(const NOXPreObject& instance) const {
  if (const std::string& keyword = instance.GetInputFullType(); &keyword != last_keyword_) {
    const EntityType own = view_.GetEntityType(keyword);
    last_type_ = view_.GetTypeCategory(own) == view_.GetTypeCategory(type_) ? own : type_;
    last_keyword_ = &keyword;
  }
  return {last_type_, &instance};
}

}  // namespace quarion::sdi
