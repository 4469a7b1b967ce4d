#include "writer/placement.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "reader/instance/attribute_functions.hpp"

namespace quarion {
namespace {

Vector3 Minus(const Vector3& a, const Vector3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vector3& a, const Vector3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

/// The unit vector along `v`; none for a vector of no length.
std::optional<Vector3> Unit(const Vector3& v) {
  const double length = std::sqrt(Dot(v, v));
  if (length == 0 || !std::isfinite(length)) return std::nullopt;
  return Vector3{v[0] / length, v[1] / length, v[2] / length};
}

Vector3 PointOf(const NOXPreObject& instance, const std::string& x, const std::string& y,
                const std::string& z) {
  return {instance.GetFloatValue(x), instance.GetFloatValue(y), instance.GetFloatValue(z)};
}

void SetPoint(NOXPreObject& instance, const std::string& x, const std::string& y,
              const std::string& z, const Vector3& point) {
  // A value moved is no parameter's any more.
  for (const auto& [name, value] : {std::pair{&x, point[0]}, {&y, point[1]}, {&z, point[2]}}) {
    instance.Add<double>(*name, value);
    instance.ReplaceAttributeParameter({}, *name, -1);
  }
}

bool NamesNode(const NOXPreObject& instance, const std::string& name) {
  const ObjectRef* node = instance.FindValue<ObjectRef>(name);
  return node && node->id() != 0 && node->id() != kUnsetUIntElement;
}

/// The map that leaves `fixed` in place and maps directions by `linear`.
Placement About(const Vector3& fixed, const std::array<Vector3, 3>& linear) {
  Placement placement{linear, {}};
  const Vector3 moved = placement.OfDirection(fixed);
  placement.shift = Minus(fixed, moved);
  return placement;
}

/// The right-handed frame of three points: along the first to the second, then in their plane.
std::optional<std::array<Vector3, 3>> FrameOf(const Vector3& a, const Vector3& b,
                                              const Vector3& c) {
  const std::optional<Vector3> e1 = Unit(Minus(b, a));
  const std::optional<Vector3> e3 = e1 ? Unit(Cross(*e1, Minus(c, a))) : std::nullopt;
  if (!e3) return std::nullopt;
  return std::array<Vector3, 3>{*e1, Cross(*e3, *e1), *e3};
}

std::optional<Placement> Rotation(const NOXPreObject& transform) {
  const Vector3 from = PointOf(transform, "rotation_point1_x", "rotation_point1_y",
                               "rotation_point1_z");
  const std::optional<Vector3> axis = Unit(Minus(
      PointOf(transform, "rotation_point2_x", "rotation_point2_y", "rotation_point2_z"), from));
  if (!axis) return std::nullopt;
  const double degrees = transform.GetFloatValue("rotation_angle");
  const double angle = degrees * std::numbers::pi / 180.0;
  double c = std::cos(angle), s = std::sin(angle);
  // Quarter turns exactly, so that what lay on a grid stays on it.
  if (const double quarters = degrees / 90.0; quarters == std::round(quarters)) {
    constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    const int at = static_cast<int>(std::fmod(std::fmod(quarters, 4.0) + 4.0, 4.0));
    c = kCos[at];
    s = kSin[at];
  }
  const double t = 1 - c;
  const auto [x, y, z] = *axis;
  // Right-handed about the axis from the first point to the second.
  return About(from, {{{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                       {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                       {t * x * z - s * y, t * y * z + s * x, t * z * z + c}}});
}

std::optional<Placement> Mirror(const NOXPreObject& transform) {
  const Vector3 on = PointOf(transform, "reflect_point1_x", "reflect_point1_y", "reflect_point1_z");
  const std::optional<Vector3> normal = Unit(Minus(
      PointOf(transform, "reflect_point2_x", "reflect_point2_y", "reflect_point2_z"), on));
  if (!normal) return std::nullopt;
  std::array<Vector3, 3> linear{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) linear[i][j] = (i == j ? 1.0 : 0.0) - 2 * (*normal)[i] * (*normal)[j];
  }
  return About(on, linear);
}

std::optional<Placement> Position(const NOXPreObject& transform) {
  Vector3 points[6];
  for (int k = 0; k < 6; ++k) {
    const std::string n = std::to_string(k + 1);
    points[k] = PointOf(transform, "X_Point_" + n, "Y_Point_" + n, "Z_Point_" + n);
  }
  const auto start = FrameOf(points[0], points[1], points[2]);
  const auto target = FrameOf(points[3], points[4], points[5]);
  if (!start || !target) return std::nullopt;
  // The start frame's axes go onto the target frame's: the sum of target (x) start over the axes.
  Placement placement;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      placement.linear[i][j] = 0;
      for (int axis = 0; axis < 3; ++axis)
        placement.linear[i][j] += (*target)[axis][i] * (*start)[axis][j];
    }
  }
  placement.shift = Minus(points[3], placement.OfDirection(points[0]));
  return placement;
}

/// Whether the map carries each of the model's axes onto one of them: a box along the axes stays
/// along them. Entries below a billionth of their row's largest are rounding, as of a quarter
/// turn that three points give.
bool KeepsAxes(const Placement& placement) {
  for (const Vector3& row : placement.linear) {
    const double largest = std::max({std::abs(row[0]), std::abs(row[1]), std::abs(row[2])});
    int along = 0;
    for (const double entry : row) along += std::abs(entry) > 1e-9 * largest ? 1 : 0;
    if (along != 1) return false;
  }
  return true;
}

/// Whether the two axes of a skew or frame and the third square to both stay square under the
/// map, within rounding.
bool KeepsSquare(const Placement& placement, const Vector3& y, const Vector3& z) {
  const std::optional<Vector3> axes[] = {Unit(placement.OfDirection(Cross(y, z))),
                                         Unit(placement.OfDirection(y)),
                                         Unit(placement.OfDirection(z))};
  for (const std::optional<Vector3>& axis : axes) {
    if (!axis) return false;
  }
  constexpr double kSquare = 1e-9;
  return std::abs(Dot(*axes[0], *axes[1])) <= kSquare &&
         std::abs(Dot(*axes[1], *axes[2])) <= kSquare &&
         std::abs(Dot(*axes[2], *axes[0])) <= kSquare;
}

/// Whether the map keeps lengths, as a rigid motion or a mirror does: a wall's diameter and the
/// distance within which it takes nodes stay as they are.
bool KeepsLengths(const Placement& placement) {
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = 0; j < 3; ++j) {
      double product = 0;
      for (const Vector3& row : placement.linear) product += row[i] * row[j];
      if (std::abs(product - (i == j ? 1 : 0)) > 1e-9) return false;
    }
  }
  return true;
}

std::optional<Placement> MapOf(const NOXPreObject& transform, const std::string& keyword);

}  // namespace

Vector3 Placement::OfDirection(const Vector3& direction) const {
  return {Dot(linear[0], direction), Dot(linear[1], direction), Dot(linear[2], direction)};
}

Vector3 Placement::OfPoint(const Vector3& point) const {
  const Vector3 moved = OfDirection(point);
  return {moved[0] + shift[0], moved[1] + shift[1], moved[2] + shift[2]};
}

Placement Placement::After(const Placement& first) const {
  Placement both;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      both.linear[i][j] = 0;
      for (int k = 0; k < 3; ++k) both.linear[i][j] += linear[i][k] * first.linear[k][j];
    }
  }
  both.shift = OfPoint(first.shift);
  return both;
}

bool Placement::Mirrors() const { return Dot(linear[0], Cross(linear[1], linear[2])) < 0; }

std::optional<Placement> PlacementOf(const NOXPreObject& transform, std::string& why) {
  const std::string& keyword = transform.GetInputFullType();
  const std::string name = keyword + " " + std::to_string(transform.GetId());
  for (const char* node : {"node1", "node2", "node3", "node4", "node5", "node6"}) {
    if (NamesNode(transform, node)) {
      why = name + " is given by nodes, whose places the write does not follow";
      return std::nullopt;
    }
  }
  std::optional<Placement> placement = MapOf(transform, keyword);
  if (!placement) why = name + " gives no direction, or scales by 0";
  return placement;
}

namespace {

std::optional<Placement> MapOf(const NOXPreObject& transform, const std::string& keyword) {
  if (keyword.starts_with("/TRANSFORM/TRA")) {
    Placement placement;
    placement.shift = PointOf(transform, "translation_x", "translation_y", "translation_z");
    return placement;
  }
  if (keyword.starts_with("/TRANSFORM/ROT")) return Rotation(transform);
  if (keyword.starts_with("/TRANSFORM/SCA")) {
    const Vector3 factors =
        PointOf(transform, "scalefactor_x", "scalefactor_y", "scalefactor_z");
    if (factors[0] == 0 || factors[1] == 0 || factors[2] == 0) return std::nullopt;
    Placement placement;
    for (int i = 0; i < 3; ++i) placement.linear[i][i] = factors[i];
    return placement;
  }
  if (keyword.starts_with("/TRANSFORM/SYM")) return Mirror(transform);
  if (keyword.starts_with("/TRANSFORM/POSITION")) return Position(transform);
  return std::nullopt;
}

}  // namespace

bool MovePlaced(NOXPreObject& placed, const Placement& placement, std::string& why) {
  const std::string& keyword = placed.GetInputFullType();
  if (keyword.starts_with("/SKEW/FIX") || keyword.starts_with("/FRAME/FIX")) {
    // The solver moves its y and z axes and completes the x axis by their cross product, which a
    // mirror leaves right-handed: a skew that the sub-model holds for a mirror gives its axes so.
    const Vector3 y = placement.OfDirection(PointOf(placed, "X1", "Y1", "Z1"));
    const Vector3 z = placement.OfDirection(PointOf(placed, "X2", "Y2", "Z2"));
    // Axes that no longer stand square make no frame; which of them to keep, the deck does not
    // say.
    if (!KeepsSquare(placement, PointOf(placed, "X1", "Y1", "Z1"),
                     PointOf(placed, "X2", "Y2", "Z2"))) {
      why = "the transformations stretch it unevenly across its axes, which would leave them no "
            "longer square";
      return false;
    }
    SetPoint(placed, "Ox", "Oy", "Oz", placement.OfPoint(PointOf(placed, "Ox", "Oy", "Oz")));
    SetPoint(placed, "X1", "Y1", "Z1", y);
    SetPoint(placed, "X2", "Y2", "Z2", z);
    return true;
  }
  if (keyword.starts_with("/RWALL/")) {
    if (!KeepsLengths(placement)) {
      why = "the transformations scale it, which its diameter and distances do not follow";
      return false;
    }
    // Its points, where it has them: a wall on a main node stands at the node.
    for (const std::string at : {"", "1", "2"}) {
      if (!placed.FindValue<double>("XM" + at)) continue;
      SetPoint(placed, "XM" + at, "YM" + at, "ZM" + at,
               placement.OfPoint(PointOf(placed, "XM" + at, "YM" + at, "ZM" + at)));
    }
    if (placed.FindValue<double>("VX0")) {
      SetPoint(placed, "VX0", "VY0", "VZ0",
               placement.OfDirection(PointOf(placed, "VX0", "VY0", "VZ0")));
    }
    return true;
  }
  if (keyword.starts_with("/SECT/PARAL") || keyword.starts_with("/SECT/CIRCLE")) {
    // Its radius does not scale with its points. A mirror moves its points and a circle's normal
    // as it moves a skew's axes: a cut that the sub-model holds for a mirror gives its side so.
    if (!KeepsLengths(placement)) {
      why = "the transformations scale it, which its radius does not follow";
      return false;
    }
    for (const std::string at : {"", "1", "2"}) {
      if (at != "" && !keyword.starts_with("/SECT/PARAL")) continue;
      SetPoint(placed, "XM" + at, "YM" + at, "ZM" + at,
               placement.OfPoint(PointOf(placed, "XM" + at, "YM" + at, "ZM" + at)));
    }
    if (keyword.starts_with("/SECT/CIRCLE")) {
      SetPoint(placed, "Dir_X", "Dir_Y", "Dir_Z",
               placement.OfDirection(PointOf(placed, "Dir_X", "Dir_Y", "Dir_Z")));
    }
    return true;
  }
  if (!keyword.starts_with("/BOX/RECTA")) {
    why = "the write moves no " + keyword;
    return false;
  }
  // A box stands along the model's axes: one turned off them is no box of two corners.
  if (!KeepsAxes(placement)) {
    why = "the transformations turn it off the model's axes, which a box given by two corners "
          "cannot follow";
    return false;
  }
  for (const std::string corner : {"1", "2"}) {
    if (NamesNode(placed, "box_corner_node" + corner)) continue;
    const std::string stem = "box_corner" + corner + "_";
    SetPoint(placed, stem + "x", stem + "y", stem + "z",
             placement.OfPoint(PointOf(placed, stem + "x", stem + "y", stem + "z")));
  }
  return true;
}

}  // namespace quarion
