#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Curves, tables and smooth curves. They keep their ids, by which everything else refers to them.
void ConvertCurves(Conversion& conversion);

/// After the last pass: tells (200229) each table of the deck whose rows are an import's of other
/// units where some card of the model names the table itself, which takes its rows as they stand.
/// A table that every card reads into a table of its own in the deck's units, or rebuilds from
/// its own fields, is not told.
void TellTablesOfOtherUnits(Conversion& conversion);

/// After the last pass: tells (200305) each curve whose abscissae, and each table whose values,
/// fall somewhere, at the first that falls, where some card of the model names it as it stands.
void TellCurvesThatDoNotRise(Conversion& conversion);

}  // namespace quarion::sdiD2Q
