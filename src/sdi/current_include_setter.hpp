#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "sdi/selection_data.hpp"

namespace quarion::sdi {

/// Observes the source view of a conversion. While a selection stands on a source entity, the
/// target's current include is the one with the id of that entity's include, so that whatever is
/// made from the entity lands there. Each selection leaves the current include as it found it.
class SDICurrentIncludeFromSelectionSetter final : public SDISelectionObserver {
 public:
  explicit SDICurrentIncludeFromSelectionSetter(ModelViewRead& target) : target_(target) {}

  /// Gives a source include a counterpart with another id.
  void Map(uint32_t source_id, uint32_t target_id) {
    counterparts_[source_id] = target_id;
    followed_.reset();
  }
  /// Makes the counterpart of a source include current.
  void Follow(uint32_t source_id);

  void OnSelectionCreated(const SDISelectionData& selection) override;
  void OnSelectionMoved(const SDISelectionData& selection, const EntityRead& current) override;
  void OnSelectionDeleted(const SDISelectionData& selection) override;

 private:
  struct Walk {
    const SDISelectionData* selection;
    /// What was current before its first move.
    std::optional<uint32_t> saved_include;
  };

  Walk* FindWalk(const SDISelectionData& selection);
  void MakeCurrent(uint32_t include_id);

  ModelViewRead& target_;
  std::vector<Walk> walks_;
  std::map<uint32_t, uint32_t> counterparts_;
  /// The source include followed last and its counterpart: a walk's entities come in runs of one
  /// include, and it is asked at every step.
  std::optional<std::pair<uint32_t, uint32_t>> followed_;
};

}  // namespace quarion::sdi
