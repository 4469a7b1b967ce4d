#pragma once

#include "convert/core/messages.hpp"

namespace quarion::sdiD2Q {

/// Not converted, for a keyword that is converted as a rule, with why this entity is not: takes a
/// keyword, an id, a title and a text that names the deck's fields and values.
inline constexpr Message kNotConvertedBecause{4, MessageLevel::kError};

}  // namespace quarion::sdiD2Q
