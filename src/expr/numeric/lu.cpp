/*
 * Factors a dense square matrix in place and uses the factors to solve systems and to invert.
 * LuDecompose has to run first: LuBackSubstitute needs both the factors it leaves in the matrix
 * and the row exchanges it returns. InvertMatrix joins the two, with one solve for each column of
 * the identity. A singular matrix ends the work with an empty result, and by then the matrix may
 * already be partly overwritten.
 */
#include "expr/numeric/lu.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace quarion {

std::optional<LuPivots> LuDecompose(std::span<double> matrix, std::size_t n) {
  const auto row = [&](std::size_t i) { return matrix.subspan(i * n, n); };

  std::vector<double> scale(n);
  for (std::size_t i = 0; i < n; ++i) {
    double largest = 0;
    for (double element : row(i)) largest = std::max(largest, std::abs(element));
    // A row of zeros makes the matrix singular, and its scale would be infinite.
    if (largest == 0) return std::nullopt;
    scale[i] = 1 / largest;
  }

  const double threshold = static_cast<double>(n) * std::numeric_limits<double>::epsilon();
  LuPivots pivots;
  for (std::size_t j = 0; j < n; ++j) {
    std::size_t pivot = j;
    double best = 0;
    for (std::size_t i = 0; i < n; ++i) {
      double sum = matrix[i * n + j];
      // Stopping at min(i, j) gives U above the diagonal and the still undivided L below it. Rows
      // must ascend, because the entries of U higher up in column j are read here.
      for (std::size_t k = 0; k < std::min(i, j); ++k) sum -= matrix[i * n + k] * matrix[k * n + j];
      matrix[i * n + j] = sum;
      if (const double measure = scale[i] * std::abs(sum); i >= j && measure >= best) {
        best = measure;
        pivot = i;
      }
    }
    if (pivot != j) {
      std::ranges::swap_ranges(row(pivot), row(j));
      pivots.parity = -pivots.parity;
      // Row j is finished after this step, so only the scale of the row moved down is still
      // needed.
      scale[pivot] = scale[j];
    }
    pivots.permutation.push_back(pivot);

    // A pivot that is only rounding left of its row's largest element is no pivot: the inverse
    // would be noise.
    if (matrix[j * n + j] == 0 || best < threshold) return std::nullopt;
    const double reciprocal = 1 / matrix[j * n + j];
    for (std::size_t i = j + 1; i < n; ++i) matrix[i * n + j] *= reciprocal;
  }
  return pivots;
}

void LuBackSubstitute(std::span<const double> factors, const LuPivots& pivots,
                      std::span<double> b) {
  const std::size_t n = b.size();

  // Leading zeros of b stay zero, and a column of the identity is mostly those.
  std::size_t first_nonzero = n;
  for (std::size_t i = 0; i < n; ++i) {
    // Replays exchange i on b during the forward pass, so b arrives in the original row order. L
    // has an implied diagonal of 1, hence no division.
    double sum = std::exchange(b[pivots.permutation[i]], b[i]);
    for (std::size_t k = first_nonzero; k < i; ++k) sum -= factors[i * n + k] * b[k];
    if (first_nonzero == n && sum != 0) first_nonzero = i;
    b[i] = sum;
  }

  for (std::size_t i = n; i-- > 0;) {
    double sum = b[i];
    for (std::size_t k = i + 1; k < n; ++k) sum -= factors[i * n + k] * b[k];
    b[i] = sum / factors[i * n + i];
  }
}

std::optional<std::vector<double>> InvertMatrix(std::span<double> matrix, std::size_t n) {
  const std::optional<LuPivots> pivots = LuDecompose(matrix, n);
  if (!pivots) return std::nullopt;

  std::vector<double> inverse(n * n);
  std::vector<double> column;
  for (std::size_t j = 0; j < n; ++j) {
    column.assign(n, 0);
    column[j] = 1;
    LuBackSubstitute(matrix, *pivots, column);
    for (std::size_t i = 0; i < n; ++i) inverse[i * n + j] = column[i];
  }
  return inverse;
}

}  // namespace quarion
