#pragma once

#include <cstddef>
#include <memory>
#include <numeric>
#include <span>
#include <vector>

namespace quarion {

/// A dense matrix reached through a table of rows. A matrix of fewer than `kSingleBlockLimit`
/// elements keeps them in one block, row after row; a larger one gives each row a block of its
/// own, so that no block grows past that size. Operations do not check their operands'
/// dimensions, and all sums run in ascending order.
class zwCalcMatrix {
 public:
  static constexpr std::size_t kSingleBlockLimit = 16384;

  zwCalcMatrix() = default;

  /// Of zeros.
  zwCalcMatrix(std::size_t rows, std::size_t columns);

  /// From elements row by row.
  zwCalcMatrix(std::size_t rows, std::size_t columns, std::span<const double> elements);

  zwCalcMatrix(const zwCalcMatrix& other);
  zwCalcMatrix& operator=(const zwCalcMatrix& other);
  zwCalcMatrix(zwCalcMatrix&&) noexcept = default;
  zwCalcMatrix& operator=(zwCalcMatrix&&) noexcept = default;
  ~zwCalcMatrix() = default;

  static zwCalcMatrix Identity(std::size_t order);

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }

  /// Whether the elements lie in one block.
  bool IsOneBlock() const { return blocks_.size() <= 1; }

  std::span<double> Row(std::size_t i) { return {row_table_[i], columns_}; }
  std::span<const double> Row(std::size_t i) const { return {row_table_[i], columns_}; }

  double& operator()(std::size_t i, std::size_t j) { return row_table_[i][j]; }
  double operator()(std::size_t i, std::size_t j) const { return row_table_[i][j]; }

  /// All elements, row by row.
  std::vector<double> Elements() const;

  zwCalcMatrix Transposed() const;
  zwCalcMatrix operator*(const zwCalcMatrix& right) const;
  std::vector<double> operator*(std::span<const double> vector) const;

  /// Writes the inverse into `out`, which must already be square of the same order. False, with
  /// `out` untouched, for a matrix that is not square, that the LU decomposition finds singular,
  /// or an `out` of another size.
  bool Inverse(zwCalcMatrix& out) const;

 private:
  void Allocate();

  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  std::vector<std::unique_ptr<double[]>> blocks_;
  std::vector<double*> row_table_;
};

inline double DotProduct(std::span<const double> a, std::span<const double> b) {
  return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

inline double SquaredNorm(std::span<const double> vector) { return DotProduct(vector, vector); }

}  // namespace quarion
