#include "expr/numeric/dense_matrix.hpp"

namespace quarion {

zwCalcMatrix zwCalcMatrix::Identity(std::size_t order) {
  zwCalcMatrix identity(order, order);
  for (std::size_t i = 0; i < order; ++i) identity(i, i) = 1;
  return identity;
}

zwCalcMatrix zwCalcMatrix::Transposed() const {
  zwCalcMatrix transposed(columns_, rows_);
  for (std::size_t i = 0; i < rows_; ++i) {
    for (std::size_t j = 0; j < columns_; ++j) transposed(j, i) = (*this)(i, j);
  }
  return transposed;
}

zwCalcMatrix zwCalcMatrix::operator*(const zwCalcMatrix& right) const {
  zwCalcMatrix product(rows_, right.columns_);
  for (std::size_t i = 0; i < rows_; ++i) {
    for (std::size_t k = 0; k < columns_; ++k) {
      const double factor = (*this)(i, k);
      for (std::size_t j = 0; j < right.columns_; ++j) product(i, j) += factor * right(k, j);
    }
  }
  return product;
}

std::vector<double> zwCalcMatrix::operator*(std::span<const double> vector) const {
  std::vector<double> product(rows_);
  for (std::size_t i = 0; i < rows_; ++i) product[i] = DotProduct(Row(i), vector);
  return product;
}

}  // namespace quarion
