#pragma once

#include <cstdint>
#include <string_view>

#include "convert/core/conversion.hpp"

// The block parts of an LS-DYNA part whose discrete elements stand partly in copies of it, one for
// each scale factor S of their force (`Conversion::scaled_spring_parts`).

namespace quarion::sdiD2Q {

/// Every block part that holds elements of the LS-DYNA part of that id: the one that
/// `ConvertedPartId` names, then its copies by their factors. A reference to the whole part takes
/// them all, as `Conversion::ConvertedPartIds` gives them.
IdList BlockPartsOf(const Conversion& conversion, uint32_t source_id);

/// Where `field` of `card` takes the one block part of the LS-DYNA part of that id while some of
/// the part's elements stand in copies: tells, counted, an error at the field, naming the part and
/// its copies, which miss what the card gives them. Whether it told.
bool TellPartCopiesMissed(Conversion& conversion, const Source& card, std::string_view field,
                          uint32_t source_part);

}  // namespace quarion::sdiD2Q
