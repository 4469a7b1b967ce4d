#pragma once

#include "convert/core/messages.hpp"

// Messages about the materials of one card; each takes its keyword, id and title, and some a
// value after them.

namespace quarion::sdiD2Q {

inline constexpr Message kViscoelasticWithoutRelaxation{3, MessageLevel::kError};
inline constexpr Message kSeatbeltLoadingTable{27, MessageLevel::kWarning};
inline constexpr Message kRubberNegativePoissonRatio{28, MessageLevel::kWarning};
inline constexpr Message kFailureFormNotConverted{30, MessageLevel::kWarning};
inline constexpr Message kPlainSpotweld{32, MessageLevel::kWarning};
/// And the exponent.
inline constexpr Message kBarlatExponentNot3{44, MessageLevel::kError};

}  // namespace quarion::sdiD2Q
