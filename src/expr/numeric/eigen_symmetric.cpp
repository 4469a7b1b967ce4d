#include <algorithm>
#include <cmath>

#include "expr/numeric/eigen_solvers.hpp"

// After Martin, Reinsch and Wilkinson's tred2, and Bowdler, Martin, Reinsch and Wilkinson's tql2.

namespace quarion {
namespace {

class SymmetricSolver {
 public:
  explicit SymmetricSolver(zwCalcMatrix matrix)
      : n_(static_cast<int>(matrix.rows())), v_(std::move(matrix)), d_(n_), e_(n_) {}

  std::optional<CDecompEigen> Solve() && {
    for (int j = 0; j < n_; ++j) d_[j] = v_(n_ - 1, j);
    for (int i = n_ - 1; i > 0; --i) ReduceRow(i);
    AccumulateReflections();
    if (!Diagonalize()) return std::nullopt;
    Sort();
    return CDecompEigen{std::move(d_), std::vector<double>(n_), std::move(v_), {}};
  }

 private:
  /// Zeroes row i left of its subdiagonal. On entry `d_` holds the row; on exit the next one.
  void ReduceRow(int i) {
    double scale = 0;
    for (int k = 0; k < i; ++k) scale += std::abs(d_[k]);
    double h = 0;
    if (scale == 0) {
      e_[i] = d_[i - 1];
      for (int j = 0; j < i; ++j) v_(j, i) = 0;
    } else {
      for (int k = 0; k < i; ++k) {
        d_[k] /= scale;
        h += d_[k] * d_[k];
      }
      const double f = d_[i - 1];
      const double g = f > 0 ? -std::sqrt(h) : std::sqrt(h);
      e_[i] = scale * g;
      h -= f * g;
      d_[i - 1] = f - g;
      Reflect(i, h);
    }
    for (int j = 0; j < i; ++j) {
      d_[j] = v_(i - 1, j);
      v_(i, j) = 0;
    }
    d_[i] = h;
  }

  /// Applies I - d d^T / h from both sides to the leading block, and keeps d in column `size`.
  void Reflect(int size, double h) {
    std::fill_n(e_.begin(), size, 0.0);
    for (int j = 0; j < size; ++j) {
      v_(j, size) = d_[j];
      e_[j] += v_(j, j) * d_[j];
      for (int k = j + 1; k < size; ++k) {
        e_[j] += v_(k, j) * d_[k];
        e_[k] += v_(k, j) * d_[j];
      }
    }
    double f = 0;
    for (int j = 0; j < size; ++j) {
      e_[j] /= h;
      f += e_[j] * d_[j];
    }
    for (int j = 0; j < size; ++j) e_[j] -= f / (h + h) * d_[j];
    for (int j = 0; j < size; ++j) {
      for (int k = j; k < size; ++k) v_(k, j) -= d_[j] * e_[k] + e_[j] * d_[k];
    }
  }

  void AccumulateReflections() {
    for (int i = 0; i < n_ - 1; ++i) {
      v_(n_ - 1, i) = v_(i, i);
      v_(i, i) = 1;
      if (const double h = d_[i + 1]; h != 0) {
        for (int k = 0; k <= i; ++k) d_[k] = v_(k, i + 1) / h;
        for (int j = 0; j <= i; ++j) {
          double g = 0;
          for (int k = 0; k <= i; ++k) g += v_(k, i + 1) * v_(k, j);
          for (int k = 0; k <= i; ++k) v_(k, j) -= g * d_[k];
        }
      }
      for (int k = 0; k <= i; ++k) v_(k, i + 1) = 0;
    }
    for (int j = 0; j < n_; ++j) {
      d_[j] = v_(n_ - 1, j);
      v_(n_ - 1, j) = j == n_ - 1 ? 1 : 0;
    }
  }

  bool Diagonalize() {
    std::shift_left(e_.begin(), e_.end(), 1);
    e_.back() = 0;
    double shift = 0;
    double largest = 0;
    for (int l = 0; l < n_; ++l) {
      largest = std::max(largest, std::abs(d_[l]) + std::abs(e_[l]));
      const auto negligible = [&](int i) { return std::abs(e_[i]) <= kEigenEpsilon * largest; };
      int m = l;
      while (m < n_ - 1 && !negligible(m)) ++m;
      for (int sweeps = 0; m > l && !negligible(l); ++sweeps) {
        if (sweeps == kEigenSweepLimit) return false;
        shift += Sweep(l, m);
      }
      d_[l] += shift;
      e_[l] = 0;
    }
    return true;
  }

  /// One QL step on rows l to m. Returns the shift that it took from the diagonal.
  double Sweep(int l, int m) {
    const double first = d_[l];
    double p = (d_[l + 1] - first) / (2 * e_[l]);
    const double sum = p + (p < 0 ? -std::hypot(p, 1.0) : std::hypot(p, 1.0));
    d_[l] = e_[l] / sum;
    d_[l + 1] = e_[l] * sum;
    const double shift = first - d_[l];
    for (int i = l + 2; i < n_; ++i) d_[i] -= shift;

    const double dl1 = d_[l + 1];
    const double el1 = e_[l + 1];
    double c = 1, c2 = 1, c3 = 1, s = 0, s2 = 0;
    p = d_[m];
    for (int i = m - 1; i >= l; --i) {
      c3 = c2;
      c2 = c;
      s2 = s;
      const double g = c * e_[i];
      const double h = c * p;
      const double r = std::hypot(p, e_[i]);
      e_[i + 1] = s * r;
      s = e_[i] / r;
      c = p / r;
      p = c * d_[i] - s * g;
      d_[i + 1] = h + s * (c * g + s * d_[i]);
      for (int k = 0; k < n_; ++k) {
        const double next = v_(k, i + 1);
        v_(k, i + 1) = s * v_(k, i) + c * next;
        v_(k, i) = c * v_(k, i) - s * next;
      }
    }
    p = -s * s2 * c3 * el1 * e_[l] / dl1;
    e_[l] = s * p;
    d_[l] = c * p;
    return shift;
  }

  void Sort() {
    for (int i = 0; i < n_ - 1; ++i) {
      const auto smallest = std::min_element(d_.begin() + i, d_.end()) - d_.begin();
      std::swap(d_[i], d_[smallest]);
      for (int k = 0; k < n_; ++k) std::swap(v_(k, i), v_(k, smallest));
    }
  }

  const int n_;
  zwCalcMatrix v_;
  std::vector<double> d_;  // The diagonal.
  std::vector<double> e_;  // The subdiagonal.
};

}  // namespace

std::optional<CDecompEigen> SolveSymmetricEigenproblem(zwCalcMatrix matrix) {
  return SymmetricSolver(std::move(matrix)).Solve();
}

}  // namespace quarion
