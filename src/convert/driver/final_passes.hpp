#pragma once

#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/field_census.hpp"

// The passes that work on what all the keyword families have made.

namespace quarion::sdiD2Q {

/// Time histories of the reactions at prescribed and at constrained nodes.
void ConvertHistoryOutputs(Conversion& conversion);
/// Adds the temperature to the animations and the time histories.
void ConvertPrintOutputs(Conversion& conversion);
/// Time histories of springs, discrete beams, joints and spot welds.
void ConvertDiscreteSprings(Conversion& conversion);

/// Leaves out each support, motion, load, initial velocity, wall and damping that acts on a set
/// which holds nothing, and tells it at its card.
void LeaveOutWhatActsOnNothing(Conversion& conversion);
/// Hands the entities from which nothing was made to the rule file.
void ConvertLeftoverKeywords(Conversion& conversion);
/// Merges the nodal rigid bodies that share nodes, under the lowest id of each group.
void ConvertRigidBodyMerges(Conversion& conversion);
/// Gives a run name to the /RUN and /BEGIN cards that have none.
void ConvertBeginCard(Conversion& conversion, std::string_view run_name);

/// What the end of a conversion told.
struct ConversionEnd {
  /// As `FindUnreadFields` gives them.
  std::vector<UnreadField> unread;
  /// How many keyword instances were told as not converted, whole or as having made nothing.
  size_t unconverted = 0;
};
/// After the last pass, with the reads no longer noted, in one walk of the keyword instances:
/// tells each field that no pass read (`ReportUnreadFields`), then, once for each keyword, the
/// keyword instances from which no pass made anything, that none marked used and that no used one
/// names: how many, and the file and line of the first. Solver controls and output requests are
/// warnings, everything else changes the model and is an error.
ConversionEnd ReportWhatIsLeft(Conversion& conversion, const FieldReads& reads);
/// Tells each field that no pass read as not converted, with the keyword and id of its first
/// entity, at that entity's file and line.
void ReportUnreadFields(Conversion& conversion, const std::vector<UnreadField>& unread);

}  // namespace quarion::sdiD2Q
