#pragma once

#include <cmath>

#include "convert/core/conversion.hpp"

namespace quarion::sdi {

constexpr Triple operator+(const Triple& a, const Triple& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Triple operator-(const Triple& a, const Triple& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Triple operator*(double s, const Triple& a) { return {s * a.x, s * a.y, s * a.z}; }
constexpr Triple operator/(const Triple& a, double s) { return {a.x / s, a.y / s, a.z / s}; }

}  // namespace quarion::sdi

namespace quarion::sdiD2Q {

constexpr double DotProduct(const Triple& a, const Triple& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Triple CrossProduct(const Triple& a, const Triple& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double VectorLength(const Triple& a) { return std::sqrt(DotProduct(a, a)); }
/// A vector no longer than 1e-10 stays as it is.
inline Triple NormalizeVector(const Triple& a) {
  return DotProduct(a, a) > 1e-20 ? a / VectorLength(a) : a;
}

/// The unit vector along the part of `vector` perpendicular to the unit `normal`; zero where
/// `vector` lies along the normal.
inline Triple PerpendicularPart(const Triple& vector, const Triple& normal) {
  return NormalizeVector(vector - DotProduct(vector, normal) * normal);
}

/// The names of the three fields of a point on a card, as a message gives them ("XT, YT, ZT").
struct PointFields {
  const char* x;
  const char* y;
  const char* z;
};

/// The edge l of a finite plane: from `tail`, the card's point at `tail_fields`, to the head that
/// its fields `head_fields` give, as a unit vector normal to the plane's normal, which the point at
/// `normal_fields` gives. LS-DYNA takes the plane normal to that vector; an edge that leaves the
/// plane keeps its part in it, and is told (200240) with the angle, naming the plane as `plane`.
Triple EdgeInPlane(Conversion& conversion, const Source& card, const Triple& tail,
                   const Triple& normal_head, PointFields tail_fields, PointFields normal_fields,
                   PointFields head_fields, std::string_view plane);

/// A right-handed local system.
struct Frame {
  /// With x along `along`, and `in_plane` in its x-y plane.
  static Frame FromVectors(const Triple& origin, const Triple& along, const Triple& in_plane);
  static Frame FromPoints(const Triple& origin, const Triple& on_x, const Triple& in_plane) {
    return FromVectors(origin, on_x - origin, in_plane - origin);
  }

  Triple ToGlobalVector(const Triple& local) const {
    return local.x * x + local.y * y + local.z * z;
  }

  Triple origin, x, y, z;
};

/// The skew of exactly that keyword ("/SKEW/FIX", "/SKEW/MOV") and id; invalid when there is none,
/// or when the id is that of a skew of the other kind: fixed and moving skews share their ids, and
/// a look-up by either finds whichever has the id.
Target FindSkew(Conversion& conversion, std::string_view keyword, uint32_t id);

/// Fills a /SKEW/FIX, which holds the origin and the y and z axes.
const Target& SetFixedFrame(const Target& skew, const Frame& frame, std::string_view title);
/// Fills a /SKEW/MOV.
const Target& SetMovingFrame(const Target& skew, uint32_t origin_node, uint32_t axis_node,
                             uint32_t plane_node, std::string_view title);

}  // namespace quarion::sdiD2Q
