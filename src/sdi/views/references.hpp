#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sdi/views/model_view_po.hpp"

// What a keyword instance and its sub-objects refer to. One without a descriptor refers to nothing.

namespace quarion::sdi {

/// One place that refers to an entity.
struct ReferenceRecord {
  /// Of the referring instance.
  uint32_t id = 0;
  std::string keyword;
  /// The name and the title of the attribute.
  std::string attribute;
  std::string title;
  /// `kNoIndex` for a scalar.
  uint32_t index = kNoIndex;
};

/// By referenced id, in the order found.
using ReferenceMap = std::map<uint32_t, std::vector<ReferenceRecord>>;
/// Entity types and ids.
using ReferencedSet = std::set<std::pair<EntityType, uint32_t>>;

/// Adds the references to entities of a kernel type.
void CollectReferencesTo(const NOXPreObject& instance, uint32_t type, ReferenceMap& references,
                         const ModelViewPO& view);

/// Adds the sets that are referred to. One of a kind that the view does not know has type 0.
void CollectReferencedEntities(const NOXPreObject& instance, ReferencedSet& referenced,
                               const ModelViewPO& view);

}  // namespace quarion::sdi
