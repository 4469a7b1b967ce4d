/*
 * Stores dense matrices and provides their copies, products, transposes and inverses. Constructors
 * go through Allocate, which sets up zeroed storage and the row table, and the other operations
 * reach elements through that table, whatever the block layout. Inversion is left to the LU
 * decomposition, which works on its own copy.
 */
#include "expr/numeric/dense_matrix.hpp"

#include <algorithm>

#include "expr/numeric/decomp_lu.hpp"

namespace quarion {

zwCalcMatrix::zwCalcMatrix(std::size_t rows, std::size_t columns) : rows_(rows), columns_(columns) {
  Allocate();
}

// Needs at least rows times columns elements. With 3 columns, row 2 starts at element 6.
zwCalcMatrix::zwCalcMatrix(std::size_t rows, std::size_t columns, std::span<const double> elements)
    : zwCalcMatrix(rows, columns) {
  for (std::size_t i = 0; i < rows_; ++i) {
    std::copy_n(elements.begin() + i * columns_, columns_, row_table_[i]);
  }
}

zwCalcMatrix::zwCalcMatrix(const zwCalcMatrix& other) : zwCalcMatrix(other.rows_, other.columns_) {
  for (std::size_t i = 0; i < rows_; ++i) std::ranges::copy(other.Row(i), row_table_[i]);
}

zwCalcMatrix& zwCalcMatrix::operator=(const zwCalcMatrix& other) {
  // The copy is complete before the move replaces the old contents, so a failed allocation leaves
  // this matrix as it was.
  if (this != &other) *this = zwCalcMatrix(other);
  return *this;
}

// The table points into heap blocks, which stay in place when the blocks_ vector grows or the
// matrix is moved. A copy needs a table of its own.
void zwCalcMatrix::Allocate() {
  blocks_.clear();
  row_table_.assign(rows_, nullptr);
  if (rows_ * columns_ < kSingleBlockLimit) {
    blocks_.push_back(std::make_unique<double[]>(rows_ * columns_));
    for (std::size_t i = 0; i < rows_; ++i) row_table_[i] = blocks_[0].get() + i * columns_;
    return;
  }
  for (std::size_t i = 0; i < rows_; ++i) {
    row_table_[i] = blocks_.emplace_back(std::make_unique<double[]>(columns_)).get();
  }
}

zwCalcMatrix zwCalcMatrix::Identity(std::size_t order) {
  zwCalcMatrix identity(order, order);
  for (std::size_t i = 0; i < order; ++i) identity(i, i) = 1;
  return identity;
}

std::vector<double> zwCalcMatrix::Elements() const {
  std::vector<double> elements;
  elements.reserve(rows_ * columns_);
  for (std::size_t i = 0; i < rows_; ++i)
    elements.insert(elements.end(), Row(i).begin(), Row(i).end());
  return elements;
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
    // With k outside j, both inner operands are read along their rows. The product starts at zero,
    // so terms can simply be added.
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

bool zwCalcMatrix::Inverse(zwCalcMatrix& out) const {
  if (rows_ != columns_) return false;
  CDecompLU lu;
  if (!lu.Decompose(*this)) return false;
  // Solving for the identity gives the inverse. Solve checks the size of out before it writes, and
  // out may be this matrix, since lu holds a copy.
  return lu.Solve(Identity(rows_), out);
}

}  // namespace quarion
