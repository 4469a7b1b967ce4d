#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// After the last pass, with the reads no longer noted: tells (200306) each density, modulus or
/// shell thickness that the deck gives negative and that a block entity made from its card holds
/// as it stands, at the field's line. A converter that reads the sign (a curve's id, a stiffness
/// of its own) writes another value, and is not told.
void TellNegativeMagnitudes(Conversion& conversion);

}  // namespace quarion::sdiD2Q
