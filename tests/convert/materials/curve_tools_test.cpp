#include <gmock/gmock.h>

#include "convert/materials/curve_tools.hpp"

namespace quarion::sdiD2Q {
namespace {

Curve Of(std::vector<Point> points) { return {std::move(points)}; }

MATCHER_P(IsNear, expected, "") {
  if (arg.points.size() != expected.size()) return false;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (std::abs(arg.points[i].x - expected[i].x) > 1e-12 ||
        std::abs(arg.points[i].y - expected[i].y) > 1e-12) {
      *result_listener << "point " << i << " is (" << arg.points[i].x << ", " << arg.points[i].y
                       << ")";
      return false;
    }
  }
  return true;
}

TEST(MadeSymmetric, AddsTheElasticDisplacementAndMirrorsTheCurve) {
  struct Case {
    std::vector<Point> points;
    double stiffness;
    std::vector<Point> expected;
  };
  const Case cases[] = {
      {{{0, 0}, {1, 50}, {2, 80}}, 100, {{-2.8, -80}, {-1.5, -50}, {0, 0}, {1.5, 50}, {2.8, 80}}},
      // A falling end gains a flat step; a start off the origin gains the origin.
      {{{1, 20}, {2, 10}},
       10,
       {{-3.01, -10}, {-3, -10}, {-3, -20}, {0, 0}, {3, 20}, {3, 10}, {3.01, 10}}},
      // So does a curve of two points that falls from the origin, which gains no point in front.
      {{{0, 0}, {1, -5}}, 10, {{-0.51, 5}, {-0.5, 5}, {0, 0}, {0.5, -5}, {0.51, -5}}},
      // Already through the origin: rebuilt from its positive half.
      {{{-2, -4}, {0, 0}, {2, 4}}, 1, {{-6, -4}, {0, 0}, {6, 4}}},
      {{{-3, -9}, {-1, -1}, {1, 1}, {3, 9}}, 1, {{-12, -9}, {-2, -1}, {0, 0}, {2, 1}, {12, 9}}},
      {{{-3, -9}, {-2, -1}, {1, 1}}, 1, {{-3, -9}, {-2, -1}, {1, 1}}},
      // A first point that its elastic part moves below 0 has no predecessor to rise past.
      {{{0, -50}, {1, 50}}, 100, {{-1.5, -50}, {-0.5, -50}, {1.5, 50}}},
  };
  for (const Case& curve : cases) {
    EXPECT_THAT(MadeSymmetric(Of(curve.points), curve.stiffness), IsNear(curve.expected));
  }
}

TEST(RewriteRelativeVolumeCurves, TurnsRelativeVolumesIntoStrainsOnce) {
  std::map<uint32_t, CurveDraft> drafts = {
      {1, {false, Of({{0.2, 5}, {0.6, 3}, {1.0, 1}})}},
      {2, {false, Of({{0.0, 1}, {0.5, 2}})}},
  };
  const uint32_t ids[] = {1, 2, 0, 1, 3};
  RewriteRelativeVolumeCurves(ids, drafts);
  EXPECT_TRUE(drafts[1].is_rewritten);
  EXPECT_THAT(drafts[1].curve, IsNear(std::vector<Point>{{0.0, 1}, {0.4, 3}, {0.8, 5}}));
  EXPECT_FALSE(drafts[2].is_rewritten);
  EXPECT_THAT(drafts[2].curve, IsNear(std::vector<Point>{{0.0, 1}, {0.5, 2}}));
  EXPECT_TRUE(drafts.contains(3));
}

}  // namespace
}  // namespace quarion::sdiD2Q
