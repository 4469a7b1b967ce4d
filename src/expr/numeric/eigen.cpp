/*
 * Checks a square matrix, picks a symmetric or a general eigenvalue solver and brings the result
 * into one common form. Eigenvalues that overflowed or became NaN count as failure. Only then are
 * the packed complex vectors separated into real and imaginary parts.
 */
#include "expr/numeric/eigen.hpp"

#include <algorithm>
#include <cmath>

#include "expr/numeric/eigen_solvers.hpp"

namespace quarion {
namespace {

bool AllFinite(std::span<const double> values) {
  return std::ranges::all_of(values, [](double value) { return std::isfinite(value); });
}

/// Averages the pairs that differ by rounding, up to the first that differs by more.
bool Symmetrize(zwCalcMatrix& a) {
  for (std::size_t i = 0; i < a.rows(); ++i) {
    for (std::size_t j = i + 1; j < a.rows(); ++j) {
      if (a(i, j) == a(j, i)) continue;
      if (std::abs(a(i, j) - a(j, i)) >= 1e-10) return false;
      a(i, j) = a(j, i) = (a(i, j) + a(j, i)) * 0.5;
    }
  }
  return true;
}

// The solver packs a conjugate pair into two columns: 1 and 2 in a row mean 1 + 2i for the first
// eigenvalue and 1 - 2i for the second. Real eigenvalues keep an imaginary column of zeros.
void SplitComplexEigenvectors(CDecompEigen& eigen) {
  const std::size_t order = eigen.real.size();
  zwCalcMatrix& v = eigen.vectors_real;
  zwCalcMatrix& w = eigen.vectors_imaginary = zwCalcMatrix(order, order);
  for (std::size_t j = 0; j < order; ++j) {
    if (eigen.imaginary[j] <= 0) continue;
    for (std::size_t i = 0; i < order; ++i) {
      w(i, j) = v(i, j + 1);
      w(i, j + 1) = -v(i, j + 1);
      // This comes last because it overwrites the imaginary part that both lines above read.
      v(i, j + 1) = v(i, j);
    }
  }
}

}  // namespace

std::optional<CDecompEigen> CDecompEigen::Decompose(zwCalcMatrix matrix) {
  if (matrix.rows() != matrix.columns() || !AllFinite(matrix.Elements())) return std::nullopt;
  if (matrix.rows() == 0) return CDecompEigen();
  std::optional<CDecompEigen> eigen = Symmetrize(matrix)
                                          ? SolveSymmetricEigenproblem(std::move(matrix))
                                          : SolveGeneralEigenproblem(std::move(matrix));
  if (!eigen || !AllFinite(eigen->real) || !AllFinite(eigen->imaginary)) return std::nullopt;
  SplitComplexEigenvectors(*eigen);
  return eigen;
}

}  // namespace quarion
