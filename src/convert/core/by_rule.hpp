#pragma once

#include "convert/core/conversion.hpp"

// For keywords without a converter: the rule file names the block keyword and renames attributes,
// and every other attribute is copied under its own name.

namespace quarion::sdiD2Q {

/// Keeps the id and the title. Without a rule the keyword is the entity's own, with a slash for
/// its star. Nothing is made unless that very keyword has a descriptor, and nothing is logged.
Target ConvertByRule(Conversion& conversion, const Source& entity);

/// Without a rule for the number, the material becomes the law of that number and is not logged.
/// Throws `std::out_of_range` for a rule file that has the law's rule but none for "*MAT".
Target ConvertMaterialByRule(Conversion& conversion, const Source& material, uint32_t number,
                             uint32_t id);

}  // namespace quarion::sdiD2Q
