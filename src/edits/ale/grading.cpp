/*
 * Places nodes along axes whose element lengths change by a constant ratio q. SolveGradingRatio
 * finds q from `a`, the first element's share of the total length; FirstElementLength turns a
 * ratio into that element's length; GradedOffset sums the lengths up to a node. GradedNodePosition
 * adds up the offsets along three axes.
 */
#include "edits/ale/grading.hpp"

#include <cmath>
#include <stdexcept>

namespace quarion::edits::ale {
namespace {

constexpr double kTolerance = 1e-12;

/// f(q) = a·q^m − q + (1 − a), whose roots other than 1 are the ratios of the pair.
struct GradingFunction {
  double a;
  int m;
  double operator()(double q) const { return a * std::pow(q, m) - q + (1 - a); }
  double Slope(double q) const { return m * a * std::pow(q, m - 1) - 1; }
};

}  // namespace

double SolveGradingRatio(double a, int node_count) {
  const int m = node_count - 1;
  if (m < 1) throw std::invalid_argument("nNodes must be >= 2");
  // Written as a negation so that NaN is refused too.
  if (!(a > 0 && a < 1)) throw std::invalid_argument("a must be in (0,1)");
  if (std::abs(a - 1.0 / m) < kTolerance) return 1.0;

  const GradingFunction f{a, m};
  double lo, hi;
  // 1 is always a root, so both brackets stop just short of it. With a = 0.25 and m = 2 the wanted
  // root is 3: f(2) = -0.25 still has the sign of f(lo), so `hi` doubles to 4, where f is 0.75.
  if (a < 1.0 / m) {
    lo = 1.0000000001;
    hi = 2.0;
    while (f(hi) * f(lo) > 0) {
      hi *= 2;
      if (hi > 1e12) throw std::runtime_error("Cannot bracket root for q>1");
    }
  } else {
    lo = 1e-12;
    hi = 0.9999999999;
    if (f(hi) * f(lo) > 0) throw std::runtime_error("Cannot bracket root for q<1");
  }

  // Newton's steps, kept inside the bracket; bisection when they stall.
  double q = (lo + hi) / 2;
  for (int iteration = 0; iteration < 40; ++iteration) {
    const double value = f(q);
    if (std::abs(value) < kTolerance) return q;
    const double slope = f.Slope(q);
    // A nearly flat slope gives NaN, which the next test replaces by the midpoint.
    double candidate = std::abs(slope) > 1e-14 ? q - value / slope : std::nan("");
    if (!std::isfinite(candidate) || !(candidate > lo && candidate < hi)) {
      candidate = (lo + hi) / 2;
    }
    // Keeps the sign change between `lo` and `hi`, however the candidate was found.
    if (f(candidate) * f(lo) <= 0) {
      hi = candidate;
    } else {
      lo = candidate;
    }
    q = candidate;
    if (std::abs(hi - lo) < kTolerance * (std::abs(candidate) + 1)) return candidate;
  }
  for (int iteration = 0; iteration < 80; ++iteration) {
    const double mid = (lo + hi) * 0.5;
    if (std::abs(f(mid)) < kTolerance) return mid;
    if (f(mid) * f(lo) <= 0) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return (lo + hi) * 0.5;
}

double FirstElementLength(int node_count, double length, double q) {
  const int m = node_count - 1;
  if (q == 0 || q == 1 || q == -1) return length / m;
  // The geometric sum 1 + q + ... + q^(m-1). Four nodes with q = 3 give 13, so a length of 13
  // starts with an element of 1.
  const double sum = (1 - std::pow(q, m)) / (1 - q);
  return std::abs(sum) < 1e-18 ? length / m : length / sum;
}

double GradedOffset(int steps, double first, double q) {
  if (q == 1.0 || q == 0.0) return steps * first;
  // With first = 1 and q = 3, two steps reach 1 + 3 = 4.
  return first * (1 - std::pow(q, steps)) / (1 - q);
}

Vector3 GradedNodePosition(const Vector3& origin, const GradedAxis (&axes)[3],
                           const int (&steps)[3]) {
  Vector3 position = origin;
  for (int d = 0; d < 3; ++d) {
    // The axis vectors are not normalised here, so `s` is a true distance only along a unit
    // vector.
    const double s = GradedOffset(steps[d], axes[d].first, axes[d].q);
    position.x += s * axes[d].axis.x;
    position.y += s * axes[d].axis.y;
    position.z += s * axes[d].axis.z;
  }
  return position;
}

}  // namespace quarion::edits::ale
