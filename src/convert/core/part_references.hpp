#pragma once

#include <boost/container/flat_set.hpp>
#include <boost/container/small_vector.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <functional>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// A part's material; of a composite part, that of its first ply.
Source MaterialOfPart(const Source& part);

/// Which materials and sections the deck's parts combine. A pass works on a copy, from which it
/// strikes the partners that it has served: the last partner lets the entity keep its id.
struct PartReferenceMaps {
  /// The ids that parts combine with one entity: nearly always one or two, held in place, so that
  /// a copy of the maps costs an allocation for each entity and no more.
  using PartnerIds = boost::container::flat_set<uint32_t, std::less<uint32_t>,
                                                boost::container::small_vector<uint32_t, 2>>;
  /// Ids, by id. A part without a section files its material under 0, and the other way round.
  /// Only ever looked up, so a flat table: a reference into it lasts until the next insertion.
  using Partners = boost::unordered_flat_map<uint32_t, PartnerIds>;

  Partners materials_by_section;
  Partners sections_by_material;
};

PartReferenceMaps BuildPartReferenceMaps(Conversion& conversion);

}  // namespace quarion::sdiD2Q
