#pragma once

#include "convert/core/conversion.hpp"

// Cross sections, then the time history of their forces when one is asked. They refer to sets by
// the ids that the set pass gave them, and to the nodes of moving skews, which must have been made.

namespace quarion::sdiD2Q {

void ConvertCrossSections(Conversion& conversion);

}  // namespace quarion::sdiD2Q
