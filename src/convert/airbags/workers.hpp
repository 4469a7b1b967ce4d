#pragma once

#include <string_view>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q::airbags {

/// Refers "surf_IDex" to what the set of the airbag's surface became: a segment set for SIDTYP 0,
/// else a part set.
const Target& ReferToBagSurface(const Target& volume, const Source& bag);

void ConvertSimplePressureVolume(Conversion& conversion);
void ConvertSimpleAirbagModel(Conversion& conversion);
void ConvertAdiabaticGasModel(Conversion& conversion);
void ConvertDatabaseAbstat(Conversion& conversion);

}  // namespace quarion::sdiD2Q::airbags
