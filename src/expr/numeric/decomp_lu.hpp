#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "expr/numeric/dense_matrix.hpp"

namespace quarion {

/// LU decomposition with partial pivoting, in the left-looking dot-product form. It keeps the
/// factors of the last matrix that it was given: below the diagonal L without its unit diagonal,
/// on and above it U. Storage is reused while the order stays the same.
class CDecompLU {
 public:
  /// Copies a square matrix into the factor storage. A matrix that is not square leaves the
  /// object as a new one and gives false.
  bool SetMatrix(const zwCalcMatrix& a);

  /// False when `a` is not square or is singular: when a pivot is smaller in magnitude than
  /// n * 2^-52. That threshold is absolute, whatever the size of the elements; the factors are
  /// complete all the same.
  bool Decompose(const zwCalcMatrix& a);

  /// Solves A X = B for the decomposed A. False, with `x` untouched, unless `b` and `x` both have
  /// n rows and as many columns as each other.
  bool Solve(const zwCalcMatrix& b, zwCalcMatrix& x) const;

  std::size_t order() const { return n_; }
  const zwCalcMatrix& factors() const { return *lu_; }
  /// Entry i is the row of the decomposed matrix that became row i.
  const std::vector<std::size_t>& pivots() const { return pivots_; }
  /// +1 or -1, the sign of that permutation.
  double PermutationSign() const;

 private:
  std::unique_ptr<zwCalcMatrix> lu_;
  std::vector<std::size_t> pivots_;
  std::size_t n_ = 0;
};

}  // namespace quarion
