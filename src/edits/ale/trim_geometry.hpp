#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "edits/ale/grading.hpp"
#include "edits/model_edit.hpp"

// The shapes that cut a structured ALE mesh down to its fluid region. Each test answers whether a
// point lies outside (beyond) its shape; arbitrary surfaces answer with a signed distance, positive
// on the side that their triangles' normals face.

namespace quarion::edits::ale {

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator*(Vector3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Coordinate(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
/// The vector itself when its length is 0.
Vector3 Normalized(Vector3 v);

bool IsOutsidePlane(Vector3 p, Vector3 point, Vector3 normal);
bool IsOutsideSphere(Vector3 p, Vector3 centre, double squared_radius);
/// A cone frustum from `a` (radius `r1`) to `b` (radius `r2`); both ends coinciding make a sphere.
bool IsOutsideCylinder(Vector3 p, Vector3 a, Vector3 b, double r1, double r2);
/// The box spanned by two corners in the frame of three axes, which need not be unit vectors; a
/// zero axis puts every point outside.
bool IsOutsideBox(Vector3 p, Vector3 c1, Vector3 c2, const Vector3 (&axes)[3], double tolerance);

using Triangle = edits::Triangle;

/// Appends a triangle, or a quadrilateral split along its shorter diagonal (p0–p2 on a tie).
void AddSegmentTriangles(std::span<const Vector3> points, std::vector<Triangle>& triangles);

/// The key under which the faces of solids are matched: sorted ids, zeros after them.
struct FaceKey {
  std::array<uint32_t, 4> ids{};
  int count = 0;
  bool operator==(const FaceKey&) const = default;
};
FaceKey SortedFaceKey(std::span<const uint32_t> ids);
/// The faces, by node ids, that occur once: the skin of the solids they come from, in their order.
std::vector<std::vector<uint32_t>> OuterFaces(const std::vector<std::vector<uint32_t>>& faces);

/// The faces of a solid, as positions in its node list, each ordered so that its normal points out
/// of the element whatever the element's own node order: four nodes make a tetrahedron, any other
/// count a brick of its first eight nodes. `positions` are those of the element's nodes.
std::vector<std::vector<int>> OutwardSolidFaces(std::span<const Vector3> positions);

/// Triangles with a bounding-box tree over them, searched for the nearest one.
class TrimSurface {
 public:
  explicit TrimSurface(std::vector<Triangle> triangles = {}, double band = 0);

  /// Builds the tree; call once the triangles are all there.
  void Build();
  /// 0 without triangles. Positive where the nearest triangle's normal faces the point.
  double SignedDistance(Vector3 p) const;

  std::vector<Triangle>& triangles() { return triangles_; }
  const std::vector<Triangle>& triangles() const { return triangles_; }
  double band() const { return band_; }

 private:
  struct Node {
    Vector3 min, max;
    int left = -1, right = -1;
    int first = 0, count = 0;
    bool leaf = false;
  };
  struct Best {
    double squared_distance;
    Vector3 closest;
    int triangle;
  };

  int BuildNode(int first, int count);
  void FindNearest(int node, Vector3 p, Best& best) const;
  /// Calls `visit` with every triangle of the leaves whose boxes lie within the squared distance.
  void VisitNear(int node, Vector3 p, double limit, auto&& visit) const;

  std::vector<Triangle> triangles_;
  std::vector<int> order_;
  std::vector<Node> nodes_;
  double band_;
};

Vector3 ClosestPointOnTriangle(Vector3 q, const Triangle& triangle);

}  // namespace quarion::edits::ale
