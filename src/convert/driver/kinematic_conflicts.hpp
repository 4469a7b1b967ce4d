#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// After the last pass: tells (200308) each card whose imposed motion acts on a node in a direction
/// that another motion of an overlapping time, or a fixed support, also holds, once for each pair
/// of cards, by the first node that both hold and how many they hold. Both reach the block deck,
/// as the deck gives them; conditions in a skew are not compared.
void TellKinematicConflicts(Conversion& conversion);

}  // namespace quarion::sdiD2Q
