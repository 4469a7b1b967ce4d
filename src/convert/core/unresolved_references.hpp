#pragma once

#include <initializer_list>
#include <string_view>

#include "convert/core/conversion.hpp"

// LS-DYNA stops on a deck whose card names an id that nothing has: a curve, box, system, set, part
// or node that is not there. Where a converter reads the reference it tells what it cannot find
// itself; this tells the references that a converter takes no further, so that the wrong id is
// shown whether or not its field has a counterpart.

namespace quarion::sdiD2Q {

/// Tells each reference of `card` that names what neither the deck nor the block deck has, but
/// those of the fields `checked`, which its converter tells itself: by the field's deck name, what
/// it names and the id (200185), once for each keyword and field with how many cards there are
/// (200186). The card is converted without it. A field told counts as told for the census; the
/// others are read unnoted, so that one the converter does not take is still told as such.
void TellUnresolvedReferences(Conversion& conversion, const Source& card,
                              std::initializer_list<std::string_view> checked = {});

}  // namespace quarion::sdiD2Q
