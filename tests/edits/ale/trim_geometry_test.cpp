/*
 * Checks the trimming geometry from its primitives up to the signed distance from a closed skin.
 * SkinOf joins the two middle steps: OutwardSolidFaces picks and turns the faces of a solid, and
 * AddSegmentTriangles cuts them into triangles. The distance tests feed such skins, or loose
 * triangles, to a TrimSurface and call Build before asking for a distance. A negative distance
 * means inside and a positive one outside, so a face turned the wrong way shows up as a wrong
 * sign.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <random>

#include "edits/ale/trim_geometry.hpp"

namespace quarion::edits::ale {
namespace {

TEST(TrimShapes, TellTheOutsideOfEachShape) {
  // A frustum from radius 1 to radius 2 along z.
  EXPECT_FALSE(IsOutsideCylinder({0.9, 0, 0}, {0, 0, 0}, {0, 0, 4}, 1, -2));
  EXPECT_TRUE(IsOutsideCylinder({1.1, 0, 0}, {0, 0, 0}, {0, 0, 4}, 1, -2));
  // The radius at the far end is 2, so 1.9 is still inside there, though it would be outside at
  // the near end, where the radius is 1.
  EXPECT_FALSE(IsOutsideCylinder({1.9, 0, 4}, {0, 0, 0}, {0, 0, 4}, 1, 2));
  // The point is on the axis but 0.01 beyond the end, so the ends close the shape too.
  EXPECT_TRUE(IsOutsideCylinder({0, 0, 4.01}, {0, 0, 0}, {0, 0, 4}, 1, 2));
  // Both ends at one point: a sphere of the larger radius.
  EXPECT_FALSE(IsOutsideCylinder({0, 1.99, 0}, {0, 0, 0}, {0, 0, 0}, 1, 2));
  EXPECT_TRUE(IsOutsideCylinder({0, 2.01, 0}, {0, 0, 0}, {0, 0, 0}, 1, 2));

  // The product of (0, 0, 1) with the direction (0, 0, 2) is positive, and that side of the plane
  // counts as outside.
  EXPECT_TRUE(IsOutsidePlane({0, 0, 1}, {0, 0, 0}, {0, 0, 2}));
  // Two equal points give no direction, and then no side is outside.
  EXPECT_FALSE(IsOutsidePlane({5, 5, 5}, {0, 0, 0}, {0, 0, 0}));
  // The last argument is not a plain radius, which at 3.9 would hold a point at distance 2. The
  // squared distance, 4, does exceed it.
  EXPECT_TRUE(IsOutsideSphere({2, 0, 0}, {0, 0, 0}, 3.9));

  // A box turned by 45 degrees about z, given with axes of any length.
  const Vector3 turned[3] = {{1, 1, 0}, {-2, 2, 0}, {0, 0, 3}};
  // Along the unit axes this corner lies at 1, -1 and 1 from the origin, so the box spans 0 to 1,
  // -1 to 0 and 0 to 1.
  const Vector3 far{std::sqrt(2.0), 0, 1};
  // Along the axes the point is at about 0.57, -0.42 and 0.5, within all three spans.
  EXPECT_FALSE(IsOutsideBox({0.7, 0.1, 0.5}, {0, 0, 0}, far, turned, 1e-8));
  // Along the second axis the point is at about 0.28, outside the span from -1 to 0, although its
  // other two places fit.
  EXPECT_TRUE(IsOutsideBox({0.1, 0.5, 0.5}, {0, 0, 0}, far, turned, 1e-8));
  const Vector3 flat[3] = {{1, 0, 0}, {0, 0, 0}, {0, 0, 1}};
  // An axis of zero length spans no box, so even the middle of the two corners is outside.
  EXPECT_TRUE(IsOutsideBox({0, 0, 0}, {-1, -1, -1}, {1, 1, 1}, flat, 1e-8));
}

TEST(AddSegmentTriangles, SplitsAQuadrilateralAlongItsShorterDiagonal) {
  std::vector<Triangle> triangles;
  const Vector3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  AddSegmentTriangles(square, triangles);
  ASSERT_EQ(triangles.size(), 2u);
  EXPECT_EQ(triangles[1].corners[0].x, 0);  // (p0, p2, p3) on equal diagonals
  EXPECT_EQ(triangles[1].corners[1].x, 1);
  // The diagonal p0–p2 is 6 long and p1–p3 only 2, so this one is cut the other way from the
  // square.
  const Vector3 kite[4] = {{1, -3, 0}, {2, 0, 0}, {1, 3, 0}, {0, 0, 0}};
  // The triangles are appended, so those of the square stay at 0 and 1 and the kite's follow at 2
  // and 3.
  AddSegmentTriangles(kite, triangles);
  ASSERT_EQ(triangles.size(), 4u);
  EXPECT_EQ(triangles[2].corners[2].x, 0);  // (p0, p1, p3)
  EXPECT_EQ(triangles[3].corners[1].y, 3);  // (p1, p2, p3)
}

/// The skin of one solid, by its faces' triangles.
std::vector<Triangle> SkinOf(const std::vector<Vector3>& corners) {
  std::vector<Triangle> triangles;
  for (const std::vector<int>& face : OutwardSolidFaces(corners)) {
    std::vector<Vector3> points;
    // A face lists places in corners, not node ids.
    for (const int place : face) points.push_back(corners[place]);
    AddSegmentTriangles(points, triangles);
  }
  return triangles;
}

TEST(OutwardSolidFaces, TurnsEverySkinOutwardWhateverTheNodeOrder) {
  const Vector3 a{0, 0, 0}, b{3, 0, 0}, c{0, 3, 0}, d{0, 0, 3};
  const std::vector<Vector3> brick = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  std::vector<Vector3> mirrored_brick = brick;
  // Swapping the bottom four nodes with the top four mirrors the numbering, so a fixed table of
  // faces would turn this skin inward. The tetrahedron a, c, b, d does the same to a, b, c, d.
  std::swap_ranges(mirrored_brick.begin(), mirrored_brick.begin() + 4, mirrored_brick.begin() + 4);
  for (const auto& solid :
       {std::vector{a, b, c, d}, std::vector{a, c, b, d}, brick, mirrored_brick}) {
    TrimSurface surface(SkinOf(solid));
    surface.Build();
    EXPECT_LT(surface.SignedDistance({0.2, 0.2, 0.2}), 0) << solid.size();
    // The nearest point is (0, 0.3, 0.3) on the face x = 0, which the tetrahedra and the bricks
    // have in common, so one expected distance serves all four solids.
    EXPECT_NEAR(surface.SignedDistance({-1, 0.3, 0.3}), 1, 1e-12) << solid.size();
    EXPECT_GT(surface.SignedDistance({5, 5, 5}), 0) << solid.size();
  }
}

TEST(OuterFaces, DropTheFacesThatTwoSolidsShare) {
  // Two bricks side by side along x, and a face of some other solid.
  const auto brick = [](uint32_t first) {
    std::vector<std::vector<uint32_t>> faces;
    // Ids grow by 1 along x, by 3 along y and by 9 along z. brick(1) thus has 1, 2, 5, 4, 10, 11,
    // 14, 13, and brick(2) shares 2, 5, 11 and 14 with it.
    const uint32_t n[8] = {first,     first + 1,  first + 4,  first + 3,
                           first + 9, first + 10, first + 13, first + 12};
    for (const auto& f : {std::array{0, 4, 7, 3},
                          {1, 2, 6, 5},
                          {0, 1, 5, 4},
                          {2, 3, 7, 6},
                          {0, 3, 2, 1},
                          {4, 5, 6, 7}}) {
      faces.push_back({n[f[0]], n[f[1]], n[f[2]], n[f[3]]});
    }
    return faces;
  };
  std::vector<std::vector<uint32_t>> faces = brick(1);
  for (auto& face : brick(2)) faces.push_back(face);
  const std::vector<uint32_t> shared = {2, 11, 14, 5};
  // This face has three nodes in common with the top of the second brick, but 30 belongs to
  // neither brick. Faces must agree in all their nodes to cancel.
  faces.push_back({12, 11, 14, 30});
  const auto outer = OuterFaces(faces);
  // Twelve brick faces and one extra make 13, and the shared face goes with both of its copies.
  EXPECT_EQ(outer.size(), 11u);
  EXPECT_EQ(
      std::ranges::count_if(
          outer, [&](const auto& face) { return SortedFaceKey(face) == SortedFaceKey(shared); }),
      0);
  // A face that no other matches stays, in its place.
  EXPECT_EQ(outer.back(), (std::vector<uint32_t>{12, 11, 14, 30}));
}

TEST(TrimSurface, TellsTheSideOfAPointWhoseNearestPointIsACorner) {
  // The corner's three faces: the point lies outside, yet two of their normals face away from it.
  const Vector3 a{0.5, -0.5, -0.5}, b{-2.7, -0.5, -0.5}, c{0.5, 4.3, -0.5}, d{0.5, -0.5, 2.9};
  for (const auto& solid : {std::vector{a, b, c, d}, std::vector{a, c, b, d}}) {
    TrimSurface surface(SkinOf(solid));
    surface.Build();
    const Vector3 beyond_c{0, 6, 0};
    // This is (-0.5, 1.7, 0.5). The faces at x = 0.5 and z = -0.5 have normals +x and -z, and both
    // give a product of -0.5, so the sign of either one alone would put the point inside.
    const Vector3 apart = beyond_c - c;
    EXPECT_DOUBLE_EQ(surface.SignedDistance(beyond_c), std::sqrt(Dot(apart, apart)));
    // Beyond the edge b–c, and just inside near the corner.
    EXPECT_GT(surface.SignedDistance({-1.5, 3, -1}), 0);
    EXPECT_LT(surface.SignedDistance({0.4, 4.0, -0.45}), 0);
  }
}

TEST(TrimSurface, FindsTheNearestTriangleThroughItsTree) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  std::vector<Triangle> triangles(500);
  for (Triangle& t : triangles) {
    const Vector3 corner{coordinate(random), coordinate(random), coordinate(random)};
    // These loose triangles enclose nothing, so the sign of the distance has no meaning here and
    // the comparison below takes its absolute value.
    t = {{corner, corner + Vector3{1, 0.2, 0}, corner + Vector3{0.1, 0.3, 1}}};
  }
  TrimSurface surface(triangles);
  surface.Build();
  for (int i = 0; i < 200; ++i) {
    const Vector3 p{coordinate(random), coordinate(random), coordinate(random)};
    double nearest = 1e300;
    for (const Triangle& t : triangles) {
      const Vector3 d = p - ClosestPointOnTriangle(p, t);
      nearest = std::min(nearest, std::sqrt(Dot(d, d)));
    }
    EXPECT_DOUBLE_EQ(std::abs(surface.SignedDistance(p)), nearest);
  }
  // A surface without triangles answers 0, even when Build was never called.
  EXPECT_EQ(TrimSurface().SignedDistance({1, 2, 3}), 0.0);
}

TEST(ClosestPointOnTriangle, ReachesCornersEdgesAndTheInside) {
  const Triangle t = {{Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{0, 2, 0}}};
  const auto at = [&](Vector3 q) {
    const Vector3 c = ClosestPointOnTriangle(q, t);
    return std::vector{c.x, c.y, c.z};
  };
  EXPECT_THAT(at({-1, -1, 1}), testing::ElementsAre(0, 0, 0));
  EXPECT_THAT(at({3, -1, 0}), testing::ElementsAre(2, 0, 0));
  EXPECT_THAT(at({1, -1, 0}), testing::ElementsAre(1, 0, 0));
  // The point is beyond the slanted edge x + y = 2 and drops squarely onto its middle.
  EXPECT_THAT(at({2, 2, 0}), testing::ElementsAre(1, 1, 0));
  EXPECT_THAT(at({0.5, 0.5, 4}), testing::ElementsAre(0.5, 0.5, 0));
}

}  // namespace
}  // namespace quarion::edits::ale
