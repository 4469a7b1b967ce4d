/*
 * Reworks curves point by point, either mirroring them through the origin or turning relative
 * volume into volumetric strain. The first path shifts and repairs the positive half before
 * mirroring it, since the mirror leaves out the first point as the shared centre.
 */
#include "convert/materials/curve_tools.hpp"

#include <algorithm>
#include <cmath>

namespace quarion::sdiD2Q {
namespace {

/// How far a point is moved past its predecessor so that the abscissae keep rising.
constexpr double kStep = 0.01;

}  // namespace

Curve MadeSymmetric(Curve curve, double stiffness) {
  std::vector<Point>& points = curve.points;
  if (points.empty()) return curve;
  if (points.front().x < 0) {
    // Five points from -2 to 2 have their middle at index 2, so the curve restarts at 0.
    const size_t middle = points.size() / 2;
    if (!(points[middle].x >= 0)) return curve;
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(middle));
  }
  for (size_t i = 0; i < points.size(); ++i) {
    points[i].x += points[i].y / stiffness;
    // The predecessor is already shifted here, so one correction can carry on to later points.
    if (i > 0 && points[i - 1].x > points[i].x) points[i].x = points[i - 1].x + kStep;
  }
  if (points.front().x > 0 && points.front().y == 0) points.front().x = 0;
  if (points.front().y > 0) points.insert(points.begin(), Point{0, 0});
  if (points.size() >= 2 && points[points.size() - 2].y > points.back().y) {
    points.push_back({points.back().x + kStep, points.back().y});
  }
  return MirroredAfterFirst(curve);
}

bool IsFinite(const Curve& curve) {
  return std::ranges::all_of(curve.points, [](const Point& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
  });
}

Curve MirroredAfterFirst(const Curve& curve) {
  Curve mirrored;
  if (curve.points.empty()) return mirrored;
  // Built from the back, so that nothing is put in front of what is already there.
  mirrored.points.reserve(2 * curve.points.size() - 1);
  for (auto point = curve.points.rbegin(); point + 1 != curve.points.rend(); ++point)
    mirrored.points.push_back({-point->x, -point->y});
  mirrored.points.insert(mirrored.points.end(), curve.points.begin(), curve.points.end());
  return mirrored;
}

void RewriteRelativeVolumeCurves(std::span<const uint32_t> ids,
                                 std::map<uint32_t, CurveDraft>& drafts) {
  for (const uint32_t id : ids) {
    if (id == 0) continue;
    CurveDraft& draft = drafts[id];
    std::vector<Point>& points = draft.curve.points;
    // The flag keeps an id listed twice from being turned back, as 1 - (1 - V) is V again.
    if (draft.is_rewritten || points.empty() || !(points.front().x > 0)) continue;
    draft.is_rewritten = true;
    for (Point& point : points) point.x = 1 - point.x;
    // Subtracting reverses the order: volumes 0.4, 0.7, 1 become 0.6, 0.3, 0.
    std::ranges::stable_sort(points, {}, &Point::x);
  }
}

}  // namespace quarion::sdiD2Q
