/*
 * Factors a symmetric positive definite matrix into a lower triangle and its transpose, then
 * solves linear systems with that factor. Decompose has to run before Solve, which reads the
 * stored triangle.
 */
#include "expr/numeric/cholesky.hpp"

#include <cmath>

namespace quarion {
namespace {

/// Kahan's sum of the first `count` products.
double CompensatedDot(std::span<const double> a, std::span<const double> b, std::size_t count) {
  double sum = 0;
  double lost = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double term = a[i] * b[i] + lost;
    const double next = sum + term;
    // What rounding dropped from this addition goes into the next term.
    lost = term - (next - sum);
    sum = next;
  }
  return sum;
}

}  // namespace

bool CDecompCholesky::Decompose(const zwCalcMatrix& a) {
  bool sound = a.rows() == a.columns();
  const std::size_t order = sound ? a.rows() : 0;
  zwCalcMatrix& l = factor_ = zwCalcMatrix(order, order);
  for (std::size_t j = 0; j < order; ++j) {
    for (std::size_t k = 0; k < j; ++k) {
      // For rows 4 2 and 2 5, the factor has 2 on top, then 2 / 2 = 1 and the root of 5 - 1, again
      // 2.
      l(j, k) = (a(j, k) - CompensatedDot(l.Row(k), l.Row(j), k)) / l(k, k);
      sound = sound && a(k, j) == a(j, k);
    }
    const double pivot = a(j, j) - CompensatedDot(l.Row(j), l.Row(j), j);
    sound = sound && pivot > 0;
    l(j, j) = pivot > 0 ? std::sqrt(pivot) : 0;
  }
  return sound;
}

void CDecompCholesky::Solve(std::span<double> b) const {
  const std::size_t order = factor_.rows();
  for (std::size_t i = 0; i < order; ++i) {
    for (std::size_t k = 0; k < i; ++k) b[i] -= factor_(i, k) * b[k];
    b[i] /= factor_(i, i);
  }
  // The second pass uses the transpose, so it reads column i of the factor from the bottom up.
  for (std::size_t i = order; i-- > 0;) {
    for (std::size_t k = i + 1; k < order; ++k) b[i] -= factor_(k, i) * b[k];
    b[i] /= factor_(i, i);
  }
}

}  // namespace quarion
