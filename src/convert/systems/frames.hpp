#pragma once

#include <optional>
#include <string>

#include "convert/core/geometry.hpp"

namespace quarion::sdiD2Q {

/// Of a *DEFINE_COORDINATE_NODES at the nodes' first positions: the first two nodes lie along the
/// axis that DIR names, the third in the plane of that axis and the next. A node may be one of the
/// block deck. A missing node counts as the origin.
Frame FrameOfNodes(Conversion& conversion, const Source& system);
/// The axis along N1 to N2 that DIR of a *DEFINE_COORDINATE_NODES names, "X", "Y" or "Z", in either
/// case and X where blank; DIR as written, upper-cased, where it names none.
std::string AxisOfNodes(const Source& system);
/// Where the node that the field of `system` names stands: a node of the deck or of the block
/// deck; the origin where there is none.
Triple NodePosition(Conversion& conversion, const Source& system, const char* field);
/// Of any *DEFINE_COORDINATE_...: by its nodes, by its two vectors or by its three points, which
/// may be given in another system. A missing system is the zero frame.
Frame FrameOfSystem(Conversion& conversion, const Source& system);
/// Of a skew of the block model: a /SKEW/FIX by the origin and the axes it holds, a /SKEW/MOV by
/// its nodes' first positions and the axis that DIR names, as a system of nodes is.
Frame FrameOfSkew(Conversion& conversion, const Target& skew);
/// Of the system that the field (CID, CIDA) of `card` names: a system of the deck, or else a skew
/// of the block deck (never one that the conversion made for another card); nothing where the
/// field is blank or names neither.
std::optional<Frame> FrameOfNamedSystem(Conversion& conversion, const Source& card,
                                        const char* field);

}  // namespace quarion::sdiD2Q
