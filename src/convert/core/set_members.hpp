#pragma once

#include <string_view>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// The entities of one kind of clause ("SHELL", "PART"...) that a block set holds and the model
/// has, ascending: listed and generated clauses, nested sets, removals and intersections alike.
/// A part clause gives the elements of the kind that its parts hold; a clause of solids, the
/// tetrahedra and twenty-node bricks besides the bricks. Clauses of boxes are left out: only the
/// solver finds what lies in a box.
IdList GetSetMembers(Conversion& conversion, const Target& set, std::string_view kind);

/// Whether the set, or a set that it holds, has a clause of boxes, which `GetSetMembers` and
/// `GetSetNodeIds` leave out.
bool SelectsByBox(Conversion& conversion, const Target& set);

}  // namespace quarion::sdiD2Q
