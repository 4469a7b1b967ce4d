/*
 * Checks two LU factorisations, matrix storage, trapezoid integrals, day counts and the splitting
 * of work over threads. LuDecompose works on flat row-major vectors and CDecompLU on zwCalcMatrix;
 * they differ in how they pick a pivot and how they report it, so their expectations cannot be
 * exchanged. Matrices that cannot be handled show as empty results or false.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "expr/numeric/day_number.hpp"
#include "expr/numeric/decomp_lu.hpp"
#include "expr/numeric/lu.hpp"
#include "expr/numeric/trapezoid.hpp"
#include "expr/numeric/workers.hpp"
#include "support/environment.hpp"

namespace quarion {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(Lu, InverseTimesMatrixIsTheIdentity) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> element(-1, 1);
  for (std::size_t n : {1, 2, 3, 7, 20}) {
    std::vector<double> matrix(n * n);
    for (double& value : matrix) value = element(random);
    // Inverts a copy, so that the product below uses the untouched matrix.
    std::vector<double> factors = matrix;
    const std::vector<double> inverse = InvertMatrix(factors, n).value();
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        double sum = 0;
        for (std::size_t k = 0; k < n; ++k) sum += inverse[i * n + k] * matrix[k * n + j];
        EXPECT_NEAR(sum, i == j ? 1 : 0, 1e-10) << "n = " << n;
      }
    }
  }
}

// Elements are judged against the largest of their row: in {10, 1000, 1, 2}, 1/2 beats 10/1000 and
// the lower row wins. {4, 1, 2, 1} ties at 1, which also goes to the lower row. permutation lists
// the row swapped in at each step, hence 1 twice.
TEST(Lu, PivotsOnScaledSizeAndPrefersTheLaterRow) {
  const auto pivots = [](std::vector<double> matrix) { return LuDecompose(matrix, 2).value(); };
  EXPECT_EQ(pivots({2, 0, 0, 3}).parity, 1);
  EXPECT_EQ(pivots({0, 1, 1, 0}).parity, -1);
  EXPECT_THAT(pivots({10, 1000, 1, 2}).permutation, ElementsAre(1, 1));
  EXPECT_THAT(pivots({4, 1, 2, 1}).permutation, ElementsAre(1, 1));
}

TEST(Lu, RefusesSingularMatrices) {
  for (std::vector<double> matrix : {std::vector<double>{1, 2, 0, 0}, {1, 2, 2, 4}}) {
    EXPECT_FALSE(InvertMatrix(matrix, 2));
  }
}

TEST(MatrixStorage, BelowSixteenThousandElementsIsOneBlock) {
  // 127 * 129 is 16383 and 128 * 128 is 16384, so the split begins exactly at 16384 elements.
  for (auto [rows, columns, one_block] : {std::tuple{127, 129, true}, {128, 128, false}}) {
    zwCalcMatrix matrix(rows, columns);
    matrix(rows - 1, columns - 1) = 5;
    const zwCalcMatrix copy = matrix;
    EXPECT_EQ(copy.IsOneBlock(), one_block) << rows << " x " << columns;
    EXPECT_EQ(copy(rows - 1, columns - 1), 5);
    EXPECT_EQ(copy.Elements().size(), std::size_t(rows * columns));
  }
}

// The pivot is the largest magnitude, unscaled; 2 and -2 tie and the upper row stays. pivots()
// gives the resulting order of the rows, so one swap reads 1, 0, where LuDecompose reports 1, 1.
TEST(CDecompLU, PivotsOnTheLargestAndKeepsTheUpperOfEqualOnes) {
  CDecompLU lu;
  EXPECT_FALSE(lu.SetMatrix(zwCalcMatrix(2, 3)));
  EXPECT_EQ(lu.order(), 0u);
  ASSERT_TRUE(lu.Decompose(zwCalcMatrix(2, 2, std::vector<double>{0, 1, 1, 0})));
  EXPECT_THAT(lu.pivots(), ElementsAre(1, 0));
  EXPECT_EQ(lu.PermutationSign(), -1);
  ASSERT_TRUE(lu.Decompose(zwCalcMatrix(3, 3, std::vector<double>{2, 1, 0, -2, 3, 1, 1, 1, 4})));
  EXPECT_THAT(lu.pivots(), ElementsAre(0, 1, 2));
  EXPECT_DOUBLE_EQ(lu.factors()(1, 0), -1);
}

// The limit does not scale with the matrix: 1e-16 times the identity counts as singular although
// it is perfectly conditioned.
TEST(CDecompLU, SingularBelowAnAbsoluteThreshold) {
  for (auto [scale, regular] : {std::pair{1e-15, true}, {1e-16, false}, {0.0, false}}) {
    zwCalcMatrix scaled(3, 3);
    for (int i = 0; i < 3; ++i) scaled(i, i) = scale;
    CDecompLU lu;
    EXPECT_EQ(lu.Decompose(scaled), regular) << scale;
  }
}

TEST(CDecompLU, SolvesAndInverts) {
  const zwCalcMatrix a(3, 3, std::vector<double>{4, -2, 1, -2, 4, -2, 1, -2, 4});
  CDecompLU lu;
  ASSERT_TRUE(lu.Decompose(a));
  // Solve and Inverse do not resize their output, which must already have the right shape.
  zwCalcMatrix x(3, 2);
  const zwCalcMatrix b(3, 2, std::vector<double>{11, 3, -16, -2, 17, 3});
  ASSERT_TRUE(lu.Solve(b, x));
  const zwCalcMatrix back = a * x;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 2; ++j) EXPECT_NEAR(back(i, j), b(i, j), 1e-13);
  }
  zwCalcMatrix wrong(3, 1);
  EXPECT_FALSE(lu.Solve(b, wrong));

  zwCalcMatrix inverse(2, 2);
  ASSERT_TRUE(zwCalcMatrix(2, 2, std::vector<double>{4, 0, 0, -0.5}).Inverse(inverse));
  EXPECT_THAT(inverse.Elements(), ElementsAre(0.25, 0, 0, -2));
  EXPECT_FALSE(zwCalcMatrix(2, 3).Inverse(inverse));
  EXPECT_FALSE(zwCalcMatrix(2, 2, std::vector<double>{1, 2, 2, 4}).Inverse(inverse));
  EXPECT_FALSE(a.Inverse(inverse));  // Of the wrong size.
}

// The reference sums thin strips of height |y| with their centroid at y / 2, so strips below the
// axis pull about_x_axis down. From -3 to 1 over a width of 2 the signed area is -2, but the
// unsigned one is 2.25 + 0.25 = 2.5, split at the zero crossing.
TEST(Trapezoid, AgreesWithNumericalIntegration) {
  constexpr double kX0 = 1, kX1 = 3, kSlices = 20000;
  for (double y0 : {-3.0, -1.0, 0.0, 2.0}) {
    for (double y1 : {-2.0, 0.0, 1.0, 4.0}) {
      SCOPED_TRACE(testing::Message() << y0 << " to " << y1);
      double area = 0, unsigned_area = 0;
      // Starting from 10 and 20 shows that the moments are added to, not overwritten.
      AreaMoments expected{10, 20}, moments{10, 20};
      for (double i = 0.5; i < kSlices; ++i) {
        const double dx = (kX1 - kX0) / kSlices;
        const double y = y0 + (y1 - y0) * i / kSlices;
        area += y * dx;
        unsigned_area += std::abs(y) * dx;
        expected.about_y_axis += std::abs(y) * dx * (kX0 + i * dx);
        expected.about_x_axis += std::abs(y) * dx * y / 2;
      }
      EXPECT_NEAR(AbsTrapezoidArea(kX0, y0, kX1, y1), unsigned_area, 1e-6);
      EXPECT_NEAR(TrapezoidAreaAndMoments(kX0, y0, kX1, y1, moments), area, 1e-6);
      EXPECT_NEAR(moments.about_y_axis, expected.about_y_axis, 1e-6);
      EXPECT_NEAR(moments.about_x_axis, expected.about_x_axis, 1e-6);
    }
  }
}

TEST(DayNumber, CountsYearsOf365Days) {
  // The days before 1 March: 31 + 28 = 59.
  EXPECT_EQ(DayNumber(1, 3, 0), 59U);
  EXPECT_EQ(DayNumber(1, 9, 4), DayNumber(31, 8, 4) + 1);
  EXPECT_EQ(DayNumber(1, 1, 1), DayNumber(31, 12, 0) + 1);
  EXPECT_EQ(DayNumber(1, 13, 0), 0U);
}

// The piece length is count / threads rounded down, and a remainder forms an extra piece: 1000
// over 3 gives three of 333 and one of 1. The sorted multiset hides the order of completion but
// keeps a piece that ran twice.
TEST(Workers, EachPieceRunsOnceOnItsOwnThread) {
  const auto run = [](std::size_t count, std::size_t threads) {
    std::mutex mutex;
    std::multiset<std::pair<std::size_t, std::size_t>> pieces;
    std::set<std::thread::id> ids;
    RunParallel(count, threads, [&](std::size_t begin, std::size_t end) {
      // Pieces run at the same time, and the containers have no locking of their own.
      const std::lock_guard lock(mutex);
      pieces.emplace(begin, end);
      ids.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(ids.size(), pieces.size());
    return pieces;
  };
  EXPECT_THAT(run(1000, 1), ElementsAre(Pair(0, 1000)));
  EXPECT_THAT(run(1000, 2), ElementsAre(Pair(0, 500), Pair(500, 1000)));
  EXPECT_THAT(run(1000, 3),
              ElementsAre(Pair(0, 333), Pair(333, 666), Pair(666, 999), Pair(999, 1000)));
  EXPECT_THAT(run(0, 4), ElementsAre());
}

TEST(WorkersDeathTest, AnyValueOfTheSwitchMeansOneThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // A fresh process: the switch is read once.
  const test::ScopedVariable serial("ZW_NO_MULTITHREADING", "0");
  // The exit status carries the thread count out of the child process.
  EXPECT_EXIT(std::_Exit(static_cast<int>(GetThreadCount())), testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace quarion
