#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// The model's /BEGIN, with the deck's units for input and work alike; told, and none made without
/// `makes_begin`, where the model keeps its own.
void ConvertBeginUnits(Conversion& conversion, bool makes_begin = true);
/// Control cards and output requests, into the block model's run, time-step and output keywords.
/// One pass, with the output steps of `outputs/output_cards.hpp` among its own: the block model
/// lists the cards of both in one list, in the order made, and so the written deck and the
/// starter's walk give them.
void ConvertControlAndOutputCards(Conversion& conversion);

}  // namespace quarion::sdiD2Q
