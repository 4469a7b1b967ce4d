#pragma once

#include <string_view>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q::airbags {

/// Refers "surf_IDex" to what the set of the airbag's surface became: a segment set for SIDTYP 0,
/// else a part set.
const Target& ReferToBagSurface(const Target& volume, const Source& bag);

/// A /FUNCT of that value from 0 to 1, and beyond.
Target CreateConstantFunction(Conversion& conversion, std::string_view title, double value);

/// A /TH/MONV of every volume whose keyword begins so, with these variables; none when there is no
/// such volume.
void ListVolumes(Conversion& conversion, std::string_view keyword,
                 std::vector<std::string> variables, const Source& origin);

void ConvertSimplePressureVolume(Conversion& conversion);
void ConvertSimpleAirbagModel(Conversion& conversion);
void ConvertAdiabaticGasModel(Conversion& conversion);
void ConvertDatabaseAbstat(Conversion& conversion);
void ConvertLoadCurveAirbag(Conversion& conversion);
void ConvertFoamReferenceGeometry(Conversion& conversion);
void ConvertParticleAirbag(Conversion& conversion);
void ConvertLinearFluidAirbag(Conversion& conversion);
void ConvertHybridAirbag(Conversion& conversion);
void ConvertAirbagReferenceGeometry(Conversion& conversion);

}  // namespace quarion::sdiD2Q::airbags
