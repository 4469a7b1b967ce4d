#pragma once

#include "convert/core/conversion.hpp"

// Spot welds become springs: one part and one spot-weld spring property for each set of failure
// values, and in it one spring for each weld. After the elements, before the sets.

namespace quarion::sdiD2Q {

void ConvertSpotWeld(Conversion& conversion);

}  // namespace quarion::sdiD2Q
