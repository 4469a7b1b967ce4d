#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// Where the solver places a node of the LS-DYNA deck: where the deck writes it, scaled by the
/// FCTLEN and moved by the TRANID of each *INCLUDE_TRANSFORM around it, as the sub-model and the
/// transformations that the conversion makes of them place it. What the conversion computes from
/// nodes (centres, frames) reads them here.
Triple PlacedPosition(Conversion& conversion, const Source& node);
/// Whether PlacedPosition follows the rows of a *DEFINE_TRANSFORMATION of that option (upper
/// case): those by nodes, by six points and the mirror move the nodes for the solver alone.
bool IsFollowedByPlacedPosition(std::string_view option);

/// The mean position of those of the set's nodes that the LS-DYNA deck or the block deck gives,
/// each where the solver places it; the origin when there are none.
Triple GetSetCentroid(Conversion& conversion, const Target& set);
Triple GetPartCentroid(Conversion& conversion, const Source& part);

/// 0 to 3, by the part's first element; nothing for a part without elements.
std::optional<int> GetPartElementDimension(const Source& part);

/// The material that a cluster of hexahedral welds of these solids takes its failure forces and
/// moments from: that of the first solid whose material gives them (a spot weld's), whichever
/// solids come before it, else that of the first solid of the deck; invalid when none is there.
Source ClusterFailureMaterial(Conversion& conversion, const IdList& solids);

/// Where the integration points of a shell property lie across a thickness of 1: at the middle of
/// the plies for a layered one, else evenly. Empty for more points than there are plies, or
/// than 10.
std::vector<double> GetThicknessPositions(std::string_view property_keyword, int count,
                                          uint32_t reference, std::span<const double> plies = {});

/// Where those positions count the inner surface from: the shell spans from there to 1 further.
double GetThicknessStart(std::string_view property_keyword, uint32_t reference);

}  // namespace quarion::sdiD2Q
