#pragma once

#include "convert/core/messages.hpp"

// Each takes the keyword, the id and the title of the card; a missing set or system also its id.

namespace quarion::sdiD2Q {

inline constexpr Message kRigidVelocityAsPlain{2, MessageLevel::kWarning};
inline constexpr Message kNegativeCurveId{33, MessageLevel::kError};
/// A keyword, a node id, a field and its code. The node is left free, which changes the model.
inline constexpr Message kNodeConstraintUnknown{48, MessageLevel::kError, true};
/// An entity's name and its field of 0 that makes its load none, as LS-DYNA reads it: nothing is
/// made of it, which is the model that the deck gives.
inline constexpr Message kLoadOfNothing{170, MessageLevel::kInformation};

}  // namespace quarion::sdiD2Q
