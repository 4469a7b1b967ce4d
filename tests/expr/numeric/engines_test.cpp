/*
 * Checks numeric routines against results known in another way: a direct transform, the defining
 * equation of an eigenpair, an inverse function or a closed form. Random input comes from fixed
 * seeds, so a failure repeats. Routines that can refuse their input return an empty result, which
 * is checked next to the regular cases.
 */
#include <gmock/gmock.h>

#include <complex>
#include <numbers>
#include <random>

#include "expr/numeric/akima.hpp"
#include "expr/numeric/distributions.hpp"
#include "expr/numeric/eigen.hpp"
#include "expr/numeric/fourier.hpp"
#include "expr/numeric/least_squares.hpp"

namespace quarion {
namespace {

using Vector = std::vector<double>;

// Pointwise also compares the lengths, so a result that is cut short cannot pass.
auto Near(const Vector& expected, double tolerance = 1e-9) {
  return testing::Pointwise(testing::DoubleNear(tolerance), expected);
}

Vector Noise(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  CDistributionNormal normal;
  Vector values(count);
  for (double& value : values) value = normal.Draw(generator);
  return values;
}

TEST(Fourier, TheFastTransformEqualsTheDirectOneAndInverts) {
  for (std::size_t count : {1, 2, 3, 5, 16, 100, 2048}) {
    Vector signal = Noise(count, count);
    const FftResult fast = FftForwardReal(signal, 0.5f);
    const FftResult centred = FftForwardReal(signal, 0.5f, Centring::kCentred);
    // The fast transform may be longer than its input. Padding the signal with zeros to that
    // length gives the direct one the same data and makes the inverses comparable; it has to
    // follow the fast calls, which take the original length.
    signal.resize(fast.real.size());
    const FftResult direct = DftForwardReal(signal, 0.5f);
    EXPECT_THAT(fast.real, Near(direct.real)) << count;
    EXPECT_THAT(fast.imaginary, Near(direct.imaginary)) << count;
    EXPECT_THAT(FftInverse(centred.real, centred.imaginary, 1, Centring::kCentred).real,
                Near(signal));
    EXPECT_THAT(DftInverse(fast.real, fast.imaginary, 1).real, Near(signal));
  }
  // A pulse delayed by one sample has the imaginary part -sin(2 pi k / 4), here for k = -2 to 1.
  // The axis step is 1 / (4 * 0.5) = 0.5.
  const FftResult delayed = FftForwardReal(Vector{0, 1, 0, 0}, 0.5f, Centring::kCentred);
  EXPECT_THAT(delayed.imaginary, Near({0, 1, 0, -1}));
  EXPECT_THAT(delayed.axis, Near({-1, -0.5, 0, 0.5}));
}

// At 64 samples per unit the tones have frequencies 2 and 20, and whole cycles of both fit the
// signal, so neither leaks into its neighbours. Limits in reverse order, 20 and 1, remove what
// lies between them.
TEST(Fourier, FiltersActOnEachTone) {
  const auto tones = [](double slow, double fast) {
    Vector signal(64);
    for (int i = 0; i < 64; ++i) {
      const double angle = 2 * std::numbers::pi * i / 64;
      signal[i] = slow * std::sin(2 * angle) + fast * std::cos(20 * angle);
    }
    return signal;
  };
  EXPECT_THAT(FftBandFilter(tones(1, 1), 64, 2, 19)->values, Near(tones(1, 0)));
  EXPECT_THAT(FftBandFilter(tones(1, 1), 64, 20, 1)->values, Near(tones(0, 1)));
  EXPECT_THAT(FftSaeFilter(tones(1, 1), 64, 10 / 1.65f)->values, Near(tones(1, 0.1), 1e-6));
  EXPECT_FALSE(FftSaeFilter(tones(1, 1), 64, 20));
  EXPECT_THAT(HilbertEnvelope(tones(0, 3), 1).values, Near(Vector(64, 3)));
}

// Checks a * v = lambda * v for each column, forming the complex product from two real ones. The
// bound is relative to the vector's size and strict, so a zero vector fails: 0 < 0 is false.
void ExpectEigenpairs(const zwCalcMatrix& a) {
  const auto eigen = CDecompEigen::Decompose(a);
  ASSERT_TRUE(eigen);
  const zwCalcMatrix real = a * eigen->vectors_real;
  const zwCalcMatrix imaginary = a * eigen->vectors_imaginary;
  for (std::size_t j = 0; j < a.rows(); ++j) {
    double length = 0;
    double residual = 0;
    for (std::size_t i = 0; i < a.rows(); ++i) {
      const std::complex v(eigen->vectors_real(i, j), eigen->vectors_imaginary(i, j));
      length += abs(v);
      residual += abs(std::complex(real(i, j), imaginary(i, j)) -
                      std::complex(eigen->real[j], eigen->imaginary[j]) * v);
    }
    EXPECT_LT(residual, 1e-11 * length) << "order " << a.rows() << ", pair " << j;
  }
}

TEST(Eigen, FindsThePairsOfRandomAndAwkwardMatrices) {
  for (std::size_t order = 1; order < 25; ++order) {
    const zwCalcMatrix general(order, order, Noise(order * order, order));
    ExpectEigenpairs(general);
    ExpectEigenpairs(general * general.Transposed());
    EXPECT_TRUE(
        std::ranges::is_sorted(CDecompEigen::Decompose(general * general.Transposed())->real));

    zwCalcMatrix cycle(order, order);  // The usual shifts make no progress on this one.
    for (std::size_t i = 0; i < order; ++i) cycle((i + 1) % order, i) = 1;
    ExpectEigenpairs(cycle);
  }
  ExpectEigenpairs(zwCalcMatrix(3, 3));
  // The only eigenvalue, 1, has a single direction of eigenvectors, so the two pairs cannot be
  // independent, yet both must satisfy the equation.
  ExpectEigenpairs(zwCalcMatrix(2, 2, Vector{1, 1, 0, 1}));
  EXPECT_THAT(CDecompEigen::Decompose({2, 2, Vector{0, -1, 1, 0}})->imaginary, Near({1, -1}));
  EXPECT_FALSE(CDecompEigen::Decompose({2, 2, Vector{0, NAN, 1, 0}}));
  EXPECT_FALSE(CDecompEigen::Decompose({2, 2, Vector{1e308, 1e308, -1e308, 1e307}}));
}

TEST(NormalDistribution, QuantilesInvertTheDistributionToFullPrecision) {
  const CDistributionNormal normal;
  EXPECT_NEAR(normal.InverseCdf(0.975), 1.959963984540054, 1e-15);
  EXPECT_NEAR(normal.InverseCdf(1e-300), -37.0470962993612, 1e-13);
  // Stops below 1 because further up Cdf nears 1, where the spacing of doubles hides the distance
  // left in the tail.
  for (double x = -37; x < 1; x += 0.37) EXPECT_NEAR(normal.InverseCdf(normal.Cdf(x)), x, 2e-14);
  EXPECT_EQ(normal.InverseCdf(-3), -99999);
  EXPECT_EQ(normal.InverseCdf(1), 99999);
}

// Both residuals vanish only at (1, 1). Optimize takes the start from the vector and leaves the
// solution in it.
TEST(LeastSquares, FollowsACurvedValley) {
  CFunctionFitGenericWA fit(
      [](auto p, auto r) {
        r[0] = 10 * (p[1] - p[0] * p[0]);
        r[1] = 1 - p[0];
      },
      2, 1e-9);
  Vector parameters = {-1.2, 1};
  ASSERT_TRUE(fit.Optimize(parameters));
  EXPECT_THAT(parameters, Near({1, 1}, 1e-7));
}

// A full Gauss-Newton step from 5 leads to 5 - 5 * ln(500), about -26, where the logarithm is NaN,
// so the fit has to reject such a step and try a shorter one.
TEST(LeastSquares, BacksAwayFromWhereTheModelIsUndefined) {
  CFunctionFitGenericWA fit([](auto p, auto r) { r[0] = std::log(p[0] / 0.01); }, 1, 1e-9);
  Vector parameters = {5};
  ASSERT_TRUE(fit.Optimize(parameters));
  EXPECT_THAT(parameters, Near({0.01}));
}

// The parabola is met exactly, also outside the data at -1 and 6. Repeated query points and a
// table of two points are refused.
TEST(Akima, ReproducesAParabolaAndKeepsFlatsFlat) {
  const Vector x = {0, 1, 2, 3, 4, 5};
  EXPECT_THAT(*AkimaInterpolate(x, Vector{0, 1, 4, 9, 16, 25}, Vector{-1, 0.5, 3, 6}),
              Near({1, 0.25, 9, 36}));
  EXPECT_THAT(*AkimaInterpolate(x, Vector{0, 0, 0, 1, 1, 1}, Vector{1.5, 2.5, 3.5}),
              Near({0, 0.5, 1}));
  EXPECT_FALSE(AkimaInterpolate(x, x, Vector{1, 1}));
  EXPECT_FALSE(AkimaInterpolate(Vector{0, 1}, Vector{0, 1}, x));
}

}  // namespace
}  // namespace quarion
