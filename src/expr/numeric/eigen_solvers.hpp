#pragma once

#include <optional>

#include "expr/numeric/eigen.hpp"

// The two routes behind `CDecompEigen`. Both leave `vectors_imaginary` empty: the two columns of a
// conjugate pair hold the real and the imaginary part of its first vector.

namespace quarion {

/// An eigenvalue normally takes a handful of sweeps; only overflow needs this many.
inline constexpr int kEigenSweepLimit = 1000;
inline constexpr double kEigenEpsilon = 0x1p-52;

/// Householder reduction to tridiagonal form, then the implicit QL method.
std::optional<CDecompEigen> SolveSymmetricEigenproblem(zwCalcMatrix matrix);

/// Householder reduction to Hessenberg form, then double-shift QR steps to real Schur form.
std::optional<CDecompEigen> SolveGeneralEigenproblem(zwCalcMatrix matrix);

}  // namespace quarion
