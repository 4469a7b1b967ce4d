#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Tells each id that two entities of one kind share, where a reference names the entity by its
/// id (parts, materials, sections, curves and tables, systems...): the reference would take one
/// of them, and nothing would say which. Told at the second entity, after the passes, as not
/// converted where nothing was made of it.
void ReportRepeatedIds(Conversion& conversion);

/// Tells each entity of those kinds whose id the block model holds already, from the block deck
/// that imports the deck or that the deck includes: the block deck's keeps the id, and the
/// converted one takes a free id, which the deck does not give.
void ReportIdsThatTheBlockDeckHolds(Conversion& conversion);

/// Tells each solver control that the deck gives more than once, and which the conversion takes:
/// the block model may hold them all, or only one.
void ReportRepeatedControls(Conversion& conversion);

}  // namespace quarion::sdiD2Q
