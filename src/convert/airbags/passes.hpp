#pragma once

#include "convert/core/conversion.hpp"

// Airbags become monitored volumes, bounded by the converted set of their surface, with the gases,
// injectors and vent functions that they need. The airbag time histories list the volumes made so
// far.
//
// Boxes keep their ids; a box in a local frame has its corners in global coordinates and the frame
// in a skew.

namespace quarion::sdiD2Q {

/// After the sets, curves, materials and rigid bodies, to which the volumes refer.
void ConvertControlVolume(Conversion& conversion);

/// Early, before the parts: later passes refer to boxes by their LS-DYNA ids.
void ConvertBox(Conversion& conversion);

}  // namespace quarion::sdiD2Q
