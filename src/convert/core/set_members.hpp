#pragma once

#include <string_view>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// The entities of one kind of clause ("SHELL", "PART"...) that a block set holds and the model
/// has, ascending: listed and generated clauses, nested sets, removals and intersections alike.
IdList GetSetMembers(Conversion& conversion, const Target& set, std::string_view kind);

}  // namespace quarion::sdiD2Q
