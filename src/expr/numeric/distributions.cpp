#include "expr/numeric/distributions.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace quarion {
namespace {

constexpr double kRootHalf = std::numbers::sqrt2 / 2;
constexpr double kRootTwoPi = 2.5066282746310007;
constexpr double kLargestQuantile = 99999;

/// The quantile of a p below one half, good to 4.5e-4 (Abramowitz and Stegun, 26.2.23).
double RoughLowerQuantile(double p) {
  const double t = std::sqrt(-2 * std::log(p));
  return (2.515517 + t * (0.802853 + t * 0.010328)) /
             (1 + t * (1.432788 + t * (0.189269 + t * 0.001308))) -
         t;
}

/// (Cdf(x) - p) / Pdf(x), formed without cancellation near the median or overflow in the tail.
double NewtonStep(double x, double p) {
  if (p > 0.25)
    return (0.5 * std::erf(x * kRootHalf) - (p - 0.5)) * kRootTwoPi * std::exp(x * x / 2);
  const double excess = std::erfc(-x * kRootHalf) / (2 * p) - 1;
  return excess * kRootTwoPi * std::exp(std::log(p) + x * x / 2);
}

}  // namespace

double CDistributionNormal::Pdf(double x) const { return std::exp(-0.5 * x * x) / kRootTwoPi; }

double CDistributionNormal::Cdf(double x) const {
  const double z = x * kRootHalf;
  if (std::abs(z) < 1) return 0.5 * std::erf(z) + 0.5;
  const double tail = 0.5 * std::erfc(std::abs(z));
  return z > 0 ? 1 - tail : tail;
}

double CDistributionNormal::InverseCdf(double p) const {
  if (p <= 0) return -kLargestQuantile;
  if (p == 0.5) return 0;
  if (p > 0.5) return -InverseCdf(1 - p);

  // Halley's method triples the digits with each step.
  double x = RoughLowerQuantile(p);
  for (int step = 0; step < 3; ++step) {
    const double u = NewtonStep(x, p);
    x -= u / (1 + x * u / 2);
  }
  return x;
}

double CDistributionNormal::Draw(std::mt19937& generator) {
  if (spare_) return *std::exchange(spare_, std::nullopt);
  CDistributionUniform uniform;
  while (true) {
    const double u1 = 2 * uniform.Draw(generator) - 1;
    const double u2 = 2 * uniform.Draw(generator) - 1;
    const double s = u2 * u2 + u1 * u1;
    if (s >= 1 || s == 0) continue;
    const double factor = std::sqrt(-2 * std::log(s) / s);
    spare_ = factor * u2;
    return factor * u1;
  }
}

}  // namespace quarion
