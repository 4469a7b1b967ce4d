#pragma once

#include <cstdint>
#include <vector>

#include "reader/block/includes/id_offsets.hpp"
#include "sdi/handle.hpp"

namespace quarion {
class IncludeTree;
}

namespace quarion::sdi {

class ModelViewPO;

/// Hands out the free ids of a block-format view, for its current include.
///
/// The offsets of the sub-models cut the ids of each type into ranges, and all includes with one
/// offset share that range's counter. A counter that runs into the next range goes on together with
/// that range's. Types that share an id pool keep in step.
///
/// Nothing is worked out before an id is asked for or registered, so a model that is only read
/// pays nothing.
class SDIIdManagerQuarionblk {
 public:
  SDIIdManagerQuarionblk(const ModelViewPO& view, IncludeTree& tree);

  /// Both throw `std::out_of_range` for a type that the view does not have.
  uint32_t GetNextFreeId(EntityType type);
  void RegisterId(uint32_t id, EntityType type);
  /// Registers a run of ids of one type, registered in turn, by the largest of them, which comes
  /// to the same while the type has a single range; false, with nothing done, when it has several.
  bool RegisterLargestOfRun(uint32_t largest_id, EntityType type);
  /// Whether RegisterLargestOfRun would register a run of the type now.
  bool RegistersRunsByLargest(EntityType type);

  /// Has the counters rebuilt from the ids in the model. Those of the main deck only rise.
  void Refresh() { ids_are_stale_ = true; }
  /// To be called when an offset, or the tree of includes and sub-models, has changed.
  void OffsetsChanged() { offsets_are_stale_ = true; }
  /// Does now what those two have put off.
  void Update();

 private:
  struct Range {
    int32_t offset;
    uint32_t next_id;
  };
  /// By ascending offset.
  using Ranges = std::vector<Range>;
  struct Include {
    /// As they were when the ranges were laid out.
    IdOffsets offsets;
    /// It has entities, so its counters go with it when its offsets change.
    bool has_ids = false;
  };

  /// The type of the last id registered, while it has a single range, with what serves it: a bulk
  /// path registers a run of ids of one type. Forgotten whenever the ranges are laid out again.
  struct Run {
    EntityType type = 0;
    Range* range = nullptr;
    const std::vector<EntityType>* linked = nullptr;
  };

  void RegisterIdOfAnotherRun(uint32_t id, EntityType type);
  int32_t OffsetOf(const IdOffsets& offsets, EntityType type) const;
  Range& RangeOf(uint32_t include_id, EntityType type);
  void PrepareAllIncludes();
  void RefreshIdRanges();
  void ReconcileCounters(EntityType type);
  void RaiseLinkedTypes(EntityType type);

  const ModelViewPO& view_;
  IncludeTree& tree_;
  bool ids_are_stale_ = true;
  bool offsets_are_stale_ = true;
  Run run_;

  /// By include number.
  std::vector<Include> includes_;
  // Both by entity type.
  std::vector<Ranges> ranges_;
  std::vector<std::vector<EntityType>> linked_types_;
};

}  // namespace quarion::sdi
