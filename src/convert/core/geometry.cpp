/*
 * Turns points and vectors of a deck's cards into orthonormal frames and writes these to skews,
 * either as fixed axes or as three nodes. An edge from EdgeInPlane may serve as a direction for
 * Frame::FromVectors, which scales its inputs itself.
 */
#include "convert/core/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "convert/core/entity_name.hpp"

namespace quarion::sdiD2Q {

namespace {

std::string Named(PointFields point) {
  return std::string(point.x) + ", " + point.y + ", " + point.z;
}

}  // namespace

// `tail_fields` and `normal_fields` serve only the message. The result is not of unit length,
// except in the degenerate case.
Triple EdgeInPlane(Conversion& conversion, const Source& card, const Triple& tail,
                   const Triple& normal_head, PointFields tail_fields, PointFields normal_fields,
                   PointFields head_fields, std::string_view plane) {
  const Triple normal = NormalizeVector(normal_head - tail);
  const Triple edge = card.Vector(head_fields.x, head_fields.y, head_fields.z) - tail;
  const Triple in_plane = PerpendicularPart(edge, normal);
  const double length = VectorLength(edge);
  // Must precede the division by `length`; without an edge or a normal there is no tilt to tell.
  if (length == 0 || VectorLength(normal) == 0) return NormalizeVector(edge);
  // Past the rounding of a deck's six or eight digits the plane would tilt towards the edge.
  const double sine = DotProduct(edge, normal) / length;
  if (std::abs(sine) > 1e-6) {
    // Rounding can lift the sine just above 1, where `asin` gives NaN.
    const double degrees = std::asin(std::min(1.0, std::abs(sine))) * 180 / std::numbers::pi;
    // At the card of the tail, which the points' joined names no longer point at.
    conversion.ReportAboutAt(conversion.FieldLine(card, tail_fields.x), kEdgeOutOfPlane, card,
                             Named(tail_fields), Named(head_fields), Named(tail_fields),
                             Named(normal_fields), degrees, std::string(plane));
  }
  return in_plane;
}

// `in_plane` need not be perpendicular to `along`, but must not be parallel, or the cross product
// vanishes. Along (2,0,0) with in-plane (1,1,0) gives z (0,0,1) and y (0,1,0).
Frame Frame::FromVectors(const Triple& origin, const Triple& along, const Triple& in_plane) {
  const Triple x = NormalizeVector(along);
  const Triple z = NormalizeVector(CrossProduct(x, NormalizeVector(in_plane)));
  return {origin, x, CrossProduct(z, x), z};
}

const Target& SetFixedFrame(const Target& skew, const Frame& frame, std::string_view title) {
  // Only y and z are written; x follows as y × z.
  return skew.SetVector("Ox", "Oy", "Oz", frame.origin)
      .SetVector("X1", "Y1", "Z1", frame.y)
      .SetVector("X2", "Y2", "Z2", frame.z)
      .Set("titlestr", title);
}

// An id found under another keyword gives an empty target, as if nothing was found.
Target FindSkew(Conversion& conversion, std::string_view keyword, uint32_t id) {
  Target skew = conversion.FindTarget(keyword, id);
  return skew && skew.keyword() == keyword ? skew : Target();
}

const Target& SetMovingFrame(const Target& skew, uint32_t origin_node, uint32_t axis_node,
                             uint32_t plane_node, std::string_view title) {
  return skew.Set("titlestr", title)
      .Refer("N1", "/NODE", origin_node)
      .Refer("N2", "/NODE", axis_node)
      .Refer("N3", "/NODE", plane_node);
}

}  // namespace quarion::sdiD2Q
