#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// The model's /BEGIN, with the deck's units for input and work alike.
void ConvertBeginUnits(Conversion& conversion);
/// Control cards and output requests, into the block model's run, time-step and output keywords.
void ConvertCard(Conversion& conversion);

}  // namespace quarion::sdiD2Q
