#pragma once

// Dense square matrices of n * n elements, row by row.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace quarion {

/// The row exchanges of a decomposition.
struct LuPivots {
  /// At step j, row j was exchanged with row `permutation[j]`.
  std::vector<std::size_t> permutation;
  /// -1 after an odd number of exchanges, else +1.
  double parity = 1;
};

/// Crout's decomposition with implicit partial pivoting. The matrix becomes its factors: L below
/// the diagonal, U on and above it. Empty when the matrix is singular: when a pivot is smaller than
/// n * 2^-52 of the largest element of its row in the matrix as given.
std::optional<LuPivots> LuDecompose(std::span<double> matrix, std::size_t n);

/// Solves A x = b in place, given the factors of A.
void LuBackSubstitute(std::span<const double> factors, const LuPivots& pivots, std::span<double> b);

/// The inverse, or nothing for a singular matrix. The matrix is overwritten by its factors.
std::optional<std::vector<double>> InvertMatrix(std::span<double> matrix, std::size_t n);

}  // namespace quarion
