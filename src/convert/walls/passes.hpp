#pragma once

#include <string>
#include <vector>

#include "convert/core/conversion.hpp"

// Rigid walls. They refer to node sets by the ids that the set pass gave them, and to curves and
// boxes by the LS-DYNA ids that those kept.

namespace quarion::sdiD2Q {

/// Planar walls, then geometric walls, then the time history of their forces when one is asked.
void ConvertRigidWalls(Conversion& conversion);

/// The block keyword of the wall that a planar or a geometric wall keyword becomes; empty for a
/// keyword that the pass does not convert, such as a wall that stops nodes from within.
std::string_view PlanarWallKeyword(std::string_view keyword);
std::string_view GeometricWallKeyword(std::string_view keyword);

/// A wall of an *INCLUDE_TRANSFORM whose transformation moves what it holds is written in the
/// include's sub-model at the points that its card gives, in the include's units, which the solver
/// is taken to move with the sub-model, as LS-DYNA moves the wall with the include; the written
/// deck, which holds no sub-model, moves them itself. Where the solver would not, the wall would
/// stand apart from the nodes that it stops: told at the card, after the walls are made, those of
/// one keyword together at the deck's first.
class WallsOfMovingIncludes {
 public:
  void Note(Conversion& conversion, const Source& card, const Target& wall);
  void Tell(Conversion& conversion) const;

 private:
  struct Placed {
    Source card;
    Source include;
    std::string wall;
  };
  std::vector<Placed> placed_;
};

// The workers, in the order of the pass.
void ConvertPlanarWalls(Conversion& conversion, WallsOfMovingIncludes& moving);
void ConvertGeometricWalls(Conversion& conversion, WallsOfMovingIncludes& moving);
void ConvertWallForceOutput(Conversion& conversion);

/// Whether the deck has the node set and the box pass the box that the card names, if it names
/// them; if not, the wall is told as not converted, and is not to be made. A missing set of nodes
/// to leave out is told, and the wall made without it.
bool HasWhatItNames(Conversion& conversion, const Source& card);
/// The group of the nodes that a wall whose card names a box stops: those of `node_set` that lie in
/// the box, or every node in it when the wall names no set. Null when the box pass did not make the
/// box.
Target GroupInBox(Conversion& conversion, const Source& card, uint32_t node_set);
/// The solver's walls stand from start to end: a later birth or an earlier death is told.
void TellLifetime(Conversion& conversion, const Source& card);

}  // namespace quarion::sdiD2Q
