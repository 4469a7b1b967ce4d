#pragma once

#include <span>
#include <vector>

namespace quarion {

/// What a window does where it would reach past the curve.
enum class CurveEnds {
  kClipped,
  kNarrowed,   ///< It takes the width that fitted at the point before.
  kReflected,  ///< The curve goes on, mirrored through its end point.
};

/// The exact mean of a curve of straight segments over a window centred on each point, repeated
/// `passes` times. `x` ascends and has at least two points, as many as `y`.
std::vector<double> MovingMean(std::span<const double> x, std::span<const double> y, double width,
                               CurveEnds ends, std::size_t passes);

}  // namespace quarion
