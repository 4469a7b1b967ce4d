#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Coordinate systems, orientations and vectors, as skews.
void ConvertSystem(Conversion& conversion);

}  // namespace quarion::sdiD2Q
