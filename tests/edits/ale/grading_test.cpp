/*
 * Checks the geometric grading of the elements between two points. SolveGradingRatio turns the
 * first element's share of the length into a ratio, FirstElementLength goes the other way, and
 * GradedNodePosition adds up the lengths along three axes.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "edits/ale/grading.hpp"

namespace quarion::edits::ale {
namespace {

TEST(SolveGradingRatio, FindsTheRatioOfTheFirstElementsShare) {
  struct Case {
    double a;
    int nodes;
    double q;
  };
  // Three nodes bound two elements of lengths 1 and q, so the share is 1 / (1 + q): 0.2 gives 4.
  for (const Case c : {Case{0.2, 3, 4.0}, Case{0.8, 3, 0.25}, Case{0.25, 3, 3.0}}) {
    const double q = SolveGradingRatio(c.a, c.nodes);
    EXPECT_NEAR(q, c.q, 1e-10) << c.a;
    // The element lengths add up to the pair.
    EXPECT_NEAR(FirstElementLength(c.nodes, 10.0, q), c.a * 10.0, 1e-9) << c.a;
  }
  EXPECT_EQ(SolveGradingRatio(0.5, 3), 1.0);
}

TEST(SolveGradingRatio, GradesLongPairsBothWays) {
  for (const double a : {0.001, 0.01, 0.05, 0.2, 0.6}) {
    const double q = SolveGradingRatio(a, 41);
    EXPECT_NEAR(FirstElementLength(41, 1.0, q), a, 1e-9) << a;
    // Forty elements have a uniform share of 0.025; a smaller first element needs growing ones
    // after it.
    EXPECT_EQ(q > 1, a < 1.0 / 40) << a;
  }
}

TEST(SolveGradingRatio, RefusesWhatHasNoRatio) {
  const auto message = [](double a, int nodes) {
    try {
      SolveGradingRatio(a, nodes);
    } catch (const std::invalid_argument& error) {
      return "invalid: " + std::string(error.what());
    } catch (const std::runtime_error& error) {
      return "runtime: " + std::string(error.what());
    }
    return std::string("none");
  };
  // With two nodes the only element fills the pair, so no ratio gives a share of 0.3.
  EXPECT_EQ(message(0.3, 2), "runtime: Cannot bracket root for q>1");
  EXPECT_EQ(message(0.0, 3), "invalid: a must be in (0,1)");
  EXPECT_EQ(message(1.0, 3), "invalid: a must be in (0,1)");
  EXPECT_EQ(message(-0.5, 3), "invalid: a must be in (0,1)");
  // Both arguments are bad here; the node count is reported first.
  EXPECT_EQ(message(-0.5, 1), "invalid: nNodes must be >= 2");
}

TEST(FirstElementLength, TreatsZeroAndOneAndMinusOneAsUniform) {
  EXPECT_EQ(FirstElementLength(5, 10.0, 1.0), 2.5);
  EXPECT_EQ(FirstElementLength(5, 10.0, 0.0), 2.5);
  // The lengths 1 and -1 would sum to zero, so this ratio cannot be used as a divisor.
  EXPECT_EQ(FirstElementLength(3, 10.0, -1.0), 5.0);
  EXPECT_DOUBLE_EQ(FirstElementLength(3, 10.0, 4.0), 2.0);
}

TEST(GradedNodePosition, StepsAlongEachAxisByItsOwnGrading) {
  const GradedAxis uniform{{1, 0, 0}, 2.0, 1.0};
  const GradedAxis zero_ratio{{0, 1, 0}, 2.0, 0.0};
  const GradedAxis graded{{0, 0, 1}, 2.0, 4.0};
  const GradedAxis axes[3] = {uniform, zero_ratio, graded};
  const Vector3 origin{1, 1, 1};
  const Vector3 p = GradedNodePosition(origin, axes, {2, 3, 2});
  EXPECT_EQ(p.x, 1 + 4.0);
  EXPECT_EQ(p.y, 1 + 6.0);
  // Two steps along z are 2 and 2 * 4 = 8 long.
  EXPECT_DOUBLE_EQ(p.z, 1 + 2.0 + 8.0);
}

}  // namespace
}  // namespace quarion::edits::ale
