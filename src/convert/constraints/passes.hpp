#pragma once

#include "convert/core/conversion.hpp"

// Interpolation constraints become /RBE3 and node-set constraints /RLINK. They refer to node sets
// by the ids that the set pass gave them.

namespace quarion::sdiD2Q {

void ConvertInterpolations(Conversion& conversion);
void ConvertConstrainedNodes(Conversion& conversion);

}  // namespace quarion::sdiD2Q
