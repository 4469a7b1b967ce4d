/*
 * Computes areas and first moments between straight segments and the x axis, and the running
 * integral of a whole curve. A segment that stays on one side of the axis is treated as a
 * trapezoid, one that crosses it as two triangles that meet at the crossing.
 */
#include "expr/numeric/trapezoid.hpp"

#include <cmath>

namespace quarion {
namespace {

struct Piece {
  double area;
  double centroid_x;
  double centroid_y;
};

void AddMoments(const Piece& a, const Piece& b, AreaMoments& moments) {
  moments.about_y_axis += a.area * a.centroid_x + b.area * b.centroid_x;
  moments.about_x_axis += a.area * a.centroid_y + b.area * b.centroid_y;
}

}  // namespace

double AbsTrapezoidArea(double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0;
  if (y0 * y1 >= 0) return std::abs(y0 + y1) * dx / 2;
  // With dx = 4, y0 = -1 and y1 = 3 the triangles have areas 0.5 and 4.5, and the formula gives (1
  // + 9) * 4 / 8 = 5.
  return (y0 * y0 + y1 * y1) * dx / (2 * std::abs(y1 - y0));
}

double TrapezoidAreaAndMoments(double x0, double y0, double x1, double y1, AreaMoments& moments) {
  const double dx = x1 - x0;
  const bool above = y0 >= 0 && y1 >= 0;

  if (above || (y0 <= 0 && y1 <= 0)) {
    const bool widens = std::abs(y1) > std::abs(y0);
    // The trapezoid is a rectangle as high as the end nearer the axis, plus a triangle whose
    // centroid lies a third of the way from its tall side.
    const double near = widens ? y0 : y1;
    const double far = widens ? y1 : y0;
    const Piece rectangle{dx * std::abs(near), (x0 + x1) / 2, near / 2};
    const Piece triangle{dx * std::abs(y1 - y0) / 2, (widens ? x0 + 2 * x1 : 2 * x0 + x1) / 3,
                         (2 * near + far) / 3};
    AddMoments(rectangle, triangle, moments);
    const double area = rectangle.area + triangle.area;
    return above ? area : -area;
  }

  // The ordinates have opposite signs here, so the divisor is not zero.
  const double rise = std::abs(y0) + std::abs(y1);
  const double crossing = x0 + dx * std::abs(y0) / rise;
  const Piece first{dx * (y0 * y0) / (2 * rise), (2 * x0 + crossing) / 3, y0 / 3};
  const Piece second{dx * (y1 * y1) / (2 * rise), (crossing + 2 * x1) / 3, y1 / 3};
  AddMoments(first, second, moments);
  return y1 >= 0 ? second.area - first.area : first.area - second.area;
}

std::vector<double> RunningIntegral(std::span<const double> x, std::span<const double> y) {
  // The first area stays 0, and an empty curve gives an empty result.
  std::vector<double> areas(x.size());
  for (std::size_t i = 1; i < x.size(); ++i) {
    areas[i] = areas[i - 1] + (y[i] + y[i - 1]) * (x[i] - x[i - 1]) * 0.5;
  }
  return areas;
}

}  // namespace quarion
