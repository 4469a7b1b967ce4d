#pragma once

#include <cstdint>

#include "convert/core/conversion.hpp"

// The block parts of an LS-DYNA part whose discrete elements stand partly in copies of it, one for
// each scale factor S of their force (`Conversion::scaled_spring_parts`).

namespace quarion::sdiD2Q {

/// Every block part that holds elements of the LS-DYNA part of that id: the one that
/// `ConvertedPartId` names, then its copies by their factors. A reference to the whole part takes
/// them all, as `Conversion::ConvertedPartIds` gives them.
IdList BlockPartsOf(const Conversion& conversion, uint32_t source_id);

}  // namespace quarion::sdiD2Q
