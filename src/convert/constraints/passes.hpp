#pragma once

#include "convert/core/conversion.hpp"

// Interpolation constraints become /RBE3 and node-set constraints /RLINK. They refer to node sets
// by the ids that the set pass gave them.

namespace quarion::sdiD2Q {

void ConvertInterpolation(Conversion& conversion);
void ConvertConstrainedNode(Conversion& conversion);

}  // namespace quarion::sdiD2Q
