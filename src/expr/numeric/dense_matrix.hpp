#pragma once

#include <cstddef>
#include <numeric>
#include <span>
#include <vector>

namespace quarion {

/// A dense matrix, stored row by row. Operations do not check their operands' dimensions, and all
/// sums run in ascending order.
class zwCalcMatrix {
 public:
  zwCalcMatrix() = default;

  /// Of zeros.
  zwCalcMatrix(std::size_t rows, std::size_t columns)
      : rows_(rows), columns_(columns), elements_(rows * columns) {}

  zwCalcMatrix(std::size_t rows, std::size_t columns, std::span<const double> elements)
      : rows_(rows), columns_(columns), elements_(elements.begin(), elements.end()) {}

  static zwCalcMatrix Identity(std::size_t order);

  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  std::span<const double> elements() const { return elements_; }

  std::span<const double> Row(std::size_t i) const {
    return elements().subspan(i * columns_, columns_);
  }

  double& operator()(std::size_t i, std::size_t j) { return elements_[i * columns_ + j]; }
  double operator()(std::size_t i, std::size_t j) const { return elements_[i * columns_ + j]; }

  zwCalcMatrix Transposed() const;
  zwCalcMatrix operator*(const zwCalcMatrix& right) const;
  std::vector<double> operator*(std::span<const double> vector) const;

 private:
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
  std::vector<double> elements_;
};

inline double DotProduct(std::span<const double> a, std::span<const double> b) {
  return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

inline double SquaredNorm(std::span<const double> vector) { return DotProduct(vector, vector); }

}  // namespace quarion
