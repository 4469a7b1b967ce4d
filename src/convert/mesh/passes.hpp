#pragma once

#include "convert/core/conversion.hpp"
#include "convert/core/dropped_fields.hpp"
#include "convert/core/part_references.hpp"

// Nodes, parts and elements keep their LS-DYNA ids, by which everything else refers to them.

namespace quarion::sdiD2Q {

void ConvertNodes(Conversion& conversion);
/// Parts, and the assemblies as subsets. Their properties come later, from the materials and
/// sections that the parts combine, which this gives: it has each part at hand, where a pass of its
/// own would read every part again.
PartReferenceMaps ConvertParts(Conversion& conversion);
void ConvertElements(Conversion& conversion);
/// Accelerometers, sensors, sliprings and retractors of seat belts, after their elements.
void ConvertSeatbeltDevices(Conversion& conversion);
/// Points the sliprings on shell belts at what their LS-DYNA sets became. After the set pass.
void ReferSlipringsToSets(Conversion& conversion);
/// Masses on nodes, sets and parts. The sets must have been converted.
void ConvertElementMasses(Conversion& conversion);

/// Element death becomes /ACTIV, which stops a group of elements at the time of death: the
/// converted set of a set option, or a new one-element set.
void ConvertElementDeaths(Conversion& conversion);

}  // namespace quarion::sdiD2Q
