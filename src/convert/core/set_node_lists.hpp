#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "sdi/handle.hpp"

namespace quarion::sdiD2Q {

/// The node lists of block sets that the passes have asked for, kept so that a set which several
/// passes read (a rigid body's nodes: its centre, its main node, the bodies of a node, the merges)
/// is evaluated once. Only the lists of sets whose clauses name their nodes themselves are kept:
/// such a list depends on the set's own values and on nothing else of the model. Every write to a
/// set, and its removal, drops what is kept of it (`Target` tells), so that a set edited or
/// extended after its list was kept never gives the old one.
class SetNodeLists {
 public:
  /// Whether the set's list is kept; `nodes` gets it. What it views lives until the next `Keep`.
  bool Find(sdi::HandleRead set, std::span<const uint32_t>& nodes) const {
    if (kept_.empty()) return false;
    const auto found = kept_.find(set.object);
    if (found == kept_.end()) return false;
    nodes = {pool_.data() + found->second.first, found->second.size};
    return true;
  }
  void Keep(sdi::HandleRead set, std::span<const uint32_t> nodes);
  /// The entity is written to or removed. Cheap for an entity that is no kept set's type.
  void Forget(sdi::HandleRead entity) {
    if (kept_.empty() || !IsKeptType(entity.type)) return;
    if (const auto found = kept_.find(entity.object); found != kept_.end()) {
      live_ -= found->second.size;
      kept_.erase(found);
    }
  }

 private:
  /// A list's place in the pool.
  struct Place {
    uint32_t first;
    uint32_t size;
  };

  bool IsKeptType(sdi::EntityType type) const {
    for (const sdi::EntityType kept : types_) {
      if (kept == type) return true;
    }
    return false;
  }
  /// Drops from the pool the lists forgotten.
  void Compact();

  /// Every list one after the other, so that each costs its ids and a slot of the table.
  std::vector<uint32_t> pool_;
  /// The ids in the pool that belong to a kept list; the rest, of lists forgotten, is taken back
  /// when it outgrows them.
  size_t live_ = 0;
  boost::unordered_flat_map<const void*, Place> kept_;
  /// The types of the sets kept: a handful.
  std::vector<sdi::EntityType> types_;
};

}  // namespace quarion::sdiD2Q
