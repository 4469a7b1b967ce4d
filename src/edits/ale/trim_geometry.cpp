/*
 * Decides on which side of a trimming shape a point lies, with direct tests for planes, spheres,
 * cylinders and boxes and a signed distance for triangulated surfaces. Helpers prepare such
 * surfaces by turning solid faces outward, dropping faces that two solids share and splitting
 * segments into triangles. TrimSurface sorts its triangles into a tree of bounding boxes, where
 * FindNearest looks for the closest triangle and VisitNear gathers those that may share the
 * closest point. Build has to run before SignedDistance, which returns 0 while the tree is empty.
 */
#include "edits/ale/trim_geometry.hpp"

#include <algorithm>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cmath>
#include <numbers>

namespace quarion::edits::ale {

// A zero vector comes back unchanged instead of turning into NaNs, so callers can still recognise
// it by its zero length.
Vector3 Normalized(Vector3 v) {
  const double length = std::sqrt(Dot(v, v));
  return length > 0 ? v * (1 / length) : v;
}

// Outside is the side the normal points to, and a point on the plane is inside. Only the sign
// counts, so the normal need not have unit length.
bool IsOutsidePlane(Vector3 p, Vector3 point, Vector3 normal) { return Dot(p - point, normal) > 0; }

// Takes the radius already squared, which avoids a root; a point on the sphere is inside.
bool IsOutsideSphere(Vector3 p, Vector3 centre, double squared_radius) {
  const Vector3 d = p - centre;
  return Dot(d, d) - squared_radius > 0;
}

// The radius runs linearly from r1 at a to r2 at b: radii 1 and 3 give 1.5 a quarter of the way
// along. Radii count by their size, whatever their sign.
bool IsOutsideCylinder(Vector3 p, Vector3 a, Vector3 b, double r1, double r2) {
  r1 = std::abs(r1);
  r2 = std::abs(r2);
  const Vector3 axis = b - a;
  const double squared_length = Dot(axis, axis);
  const Vector3 from_a = p - a;
  // End points that coincide give no axis and would lead to a division by zero, so the shape
  // becomes a sphere about a with the larger radius.
  if (squared_length <= 1e-20) {
    const double radius = std::max(r1, r2) + 1e-8;
    return Dot(from_a, from_a) - radius * radius > 0;
  }
  double t = Dot(from_a, axis) / squared_length;
  // The slack keeps points on the end faces inside despite rounding, and the clamp then holds the
  // radius between r1 and r2.
  if (t < -1e-8 || t > 1.00000001) return true;
  t = std::clamp(t, 0.0, 1.0);
  const Vector3 off_axis = p - (a + axis * t);
  const double radius = r1 + t * (r2 - r1) + 1e-8;
  return Dot(off_axis, off_axis) > radius * radius;
}

// c1 and c2 are opposite corners, and the box spans 0 to t from c1 along each axis. t may be
// negative: t = -3 admits s from -3 to 0.
bool IsOutsideBox(Vector3 p, Vector3 c1, Vector3 c2, const Vector3 (&axes)[3], double tolerance) {
  for (const Vector3& axis : axes) {
    // With a zero axis both s and t would be 0 and every point would pass along it, so such a box
    // contains nothing.
    if (Dot(axis, axis) == 0) return true;
  }
  for (const Vector3& raw : axes) {
    const Vector3 axis = Normalized(raw);
    const double s = Dot(p - c1, axis);
    const double t = Dot(c2 - c1, axis);
    // Written so that a comparison with a NaN puts the point outside.
    if (!(s >= std::min(t, 0.0) - tolerance) || !(s <= std::max(t, 0.0) + tolerance)) return true;
  }
  return false;
}

// Splits a quadrilateral along its shorter diagonal, with ties going to the one from 0 to 2. Both
// triangles keep the segment's turning direction, on which the sign of the distance depends. Needs
// at least three points and ignores those after the fourth.
void AddSegmentTriangles(std::span<const Vector3> p, std::vector<Triangle>& triangles) {
  if (p.size() < 4) {
    triangles.push_back({{p[0], p[1], p[2]}});
    return;
  }
  const Vector3 d13 = p[3] - p[1], d02 = p[2] - p[0];
  if (Dot(d13, d13) >= Dot(d02, d02)) {
    triangles.push_back({{p[0], p[1], p[2]}});
    triangles.push_back({{p[0], p[2], p[3]}});
  } else {
    triangles.push_back({{p[0], p[1], p[3]}});
    triangles.push_back({{p[1], p[2], p[3]}});
  }
}

// Neighbouring elements list a shared face in different orders, and sorting makes the keys equal:
// 7, 3, 9, 4 and 9, 7, 4, 3 both become 3, 4, 7, 9.
FaceKey SortedFaceKey(std::span<const uint32_t> ids) {
  FaceKey key;
  key.count = static_cast<int>(std::min<size_t>(ids.size(), 4));
  std::copy_n(ids.begin(), key.count, key.ids.begin());
  // At most four ids: an insertion sort.
  for (int i = 1; i < key.count; ++i) {
    for (int j = i; j > 0 && key.ids[j - 1] > key.ids[j]; --j)
      std::swap(key.ids[j - 1], key.ids[j]);
  }
  return key;
}

// Keeps the faces that occur exactly once, in input order and with their corners as listed. A face
// between two elements occurs twice and both copies are dropped.
std::vector<std::vector<uint32_t>> OuterFaces(const std::vector<std::vector<uint32_t>>& faces) {
  struct KeyHash {
    size_t operator()(const FaceKey& key) const {
      uint64_t hash = 0xcbf29ce484222325;
      for (const uint32_t id : key.ids) hash = (hash ^ id) * 0x100000001b3;
      return hash;
    }
  };
  boost::unordered_flat_map<FaceKey, int, KeyHash> uses;
  uses.reserve(faces.size());
  for (const auto& face : faces) ++uses[SortedFaceKey(face)];
  std::vector<std::vector<uint32_t>> outer;
  for (const auto& face : faces) {
    if (uses[SortedFaceKey(face)] == 1) outer.push_back(face);
  }
  return outer;
}

namespace {

// Places in the element's node list, not ids. OutwardSolidFaces corrects the turning direction for
// each element.
constexpr int kTetraFaces[4][3] = {{0, 1, 2}, {3, 1, 0}, {0, 2, 3}, {3, 2, 1}};
constexpr int kBrickFaces[6][4] = {{0, 4, 7, 3}, {1, 2, 6, 5}, {0, 1, 5, 4},
                                   {2, 3, 7, 6}, {0, 3, 2, 1}, {4, 5, 6, 7}};

// An empty list returns the starting sum, which avoids a division by zero.
Vector3 Centroid(std::span<const Vector3> points) {
  Vector3 sum;
  for (const Vector3& point : points) sum = sum + point;
  return points.empty() ? sum : sum * (1.0 / static_cast<double>(points.size()));
}

/// Newell's normal, which serves warped and degenerate quadrilaterals as well as triangles.
Vector3 PolygonNormal(std::span<const Vector3> points) {
  // The result is not of unit length: it grows with the face's area, which suits a caller that
  // needs only the sign of a product.
  Vector3 normal;
  for (size_t i = 0; i < points.size(); ++i) {
    normal = normal + Cross(points[i], points[(i + 1) % points.size()]);
  }
  return normal;
}

}  // namespace

// Four positions are taken as a tetrahedron and any other number as a brick. The faces come back
// as places in the given list.
std::vector<std::vector<int>> OutwardSolidFaces(std::span<const Vector3> positions) {
  std::vector<std::vector<int>> faces;
  if (positions.size() == 4) {
    for (const auto& face : kTetraFaces) faces.emplace_back(std::begin(face), std::end(face));
  } else {
    for (const auto& face : kBrickFaces) faces.emplace_back(std::begin(face), std::end(face));
  }
  // Whatever order the element lists its nodes in, a face whose normal points towards the
  // element's centre is turned round, so that a skin of several elements is consistently outward.
  const size_t corners = positions.size() == 4 ? 4 : std::min<size_t>(positions.size(), 8);
  // Nodes after the eighth do not take part, so they cannot shift the centre.
  const Vector3 centre = Centroid(positions.first(corners));
  for (std::vector<int>& face : faces) {
    std::vector<Vector3> points;
    for (const int place : face) {
      points.push_back(static_cast<size_t>(place) < positions.size() ? positions[place]
                                                                     : Vector3{});
    }
    if (Dot(PolygonNormal(points), Centroid(points) - centre) < 0) {
      // The first corner stays and the others are reversed: 0, 3, 2, 1 becomes 0, 1, 2, 3, the
      // same face with the opposite normal.
      std::reverse(face.begin() + 1, face.end());
    }
  }
  return faces;
}

TrimSurface::TrimSurface(std::vector<Triangle> triangles, double band)
    : triangles_(std::move(triangles)), band_(band) {}

// Sorts indices in order_ and leaves the triangles in place; a tree node covers a range of order_.
// Without triangles no tree node is made.
void TrimSurface::Build() {
  const int n = static_cast<int>(triangles_.size());
  order_.resize(n);
  for (int i = 0; i < n; ++i) order_[i] = i;
  nodes_.clear();
  nodes_.reserve(2 * static_cast<size_t>(n) + 1);
  if (n >= 1) BuildNode(0, n);
}

namespace {

Vector3 TriangleCentroid(const Triangle& t) {
  return {edits::CentroidAlong(t, 0), edits::CentroidAlong(t, 1), edits::CentroidAlong(t, 2)};
}

void Widen(Vector3& min, Vector3& max, Vector3 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

// Zero inside the box, otherwise a lower bound for the squared distance to whatever the box holds,
// which is what lets both searches skip whole branches.
double PointBoxDistanceSquared(Vector3 p, Vector3 min, Vector3 max) {
  double sum = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const double v = Coordinate(p, axis), lo = Coordinate(min, axis), hi = Coordinate(max, axis);
    const double d = v < lo ? lo - v : v > hi ? v - hi : 0;
    sum += d * d;
  }
  return sum;
}

}  // namespace

// Halves the range at the median centroid along the axis where the centroids spread most.
// Splitting by count keeps the tree balanced even when all centroids coincide.
int TrimSurface::BuildNode(int first, int count) {
  Node node;
  // Starts inverted, so that the first vertex sets both bounds.
  node.min = {1e30, 1e30, 1e30};
  node.max = {-1e30, -1e30, -1e30};
  Vector3 centroid_min = node.min, centroid_max = node.max;
  for (int i = first; i < first + count; ++i) {
    const Triangle& triangle = triangles_[order_[i]];
    for (const Vector3& vertex : triangle.corners) Widen(node.min, node.max, vertex);
    Widen(centroid_min, centroid_max, TriangleCentroid(triangle));
  }
  node.first = first;
  node.count = count;
  // Kept as an index because the recursion appends to nodes_, which may move its elements and
  // leave a reference dangling.
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back(node);
  if (count <= 8) {
    nodes_[index].leaf = true;
    return index;
  }
  const Vector3 extent = centroid_max - centroid_min;
  const int axis = extent.y > extent.x && extent.y >= extent.z ? 1 : extent.z > extent.x ? 2 : 0;
  const int mid = count / 2;
  // Only the division at mid matters, so a full sort would be wasted work.
  std::nth_element(
      order_.begin() + first, order_.begin() + first + mid, order_.begin() + first + count,
      [&](int a, int b) { return edits::LessCentroidAlongAxis(triangles_, axis, a, b); });
  const int left = BuildNode(first, mid);
  const int right = BuildNode(first + mid, count - mid);
  nodes_[index].left = left;
  nodes_[index].right = right;
  return index;
}

// Rules out the corners and edges one after another before it settles on the interior. d1 to d6
// project q, seen from each corner, onto the two edges from p0; w0, w1 and w2 are the unscaled
// weights of the corners, and one at or below zero places q on or beyond the opposite edge.
Vector3 ClosestPointOnTriangle(Vector3 q, const Triangle& triangle) {
  const auto& [p0, p1, p2] = triangle.corners;
  const Vector3 e1 = p1 - p0, e2 = p2 - p0;
  const double d1 = Dot(e1, q - p0), d2 = Dot(e2, q - p0);
  if (d1 <= 0 && d2 <= 0) return p0;
  const double d3 = Dot(e1, q - p1), d4 = Dot(e2, q - p1);
  if (d3 >= 0 && d4 <= d3) return p1;
  const double w2 = d1 * d4 - d3 * d2;
  // The quotient is the fraction along the edge: d1 = 1 and d3 = -3 give a point a quarter of the
  // way from p0 to p1.
  if (w2 <= 0 && d1 >= 0 && d3 <= 0) return p0 + e1 * (d1 / (d1 - d3));
  const double d5 = Dot(e1, q - p2), d6 = Dot(e2, q - p2);
  if (d6 >= 0 && d5 <= d6) return p2;
  const double w1 = d5 * d2 - d1 * d6;
  if (w1 <= 0 && d2 >= 0 && d6 <= 0) return p0 + e2 * (d2 / (d2 - d6));
  const double w0 = d3 * d6 - d5 * d4;
  if (w0 <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
    return p1 + (p2 - p1) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  const double s = 1 / (w0 + w1 + w2);
  return p0 + e1 * (w1 * s) + e2 * (w2 * s);
}

// Searches the nearer child first, so that best shrinks early and the other child can often be
// skipped. Only a strictly smaller distance replaces best, so among equally near triangles the
// first one found stays.
void TrimSurface::FindNearest(int index, Vector3 p, Best& best) const {
  const Node* node = &nodes_[index];
  if (PointBoxDistanceSquared(p, node->min, node->max) >= best.squared_distance) return;
  while (!node->leaf) {
    if (node->left < 0 || node->right < 0) return;
    const Node& left = nodes_[node->left];
    const Node& right = nodes_[node->right];
    const double to_left = PointBoxDistanceSquared(p, left.min, left.max);
    const double to_right = PointBoxDistanceSquared(p, right.min, right.max);
    const bool left_first = to_right > to_left;
    FindNearest(left_first ? node->left : node->right, p, best);
    const double to_other = left_first ? to_right : to_left;
    if (to_other >= best.squared_distance) return;
    node = left_first ? &right : &left;
  }
  for (int i = node->first; i < node->first + node->count; ++i) {
    const Vector3 c = ClosestPointOnTriangle(p, triangles_[order_[i]]);
    const Vector3 d = p - c;
    if (Dot(d, d) < best.squared_distance) best = {Dot(d, d), c, order_[i]};
  }
}

namespace {

// A triangle with practically no area has no usable normal and gets the z direction instead of a
// division by nearly zero.
Vector3 UnitNormal(const Triangle& t) {
  const Vector3 normal = Cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]);
  const double length = std::sqrt(Dot(normal, normal));
  return length < 1e-30 ? Vector3{0, 0, 1} : normal * (1 / length);
}

/// The angle of the triangle at its corner `c`; π when `c` is no corner (an edge's point).
double AngleAt(const Triangle& t, Vector3 c, double tolerance) {
  for (int k = 0; k < 3; ++k) {
    const Vector3 d = t.corners[k] - c;
    if (Dot(d, d) > tolerance) continue;
    const Vector3 a = t.corners[(k + 1) % 3] - t.corners[k];
    const Vector3 b = t.corners[(k + 2) % 3] - t.corners[k];
    const double lengths = std::sqrt(Dot(a, a) * Dot(b, b));
    // Rounding can push the cosine slightly past 1, where acos returns NaN; the clamp prevents
    // that.
    return lengths > 0 ? std::acos(std::clamp(Dot(a, b) / lengths, -1.0, 1.0)) : 0;
  }
  return std::numbers::pi;
}

/// Whether `c`, a point of the triangle, lies on one of its edges.
bool IsOnBorder(const Triangle& t, Vector3 c, double tolerance) {
  // The tolerance is a squared length, as in AngleAt. An edge of zero length is measured from its
  // start point.
  for (int k = 0; k < 3; ++k) {
    const Vector3 a = t.corners[k], edge = t.corners[(k + 1) % 3] - a;
    const double length = Dot(edge, edge);
    const double along = length > 0 ? std::clamp(Dot(c - a, edge) / length, 0.0, 1.0) : 0.0;
    const Vector3 off = c - (a + edge * along);
    if (Dot(off, off) <= tolerance) return true;
  }
  return false;
}

}  // namespace

// The limit is a squared distance and is tested against boxes only, so visit also receives
// triangles that lie farther away and has to check each one itself.
void TrimSurface::VisitNear(int index, Vector3 p, double limit, auto&& visit) const {
  const Node& node = nodes_[index];
  if (PointBoxDistanceSquared(p, node.min, node.max) > limit) return;
  if (!node.leaf) {
    if (node.left >= 0) VisitNear(node.left, p, limit, visit);
    if (node.right >= 0) VisitNear(node.right, p, limit, visit);
    return;
  }
  for (int i = node.first; i < node.first + node.count; ++i) visit(order_[i]);
}

// Positive on the side the triangles' normals point to, negative behind them.
double TrimSurface::SignedDistance(Vector3 p) const {
  if (nodes_.empty()) return 0.0;
  Best best{1e60, p, -1};
  FindNearest(0, p, best);
  if (best.triangle < 0) return 0.0;
  const double distance = std::sqrt(best.squared_distance);
  const Vector3 offset = p - best.closest;
  const double nearest_side = Dot(offset, UnitNormal(triangles_[best.triangle]));

  // When the nearest point is an edge or a corner that several triangles share, the normal of any
  // one of them can face away from a point that lies outside: the side is that of their normals'
  // sum, each weighted by its angle at the point, which is right on every closed surface.
  const double scale = std::max({1.0, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  // A squared length that grows with the coordinates: at a coordinate of 1000 it is 1e-12, which
  // means points within 1e-6 count as the same.
  const double tolerance = 1e-18 * scale * scale;
  if (!IsOnBorder(triangles_[best.triangle], best.closest, tolerance)) {
    return nearest_side >= 0 ? distance : -distance;
  }
  // Slightly above the distance found, so that rounding does not exclude a box that holds another
  // triangle sharing the same point.
  const double limit = best.squared_distance * (1 + 1e-9) + 1e-2 * tolerance;
  Vector3 pseudo_normal;
  int sharing = 0;
  VisitNear(0, p, limit, [&](int triangle) {
    const Triangle& t = triangles_[triangle];
    const Vector3 c = ClosestPointOnTriangle(p, t);
    const Vector3 apart = c - best.closest;
    if (Dot(apart, apart) > tolerance) return;
    // Weighting by angle makes the sum independent of how a face is split: at a cube's corner, two
    // triangles of 45 degrees count as much as one of 90.
    pseudo_normal = pseudo_normal + UnitNormal(t) * AngleAt(t, c, tolerance);
    ++sharing;
  });
  // With a single triangle, or with normals that cancel out, the sum gives no direction and the
  // nearest triangle's own side decides.
  const double side = sharing > 1 && Dot(pseudo_normal, pseudo_normal) > 1e-30
                          ? Dot(offset, pseudo_normal)
                          : nearest_side;
  return side >= 0 ? distance : -distance;
}

}  // namespace quarion::edits::ale
