#pragma once

#include "convert/core/conversion.hpp"

// Airbags become monitored volumes, bounded by the converted set of their surface, with the gases,
// injectors and vent functions that they need. The airbag time histories list the volumes made so
// far.

namespace quarion::sdiD2Q {

/// After the sets, curves, materials and rigid bodies, to which the volumes refer.
void ConvertControlVolumes(Conversion& conversion);

}  // namespace quarion::sdiD2Q
