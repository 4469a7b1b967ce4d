#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// The model's /BEGIN, with the deck's units for input and work alike.
void ConvertBeginUnits(Conversion& conversion);
/// Coordinate systems, orientations and vectors, as skews.
void ConvertSystem(Conversion& conversion);
/// Curves, tables and smooth curves. They keep their ids, by which everything else refers to them.
void ConvertCurve(Conversion& conversion);
/// Control cards and output requests, into the block model's run, time-step and output keywords.
void ConvertCard(Conversion& conversion);
/// History requests, by the block keywords that their entities became; a history of all parts.
void ConvertTimeHistory(Conversion& conversion);
/// The kind of entity whose history a history keyword asks for, such as "NODE"; empty for a
/// keyword that the pass does not convert, such as the history of seatbelt retractors.
std::string_view HistoryKindOf(std::string_view keyword);

}  // namespace quarion::sdiD2Q
