/*
 * Keeps, for each entity type, a list of id ranges cut by the sub-model offsets, each with the
 * next id to hand out. Asking for an id or registering one first brings stale state up to date:
 * the ranges are laid out from the include tree, refilled from the model if that was requested,
 * then reconciled with their neighbours and with linked types. Registration has a short path for
 * repeated ids of one type with a single range, and a longer one that may join several ranges.
 * Handing out an id does not reserve it: the same one comes again until a registration or an
 * update moves the counter.
 */
#include "sdi/block/id_manager.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "reader/block/includes/include_tree.hpp"
#include "reader/block/includes/submodel_offsets.hpp"
#include "sdi/block/block_types.hpp"
#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {
namespace {

void Raise(uint32_t& counter, uint32_t least) { counter = std::max(counter, least); }

// Offset 1000 starts at 1001; a zero or negative offset starts at 1, so no range starts at id 0.
uint32_t FirstIdAfter(int32_t offset) { return static_cast<uint32_t>(std::max(offset, 0)) + 1; }

std::vector<std::vector<EntityType>> FindLinkedTypes(const SDITypeMapper& mapper) {
  std::vector<std::vector<EntityType>> linked = FindPoolSharingTypes(mapper);
  for (const FormatKeywords::Element& one : BlockFormatKeywords().elements) {
    for (const FormatKeywords::Element& other : BlockFormatKeywords().elements) {
      if (one.id_pool == other.id_pool && one.type != other.type) {
        linked[one.type].push_back(other.type);
      }
    }
  }
  return linked;
}

}  // namespace

SDIIdManagerQuarionblk::SDIIdManagerQuarionblk(const ModelViewPO& view, IncludeTree& tree)
    : view_(view),
      tree_(tree),
      ranges_(view.GetMaxEntityType() + 1),
      linked_types_(FindLinkedTypes(view.mapper())) {}

uint32_t SDIIdManagerQuarionblk::GetNextFreeId(EntityType type) {
  Update();
  return RangeOf(view_.GetCurrentIncludeId(), type).next_id;
}

void SDIIdManagerQuarionblk::RegisterId(uint32_t id, EntityType type) {
  // The cached range serves only its own type, and only while nothing is stale.
  if (type != run_.type || !run_.range || ids_are_stale_ || offsets_are_stale_) [[unlikely]]
    return RegisterIdOfAnotherRun(id, type);
  // Set even when the id is below the counter, because PrepareAllIncludes moves counters only for
  // includes that have ids.
  includes_[view_.GetCurrentIncludeId()].has_ids = true;
  if (id < run_.range->next_id) return;
  run_.range->next_id = id + 1;
  // Linked types have one range too (see RaiseLinkedTypes).
  for (const EntityType linked : *run_.linked) Raise(ranges_[linked].front().next_id, id + 1);
}

bool SDIIdManagerQuarionblk::RegisterLargestOfRun(uint32_t largest_id, EntityType type) {
  if (!RegistersRunsByLargest(type)) return false;
  RegisterId(largest_id, type);
  return true;
}

bool SDIIdManagerQuarionblk::RegistersRunsByLargest(EntityType type) {
  Update();
  return ranges_.at(type).size() == 1;
}

void SDIIdManagerQuarionblk::RegisterIdOfAnotherRun(uint32_t id, EntityType type) {
  Update();
  // Without sub-model offsets each type has a single range: the common case, which a run of
  // the type then takes without a look-up.
  if (Ranges& ranges = ranges_.at(type); ranges.size() == 1) [[likely]] {
    // Update has cleared both stale flags, so with the run set the call below takes the short path
    // and does not come back here.
    run_ = {type, &ranges.front(), &linked_types_[type]};
    return RegisterId(id, type);
  }
  run_ = {};
  includes_[view_.GetCurrentIncludeId()].has_ids = true;
  // A copy, because the loop below raises the very counter it compares with.
  const Range own = RangeOf(view_.GetCurrentIncludeId(), type);
  if (id < own.next_id) return;

  bool passes_a_range = false;
  for (Range& range : ranges_[type]) {
    // Ranges with equal counters have run together and must stay so. With offsets 0 and 1000 and
    // counters 5 and 1001, id 1200 in the first range raises it to 1201 and passes offset 1000, so
    // reconciling lifts the second to 1201 too.
    if (range.next_id == own.next_id) {
      Raise(range.next_id, id + 1);
    } else if (range.offset > own.offset && std::cmp_less_equal(range.offset, id)) {
      passes_a_range = true;
    }
  }
  if (passes_a_range) ReconcileCounters(type);
  RaiseLinkedTypes(type);
}

void SDIIdManagerQuarionblk::Update() {
  if (!ids_are_stale_ && !offsets_are_stale_) [[likely]]
    return;
  // The run points into a vector that PrepareAllIncludes refills, so it has to be dropped first.
  run_ = {};
  PrepareAllIncludes();
  if (ids_are_stale_) RefreshIdRanges();
  ids_are_stale_ = offsets_are_stale_ = false;
  for (EntityType type = 1; type < ranges_.size(); ++type) {
    ReconcileCounters(type);
    RaiseLinkedTypes(type);
  }
}

int32_t SDIIdManagerQuarionblk::OffsetOf(const IdOffsets& offsets, EntityType type) const {
  return SubmodelOffsetForType(offsets, static_cast<int>(view_.GetTypeCategory(type)));
}

auto SDIIdManagerQuarionblk::RangeOf(uint32_t include_id, EntityType type) -> Range& {
  Ranges& ranges = ranges_.at(type);
  if (ranges.size() == 1) return ranges.front();
  const int32_t offset = OffsetOf(includes_.at(include_id).offsets, type);
  // The match is exact, since PrepareAllIncludes makes a range for the offset of each include.
  return *std::ranges::lower_bound(ranges, offset, {}, &Range::offset);
}

void SDIIdManagerQuarionblk::PrepareAllIncludes() {
  tree_.ResolveSubmodelOffsets();
  includes_.resize(tree_.last_include_id() + 1);

  // Most includes have the offsets of others, and few ever change theirs.
  std::vector<IdOffsets> distinct;
  std::vector<std::pair<IdOffsets, IdOffsets>> moves;
  for (uint32_t id = 0; id < includes_.size(); ++id) {
    const SubmodelRecord* owner = tree_.OwningSubmodel(id);
    const IdOffsets now = owner ? owner->resolved_offsets : IdOffsets();
    const IdOffsets before = std::exchange(includes_[id].offsets, now);
    if (includes_[id].has_ids && before != now) moves.emplace_back(before, now);
    if (std::ranges::find(distinct, now) == distinct.end()) distinct.push_back(now);
  }

  for (EntityType type = 0; type < ranges_.size(); ++type) {
    std::map<int32_t, uint32_t> counters;
    for (const IdOffsets& offsets : distinct) {
      const int32_t offset = OffsetOf(offsets, type);
      counters.emplace(offset, FirstIdAfter(offset));
    }
    // An old counter survives where its offset still exists, and is also carried to the offset an
    // include with ids has moved to: a move from 5000 to 1000 with counter 5010 raises the range
    // of 1000 to 5010.
    for (const auto& [offset, next_id] : ranges_[type]) {
      if (counters.contains(offset)) Raise(counters[offset], next_id);
      for (const auto& [from, to] : moves) {
        if (OffsetOf(from, type) == offset) Raise(counters[OffsetOf(to, type)], next_id);
      }
    }
    ranges_[type].clear();
    for (const auto& [offset, next_id] : counters) ranges_[type].push_back({offset, next_id});
  }
}

void SDIIdManagerQuarionblk::RefreshIdRanges() {
  // Linked types are not raised in this loop, because the reset of a later type would undo it;
  // Update does that once all types are walked.
  for (EntityType type = 1; type < ranges_.size(); ++type) {
    for (Range& range : ranges_[type]) {
      if (range.offset != 0) range.next_id = FirstIdAfter(range.offset);
    }
    const auto walk = view_.CreateSelection(view_.GetKeyword(type));
    if (!walk || type == view_.types().include) continue;
    const SDIEntityData& data = *view_.GetEntityData(type);
    while (const HandleRead entity = walk->Next()) {
      const uint32_t include_id = data.GetIncludeId(entity);
      includes_.at(include_id).has_ids = true;
      Raise(RangeOf(include_id, type).next_id, data.GetId(entity) + 1);
    }
  }
}

void SDIIdManagerQuarionblk::ReconcileCounters(EntityType type) {
  Ranges& ranges = ranges_[type];
  // Goes from the top down, so that a lower counter takes over one that is already joined: offsets
  // 0, 1000 and 2000 with counters 1001, 2001 and 2500 all end at 2500.
  for (size_t higher = ranges.size() - 1; higher > 0; --higher) {
    uint32_t& lower_counter = ranges[higher - 1].next_id;
    if (ranges[higher].next_id < lower_counter) {
      for (Range& range : std::span(ranges).subspan(higher)) Raise(range.next_id, lower_counter);
    } else if (std::cmp_less(ranges[higher].offset, lower_counter)) {
      lower_counter = ranges[higher].next_id;
    }
  }
}

// Linked types are of one category, so their ranges have the same offsets.
void SDIIdManagerQuarionblk::RaiseLinkedTypes(EntityType type) {
  for (const EntityType linked : linked_types_[type]) {
    for (size_t range = 0; range < ranges_[type].size(); ++range) {
      Raise(ranges_[linked][range].next_id, ranges_[type][range].next_id);
    }
  }
}

}  // namespace quarion::sdi
