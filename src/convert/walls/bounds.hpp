#pragma once

#include "convert/core/geometry.hpp"

// The lengths of the LS-DYNA walls, where 0 leaves a wall unbounded that way, and the fields of
// their points.

namespace quarion::sdiD2Q {

inline constexpr double kUnbounded = 1e20;

/// The points of a wall's card: the tail and head of its normal, and the head of its edge l.
inline constexpr PointFields kTail{"XT", "YT", "ZT"};
inline constexpr PointFields kNormalHead{"XH", "YH", "ZH"};
inline constexpr PointFields kEdgeHead{"XHEV", "YHEV", "ZHEV"};

inline double LengthOrUnbounded(double length) { return length == 0 ? kUnbounded : length; }

}  // namespace quarion::sdiD2Q
