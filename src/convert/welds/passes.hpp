#pragma once

#include "convert/core/conversion.hpp"

// Spot welds of node pairs become springs: one part and one spot-weld spring property for each
// set of failure values, and in it one spring for each weld. After the elements, before the sets.
// Assemblies of hexahedral welds become clusters of their solids.

namespace quarion::sdiD2Q {

void ConvertSpotWelds(Conversion& conversion);

/// Welds of solids become /CLUSTER/BRICK on a new set of their solids, with the failure values
/// of the weld material of the first one; then one /TH/CLUSTER of every cluster made. Last of all
/// the passes.
void ConvertHexSpotWelds(Conversion& conversion);

}  // namespace quarion::sdiD2Q
