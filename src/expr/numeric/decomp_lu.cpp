/*
 * Splits a square matrix into triangular factors with row exchanges, and solves systems with them.
 * Decompose copies the matrix, works through it column by column and records in pivots_ where each
 * row came from. Solve applies that same order to the right-hand sides before its two
 * substitutions, and PermutationSign derives the sign from it.
 */
#include "expr/numeric/decomp_lu.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <ranges>
#include <utility>

namespace quarion {

bool CDecompLU::SetMatrix(const zwCalcMatrix& a) {
  if (a.rows() != a.columns()) {
    *this = CDecompLU();
    return false;
  }
  if (!lu_ || a.rows() != n_) {
    n_ = a.rows();
    lu_ = std::make_unique<zwCalcMatrix>(n_, n_);
    pivots_.assign(n_, 0);
  }
  for (std::size_t i = 0; i < n_; ++i) std::ranges::copy(a.Row(i), lu_->Row(i).begin());
  return true;
}

bool CDecompLU::Decompose(const zwCalcMatrix& a) {
  if (!SetMatrix(a)) return false;
  zwCalcMatrix& lu = *lu_;
  std::iota(pivots_.begin(), pivots_.end(), std::size_t{0});
  std::vector<double> column(n_);

  for (std::size_t j = 0; j < n_; ++j) {
    for (std::size_t i = 0; i < n_; ++i) column[i] = lu(i, j);
    // Rows must go downwards, because the sum for row i uses entries of column that earlier rows
    // have already reduced.
    for (std::size_t i = 0; i < n_; ++i) {
      double sum = 0;
      for (std::size_t k = 0; k < std::min(i, j); ++k) sum += lu(i, k) * column[k];
      column[i] -= sum;
      lu(i, j) = column[i];
    }

    std::size_t pivot = j;  // Of equal magnitudes the upper row stays.
    for (std::size_t i = j + 1; i < n_; ++i) {
      if (std::abs(column[i]) > std::abs(column[pivot])) pivot = i;
    }
    if (pivot != j) {
      // Whole rows are exchanged, so the multipliers already stored on the left move along with
      // the elements still to be reduced.
      std::ranges::swap_ranges(lu.Row(pivot), lu.Row(j));
      std::swap(pivots_[pivot], pivots_[j]);
    }
    // A zero pivot here means that everything below it is zero too, so there is nothing to divide.
    if (lu(j, j) != 0) {
      for (std::size_t i = j + 1; i < n_; ++i) lu(i, j) /= lu(j, j);
    }
  }

  const double threshold = static_cast<double>(n_) * std::numeric_limits<double>::epsilon();
  for (std::size_t i = 0; i < n_; ++i) {
    if (threshold > std::abs(lu(i, i))) return false;
  }
  return true;
}

bool CDecompLU::Solve(const zwCalcMatrix& b, zwCalcMatrix& x) const {
  if (!lu_ || b.rows() != n_ || x.rows() != n_ || b.columns() != x.columns()) return false;
  const zwCalcMatrix& lu = *lu_;
  // The rows are read in pivot order while x is being filled, so b and x must be different
  // matrices.
  for (std::size_t i = 0; i < n_; ++i) std::ranges::copy(b.Row(pivots_[i]), x.Row(i).begin());

  const auto subtract = [&](std::size_t target, double factor, std::size_t source) {
    const std::span<double> row = x.Row(target);
    const std::span<const double> from = std::as_const(x).Row(source);
    for (std::size_t c = 0; c < row.size(); ++c) row[c] -= factor * from[c];
  };
  // L has an implied unit diagonal, so going down needs no division; going up through U does.
  for (std::size_t k = 0; k < n_; ++k) {
    for (std::size_t i = k + 1; i < n_; ++i) subtract(i, lu(i, k), k);
  }
  for (std::size_t k = n_; k-- > 0;) {
    for (double& element : x.Row(k)) element /= lu(k, k);
    for (std::size_t i = 0; i < k; ++i) subtract(i, lu(i, k), k);
  }
  return true;
}

double CDecompLU::PermutationSign() const {
  // A cycle of m rows takes m - 1 exchanges.
  std::vector<bool> seen(n_);
  double sign = 1;
  for (std::size_t start = 0; start < n_; ++start) {
    std::size_t length = 0;
    // Pivots 1, 0, 2 form a cycle of two rows and one of a single row, which gives -1. A row seen
    // before leaves length at 0.
    for (std::size_t i = start; !seen[i]; i = pivots_[i], ++length) seen[i] = true;
    if (length > 0 && length % 2 == 0) sign = -sign;
  }
  return sign;
}

}  // namespace quarion
