#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "convert/core/source.hpp"

namespace quarion::sdiD2Q {

/// The keyword instance that a reference names, as the view finds it: its type and id.
using NamedInstance = std::pair<sdi::EntityType, uint32_t>;

/// Finds what an entity names by its references: for a walk that asks it of every instance used,
/// the keys of instances are kept from one to the next and only their names rewritten, so that it
/// allocates nothing once the longest names have been met.
class NamedInstances {
 public:
  /// Appends what `user` names through its references that are set, row by row in the order of
  /// its tables; a list of nodes or elements, which names no keyword instance, ends its reference.
  /// Reads through the view, noted as the view's observer would note them.
  void Of(const Source& user, std::vector<NamedInstance>& named);
  /// Hands `visit` each reference of `user` that is set, with the name of its field and its row
  /// (0 for a field of one value), in the same order: lists of nodes and elements too.
  template <typename Visit>
  void EachReference(const Source& user, const Visit& visit) {
    for (const Key& key : KeysOf(user)) {
      sdiValue value;
      if (!user.GetValue(key, value) || !value.IsReference()) continue;
      sdiValueEntity reference;
      for (uint32_t row = 0; row < std::max(value.GetArrayLength(), 1u); ++row) {
        if (value.GetValue(reference, row) && reference.id != 0) visit(key.name, row, reference);
      }
    }
  }

 private:
  std::span<const Key> KeysOf(const Source& entity);

  /// Each made from a name alone: rewriting the name makes the key of another.
  std::vector<Key> held_;
  std::vector<Key> others_;
};

}  // namespace quarion::sdiD2Q
