#pragma once

#include <string>

namespace quarion::test {

/// An LS-DYNA deck of `units` small units, each a shell with a part, material, section and curve of
/// its own, a node set, a nodal rigid body, a support, an initial velocity and a point load: the
/// deck that shows how reading and converting grow with the number of keyword blocks.
std::string DeckOfUnits(int units);

}  // namespace quarion::test
