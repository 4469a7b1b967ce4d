/*
 * Evaluates polynomials and fits them to points. FitPolynomial checks that there are enough
 * different abscissae, gathers sums of powers into an augmented matrix and lets
 * SolveAugmentedSystem eliminate and substitute back. Coefficients that are not finite turn into
 * an empty result.
 */
#include "expr/numeric/polynomial.hpp"

#include <algorithm>
#include <cmath>

#include "expr/numeric/dense_matrix.hpp"

namespace quarion {
namespace {

/// Gaussian elimination with partial pivoting; the last column is the right-hand side.
std::vector<double> SolveAugmentedSystem(zwCalcMatrix a) {
  const std::size_t n = a.rows();
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t i = k + 1; i < n; ++i) {
      if (std::abs(a(i, k)) > std::abs(a(pivot, k))) pivot = i;
    }
    for (std::size_t j = k; j <= n; ++j) std::swap(a(k, j), a(pivot, j));
    for (std::size_t i = k + 1; i < n; ++i) {
      // Column k is left uncleared, since the back substitution reads only the diagonal and what
      // lies right of it. A pivot of zero spreads NaN or infinity into the solution, which
      // FitPolynomial then rejects.
      for (std::size_t j = k + 1; j <= n; ++j) a(i, j) -= a(k, j) * a(i, k) / a(k, k);
    }
  }
  std::vector<double> solution(n);
  for (std::size_t i = n; i-- > 0;) {
    double known = 0;
    for (std::size_t j = i + 1; j < n; ++j) known += a(i, j) * solution[j];
    solution[i] = (a(i, n) - known) / a(i, i);
  }
  return solution;
}

/// Rounding can hide from the elimination that there are too few different abscissae.
bool HasDistinctValues(std::span<const double> x, std::size_t count) {
  // The search ends at `count` values, so `seen` stays short however many points there are.
  std::vector<double> seen;
  for (std::size_t i = 0; i < x.size() && seen.size() < count; ++i) {
    if (std::ranges::find(seen, x[i]) == seen.end()) seen.push_back(x[i]);
  }
  return seen.size() == count;
}

}  // namespace

double EvaluatePolynomial(std::span<const double> coefficients, double x) {
  double value = 0;
  // Coefficients 1, 2, 3 at x = 2 give 1 + 4 + 12 = 17; no coefficients give 0.
  double power = 1;
  for (double coefficient : coefficients) {
    value += power * coefficient;
    power *= x;
  }
  return value;
}

std::optional<std::vector<double>> FitPolynomial(std::span<const double> x,
                                                 std::span<const double> y, std::size_t order) {
  const std::size_t n = order + 1;
  // This also turns away input with fewer than order + 1 points.
  if (!HasDistinctValues(x, n)) return std::nullopt;
  zwCalcMatrix system(n, n + 1);
  // Entry (i, j) of the normal equations is the sum of x^(i + j), so for order 2 five sums fill
  // all nine entries.
  std::vector<double> power_sums(2 * order + 1);
  for (std::size_t p = 0; p < x.size(); ++p) {
    for (std::size_t e = 0; e < power_sums.size(); ++e) {
      const double power = std::pow(x[p], e);
      power_sums[e] += power;
      if (e < n) system(e, n) += power * y[p];
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) system(i, j) = power_sums[i + j];
  }
  std::vector<double> coefficients = SolveAugmentedSystem(std::move(system));
  if (!std::ranges::all_of(coefficients, [](double c) { return std::isfinite(c); })) {
    return std::nullopt;
  }
  return coefficients;
}

}  // namespace quarion
