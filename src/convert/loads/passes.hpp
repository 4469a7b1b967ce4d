#pragma once

#include "convert/core/conversion.hpp"

// Loads, supports and imposed motions. They refer to the curves, skews and sets of earlier passes
// by the LS-DYNA ids that those kept, and to sets by the ids that the set pass gave them.

namespace quarion::sdiD2Q {

/// Nodal, body, shell, gravity, rigid-body and segment loads, in that order.
void ConvertLoads(Conversion& conversion);
/// Single-point constraints, those of the nodes' own cards, imposed motions and final geometries.
/// The rigid bodies must have been made.
void ConvertBoundaryConditions(Conversion& conversion);

// The workers, in the order of their passes.
void ConvertNodeLoads(Conversion& conversion);
void ConvertBodyLoads(Conversion& conversion);
void ConvertShellLoads(Conversion& conversion);
void ConvertGravityLoads(Conversion& conversion);
void ConvertRigidBodyLoads(Conversion& conversion);
void ConvertSegmentLoads(Conversion& conversion);
void ConvertSupports(Conversion& conversion);
void ConvertNodeConstraints(Conversion& conversion);
void ConvertPrescribedMotions(Conversion& conversion);
void ConvertFinalGeometries(Conversion& conversion);

}  // namespace quarion::sdiD2Q
