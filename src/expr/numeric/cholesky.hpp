#pragma once

#include <span>

#include "expr/numeric/dense_matrix.hpp"

namespace quarion {

/// A = L L^T, row by row with compensated sums.
class CDecompCholesky {
 public:
  /// True when `a` is exactly symmetric and positive definite. The factor of any other square
  /// matrix is still filled, from its lower triangle, and may hold infinities.
  bool Decompose(const zwCalcMatrix& a);

  /// Solves A x = b in place.
  void Solve(std::span<double> b) const;

 private:
  zwCalcMatrix factor_;
};

}  // namespace quarion
