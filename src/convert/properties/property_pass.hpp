#pragma once

#include "convert/core/part_references.hpp"

namespace quarion::sdiD2Q {

/// Makes a property for each pair of section and material that parts have, and has the block parts
/// refer to it. The last pair of a section keeps its id.
void RunPropertyConversion(Conversion& conversion, PartReferenceMaps references);

}  // namespace quarion::sdiD2Q
