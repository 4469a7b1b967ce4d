#pragma once

#include <string_view>

#include "convert/materials/material_context.hpp"

// What the discrete-beam materials of six directions share.

namespace quarion::sdiD2Q {

/// The spring beam law where the section places the beam's system at its nodes (SCOOR of 2, and
/// of 12 where `beam_at_twelve`), else the general spring law.
std::string_view DiscreteBeamLaw(const MaterialContext& context, bool beam_at_twelve);

/// Failure at forces and moments, or at displacements and rotations, whichever group comes first
/// and has values; each limit both ways. The law fails on one group, where the card's criterion
/// sums both: the values of the group it does not take are told.
void WriteFailureLimits(const Target& law, const Source& material, MaterialContext& context,
                        bool forces_first);

}  // namespace quarion::sdiD2Q
