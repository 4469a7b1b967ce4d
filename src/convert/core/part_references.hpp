#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// A part's material; of a composite part, that of its first ply.
Source MaterialOfPart(const Source& part);

/// Which materials and sections the deck's parts combine. A pass works on a copy, from which it
/// strikes the partners that it has served: the last partner lets the entity keep its id.
struct PartReferenceMaps {
  /// Ids, by id. A part without a section files its material under 0, and the other way round.
  using Partners = std::map<uint32_t, std::set<uint32_t>>;

  Partners materials_by_section;
  Partners sections_by_material;
};

PartReferenceMaps BuildPartReferenceMaps(Conversion& conversion);

}  // namespace quarion::sdiD2Q
