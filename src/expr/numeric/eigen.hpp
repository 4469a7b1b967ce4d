#pragma once

#include <optional>
#include <vector>

#include "expr/numeric/dense_matrix.hpp"

namespace quarion {

/// The eigenvalues and eigenvectors of a real square matrix, without balancing.
///
/// A matrix that is symmetric to within 1e-10 has ascending eigenvalues and orthonormal vectors.
/// Any other has them in the order of its Schur form, a conjugate pair side by side with the
/// positive imaginary part first, and its vectors are not normalised.
struct CDecompEigen {
  /// Nothing when the matrix is not square, is not finite, or the iteration does not converge.
  static std::optional<CDecompEigen> Decompose(zwCalcMatrix matrix);

  std::vector<double> real;
  std::vector<double> imaginary;
  zwCalcMatrix vectors_real;  ///< Column j belongs to eigenvalue j.
  zwCalcMatrix vectors_imaginary;
};

}  // namespace quarion
