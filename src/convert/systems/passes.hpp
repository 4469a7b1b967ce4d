#pragma once

#include "convert/core/conversion.hpp"

// Boxes keep their ids; a box in a local frame has its corners in global coordinates and the frame
// in a skew.

namespace quarion::sdiD2Q {

/// Coordinate systems, orientations and vectors, as skews.
void ConvertSystems(Conversion& conversion);

/// Early, before the parts: later passes refer to boxes by their LS-DYNA ids.
void ConvertBoxes(Conversion& conversion);

}  // namespace quarion::sdiD2Q
