#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// After the last pass, with the reads no longer noted: tells (200306) each density, modulus,
/// shell thickness or count of integration points that the deck gives negative and that a block
/// entity made from its card holds as it stands, at the field's line. A converter that reads the
/// sign (a curve's id, a stiffness of its own) writes another value, and is not told. Tells
/// (200311) likewise a density, E or T1 of 0 or blank, where no run can take it: not
/// where it is meant (a null material's E) or where each shell gives its own thickness.
void TellNegativeMagnitudes(Conversion& conversion);

}  // namespace quarion::sdiD2Q
