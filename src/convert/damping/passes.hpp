#pragma once

#include "convert/core/conversion.hpp"

// Damping: global, part stiffness, relative, frequency-range and part mass damping, in that order,
// which decides who keeps an id that two cards share. Part sets are referred to by the ids that the
// set pass gave them, curves by their LS-DYNA ids; the rigid bodies must have been made.

namespace quarion::sdiD2Q {

void ConvertDamping(Conversion& conversion);

}  // namespace quarion::sdiD2Q
