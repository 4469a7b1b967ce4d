#pragma once

#include "convert/core/conversion.hpp"

// Nodal rigid bodies and the parts of rigid materials become /RBODY entities, each with a main
// node of its own at its centre of mass, which later passes find through
// `Renumbering::rigid_body_main_nodes`.

namespace quarion::sdiD2Q {

/// After the sets, whose converted node sets the nodal rigid bodies take as theirs.
void ConvertRigidBodies(Conversion& conversion);

}  // namespace quarion::sdiD2Q
