#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/geometry.hpp"

namespace quarion::sdiD2Q {

/// Where the solver places a node of the LS-DYNA deck, in the frame of the file `within` (an
/// include id; 0 for the main deck): the FCTLEN and the TRANID of each *INCLUDE_TRANSFORM around
/// the node and not around `within` scale and move it, as the sub-model and the transformations
/// that the conversion makes of them do, and those around `within` alone move it back, as they
/// move what the conversion makes there. What the conversion computes from nodes reads them here,
/// with the include of the entity that it makes. A *NODE_TRANSFORM whose set holds the node moves
/// it first, in the frame of the file of its card, as the solver moves the nodes of its group. A
/// row that moves nodes otherwise than by TRANSL, TRANSL2ND, SCALE, ROTATE or ROTATE3NA is left to
/// the solver, and told (200290) the first time that it is met.
Triple PlacedPosition(Conversion& conversion, const Source& node, uint32_t within);
/// Whether the deck has an *INCLUDE_TRANSFORM or a *NODE_TRANSFORM that `PlacedPosition` follows:
/// without one, every node stands where its file gives it.
bool MayMoveNodes(Conversion& conversion);
/// A point that the file `from` gives (an include id; 0 for the main deck), placed so in the frame
/// of `within`.
Triple PlacedPoint(Conversion& conversion, const Triple& point, uint32_t from, uint32_t within);
/// A direction that the file `from` gives, turned so into the frame of `within`: the ROTATE rows
/// turn it, the MIRROR rows and the factors of SCALE below 0 mirror it; FCTLEN, TRANSL and the
/// sizes of the factors leave it as it is.
Triple PlacedDirection(Conversion& conversion, const Triple& direction, uint32_t from,
                       uint32_t within);
/// A frame that the file `from` holds (see `HeldByFile`), its origin placed and its axes turned
/// into `within`, which then holds it.
Frame PlacedFrame(Conversion& conversion, const Frame& frame, uint32_t from, uint32_t within);
/// Whether the transformations that place the file `include` (0: the main deck) in the model
/// mirror it, by MIRROR rows or by factors of SCALE below 0 on an odd count of axes.
bool MirrorsFile(Conversion& conversion, uint32_t include);
/// The axis of a local system that its keyword's rule completes by the cross product of the two
/// that its data give (x along N1 to N2 and y in the plane of N3 leave z, for one).
enum class CompletedAxis { kX, kY, kZ };
/// A right-handed frame that a card of the file `include` gives by its keyword's rule, as that
/// file holds it. LS-DYNA builds a system from its data where the transformations place them:
/// where they mirror the file, the axes that the data give follow the mirror, and the completing
/// one is their cross product, so that the frame stays right-handed. Moved back into the file,
/// that frame keeps the axes of the data and has the completing one reversed. A file holds every
/// frame so: what the conversion computes from its axes in the file, and the y and z axes of a
/// skew that it writes there, come out as LS-DYNA has them when the solver moves them, and a
/// skew's x axis, which the solver completes, is the cross product of the other two reversed.
Frame HeldByFile(Conversion& conversion, Frame frame, uint32_t include, CompletedAxis completed);
/// The same for a node of the deck by its id, else as `GivenNodePosition`.
std::optional<Triple> PlacedNodePosition(Conversion& conversion, uint32_t id, uint32_t within);

/// The innermost *INCLUDE_TRANSFORM around the file `include` (0 for the main deck) whose TRANID
/// moves what it holds; invalid where there is none.
Source MovingIncludeAround(Conversion& conversion, uint32_t include);

/// The move of a TRANSL2ND row (`row`) of `transformation` that `user`, an *INCLUDE_TRANSFORM or a
/// *NODE_TRANSFORM, applies: A3 along the line from the node of A1 to that of A2, each where
/// LS-DYNA has it as the row moves the nodes of `user`, in the frame of the file of `user`'s card
/// and before `user` moves it: an include's row takes them before any node transform, which
/// LS-DYNA applies at the end of the input, a node transform's after those before it. A node that
/// the deck lacks stands at the origin; two at one place give no move.
Triple TranslationBetweenNodes(Conversion& conversion, const Source& transformation, size_t row,
                               const Source& user);
/// The nodes of A1 to A`count` of that row, each where LS-DYNA has it as the row moves the nodes
/// of `user`, as `TranslationBetweenNodes` takes them.
std::vector<Triple> PlacedNodesOfRow(Conversion& conversion, const Source& transformation,
                                     size_t row, const Source& user, int count);

/// The mean position of those of the set's nodes that the LS-DYNA deck or the block deck gives,
/// each placed as `PlacedPosition` places it in `within`; the origin when there are none.
Triple GetSetCentroid(Conversion& conversion, const Target& set, uint32_t within);
Triple GetPartCentroid(Conversion& conversion, const Source& part, uint32_t within);

/// 0 to 3, by the part's first element; nothing for a part without elements.
std::optional<int> GetPartElementDimension(const Source& part);

/// The material that a cluster of hexahedral welds of these solids takes its failure forces and
/// moments from: that of the first solid whose material gives them (a spot weld's), whichever
/// solids come before it, else that of the first solid of the deck; invalid when none is there.
Source ClusterFailureMaterial(Conversion& conversion, const IdList& solids);

/// Where the integration points of a shell property lie across a thickness of 1: at the middle of
/// the plies for a layered one, else evenly. Empty for more points than there are plies, or
/// than 10.
std::vector<double> GetThicknessPositions(std::string_view property_keyword, int count,
                                          uint32_t reference, std::span<const double> plies = {});

/// Where those positions count the inner surface from: the shell spans from there to 1 further.
double GetThicknessStart(std::string_view property_keyword, uint32_t reference);

}  // namespace quarion::sdiD2Q
