#pragma once

#include <optional>
#include <span>
#include <vector>

namespace quarion {

/// Akima's piecewise cubic through (x, y) at each query; the end cubics extrapolate. Nothing unless
/// there are at least three points and both `x` and `queries` increase strictly.
std::optional<std::vector<double>> AkimaInterpolate(std::span<const double> x,
                                                    std::span<const double> y,
                                                    std::span<const double> queries);

}  // namespace quarion
