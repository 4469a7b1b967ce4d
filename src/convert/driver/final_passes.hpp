#pragma once

#include "convert/core/conversion.hpp"

// The passes that work on what all the keyword families have made.

namespace quarion::sdiD2Q {

/// Time histories of the reactions at prescribed and at constrained nodes.
void ConvertHistoryOutputs(Conversion& conversion);
/// Adds the temperature to the animations and the time histories.
void ConvertPrintOutputs(Conversion& conversion);
/// Time histories of springs, discrete beams, joints and spot welds.
void ConvertDiscreteSprings(Conversion& conversion);

/// Hands the entities from which nothing was made to the rule file.
void ConvertLeftoverKeywords(Conversion& conversion);
/// Merges the nodal rigid bodies that share nodes, under the lowest id of each group.
void ConvertRigidBodyMerges(Conversion& conversion);
/// Gives a run name to the /RUN and /BEGIN cards that have none.
void ConvertBeginCard(Conversion& conversion, std::string_view run_name);

}  // namespace quarion::sdiD2Q
