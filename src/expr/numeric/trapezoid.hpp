#pragma once

#include <span>
#include <vector>

// The region between the segment (x0, y0)-(x1, y1) and the x axis.

namespace quarion {

/// First moments of regions, each weighted by its unsigned area.
struct AreaMoments {
  double about_y_axis = 0;  ///< The sum of area times the centroid's x.
  double about_x_axis = 0;  ///< The sum of area times the centroid's y.
};

/// The area, with a part below the axis counted positive.
double AbsTrapezoidArea(double x0, double y0, double x1, double y1);

/// The area, with a part below the axis counted negative. Adds the region to `moments`.
double TrapezoidAreaAndMoments(double x0, double y0, double x1, double y1, AreaMoments& moments);

/// The signed area of a curve from its first point up to each point.
std::vector<double> RunningIntegral(std::span<const double> x, std::span<const double> y);

}  // namespace quarion
