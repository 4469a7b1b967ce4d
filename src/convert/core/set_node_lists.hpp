#pragma once

#include <cstdint>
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
  /// Null when the set's list is not kept.
  const std::vector<uint32_t>* Find(sdi::HandleRead set) const {
    if (kept_.empty()) return nullptr;
    const auto found = kept_.find(set.object);
    return found == kept_.end() ? nullptr : &found->second;
  }
  void Keep(sdi::HandleRead set, std::vector<uint32_t> nodes);
  /// The entity is written to or removed. Cheap for an entity that is no kept set's type.
  void Forget(sdi::HandleRead entity) {
    if (kept_.empty() || !IsKeptType(entity.type)) return;
    kept_.erase(entity.object);
  }

 private:
  bool IsKeptType(sdi::EntityType type) const {
    for (const sdi::EntityType kept : types_) {
      if (kept == type) return true;
    }
    return false;
  }

  boost::unordered_flat_map<const void*, std::vector<uint32_t>> kept_;
  /// The types of the sets kept: a handful.
  std::vector<sdi::EntityType> types_;
};

}  // namespace quarion::sdiD2Q
