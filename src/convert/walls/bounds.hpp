#pragma once

// The lengths of the LS-DYNA walls, where 0 leaves a wall unbounded that way.

namespace quarion::sdiD2Q {

inline constexpr double kUnbounded = 1e20;

inline double LengthOrUnbounded(double length) { return length == 0 ? kUnbounded : length; }

}  // namespace quarion::sdiD2Q
