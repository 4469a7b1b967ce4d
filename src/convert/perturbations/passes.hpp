#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Node perturbations become random noise on all nodes or on a group. After the damping.
void ConvertPerturbations(Conversion& conversion);

}  // namespace quarion::sdiD2Q
