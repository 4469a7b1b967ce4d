#pragma once

#include "convert/core/conversion.hpp"

// Initial velocities become /INIVEL/TRA, /INIVEL/ROT and /INIVEL/AXIS on node groups. A rigid
// body moves with its main node, which no LS-DYNA set holds: a group that touches a rigid body
// takes its main node along, or leaves it out where the body keeps a velocity of its own.

namespace quarion::sdiD2Q {

/// After the rigid bodies, whose main nodes and own velocities it adjusts.
void ConvertInitialVelocities(Conversion& conversion);

/// Initial stresses of shells become /INISHE/STRS_F/GLOB and /INISH3/STRS_F/GLOB, each element
/// a row of the one that suits its kind; those of solids /INIBRI/STRS_FGLO, each row fitted to
/// the integration scheme of its element.
/// Then the preloads of cross-sections become /PRELOAD, which stops where the curve ends its
/// rise.
void ConvertInitialStresses(Conversion& conversion);
void ConvertSectionPreloads(Conversion& conversion);

/// Initial strains of solids become /INIBRI/STRA_FGLO, the same strain at each point of the
/// element's integration scheme; a set gives its strain to each of its solids.
void ConvertInitialStrains(Conversion& conversion);

/// Axial preloads of beams become /PRELOAD/AXIAL on the converted beam set, with the curve up to
/// its first fall as a new function.
void ConvertInitialAxialForces(Conversion& conversion);

}  // namespace quarion::sdiD2Q
