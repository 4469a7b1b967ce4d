#pragma once

#include <string>
#include <vector>

#include "convert/core/conversion.hpp"

// Spot welds of node pairs become springs: one part and one spot-weld spring property for each
// set of failure values, and in it one spring for each weld. After the elements, before the sets;
// the springs of welds that fail by time are stopped by an activation made after every other pass.
// Assemblies of hexahedral welds become clusters of their solids.

namespace quarion::sdiD2Q {

/// The springs of welds that fail by time: they stop at that time.
struct SpotWeldFailure {
  /// The title of the welds' part.
  std::string name;
  double time = 0;
  IdList springs;
  std::vector<Source> welds;
};
using SpotWeldFailures = std::vector<SpotWeldFailure>;

/// Gives the welds that fail by time, whose springs `StopSpotWeldsAtFailureTime` stops.
SpotWeldFailures ConvertSpotWelds(Conversion& conversion);

/// A set of the springs of each group of welds that fail by time and an activation that stops it
/// then. After every other pass: the ids that the set and the activation take, which the view
/// gives, then move no id of what the other passes make.
void StopSpotWeldsAtFailureTime(Conversion& conversion, SpotWeldFailures failures);

/// Welds of solids become /CLUSTER/BRICK on a new set of their solids, with the failure values
/// of the weld material of the first one; then one /TH/CLUSTER of every cluster made. Last of all
/// the passes.
void ConvertHexSpotWelds(Conversion& conversion);

}  // namespace quarion::sdiD2Q
