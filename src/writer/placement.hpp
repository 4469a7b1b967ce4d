#pragma once

#include <array>
#include <optional>
#include <string>

#include "reader/instance/pre_object.hpp"

// Where a transformation of a sub-model puts what the sub-model places by coordinates: its fixed
// skews and frames, its boxes, its rigid walls and its cross sections' cuts. The written deck holds no sub-model and moves a
// group of the sub-model's nodes in its place, so the write moves these itself, as the
// transformation would.

namespace quarion {

using Vector3 = std::array<double, 3>;

/// An affine map of space: a point x goes to `linear` x + `shift`.
struct Placement {
  std::array<Vector3, 3> linear{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Vector3 shift{};

  Vector3 OfPoint(const Vector3& point) const;
  Vector3 OfDirection(const Vector3& direction) const;
  /// This map after `first`.
  Placement After(const Placement& first) const;
  /// Whether it turns a right-handed frame into a left-handed one.
  bool Mirrors() const;
};

/// The map of a /TRANSFORM instance given by coordinates: a translation, a rotation about an axis
/// by an angle in degrees, a scale about the origin, a mirror in a plane through a point normal to
/// the line to another, or the rigid motion of three points onto three others. None where it is
/// given by nodes, whose places the write does not follow, where its axis, normal or points make no
/// direction, where it scales by 0, or for a kind of no such map; `why` then says which.
std::optional<Placement> PlacementOf(const NOXPreObject& transform, std::string& why);

/// Moves the coordinates of a /SKEW/FIX, a /FRAME/FIX, a /BOX/RECTA, a /RWALL, a /SECT/PARAL or a
/// /SECT/CIRCLE by `placement`: a skew's or frame's origin as a point and its axes as directions,
/// a box's corners that no node gives as points, a wall's points as points and its initial
/// velocity as a direction, a cut's corner, edges' ends and centre as points and a circle's normal
/// as a direction; a skew's or frame's x axis is the cross product of the moved y and z axes, as
/// the solver completes it, also where a mirror moves them. False, with the instance untouched and
/// `why` saying why, for a map that leaves a skew's or frame's axes no longer square, one that
/// turns a box off the model's axes, one that scales a wall or a cut, or another keyword.
bool MovePlaced(NOXPreObject& placed, const Placement& placement, std::string& why);

}  // namespace quarion
