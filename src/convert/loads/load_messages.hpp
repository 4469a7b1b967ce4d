#pragma once

#include "convert/core/messages.hpp"

// Each takes the keyword, the id and the title of the card.

namespace quarion::sdiD2Q {

inline constexpr Message kRigidVelocityAsPlain{2, MessageLevel::kWarning};
inline constexpr Message kNegativeCurveId{33, MessageLevel::kError};
inline constexpr Message kLoadedPartNotRigid{34, MessageLevel::kError};
inline constexpr Message kNoNodeSet{37, MessageLevel::kWarning};
/// A keyword, a node id, a field and its code.
inline constexpr Message kNodeConstraintUnknown{45, MessageLevel::kWarning};

}  // namespace quarion::sdiD2Q
