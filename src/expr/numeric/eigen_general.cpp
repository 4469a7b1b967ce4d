/*
 * Finds the eigenvalues and eigenvectors of a real square matrix through its Schur form.
 * Reflections first bring h_ to Hessenberg form, then double-shift QR steps split off one or two
 * eigenvalues at a time from the bottom, and back substitution writes the eigenvectors of that
 * form over h_. Meanwhile v_ gathers the orthogonal transformations, and a final product with it
 * carries the vectors back to the given matrix. The stages share these members and only work in
 * this order.
 */
#include <algorithm>
#include <cmath>
#include <complex>

#include "expr/numeric/eigen_solvers.hpp"

// After Martin and Wilkinson's orthes, and Peters and Wilkinson's hqr2.

namespace quarion {
namespace {

using Complex = std::complex<double>;
using std::abs;

/// Smith's division, which does not overflow on the way.
Complex Cdiv(Complex x, Complex y) {
  // Dividing by the larger part keeps the ratio r at most 1 in magnitude. For 10 / (4 + 2i), r is
  // 0.5 and the divisor 5, which gives 2 - i.
  if (abs(y.real()) > abs(y.imag())) {
    const double r = y.imag() / y.real();
    return Complex(x.real() + r * x.imag(), x.imag() - r * x.real()) / (y.real() + r * y.imag());
  }
  const double r = y.real() / y.imag();
  return Complex(r * x.real() + x.imag(), r * x.imag() - x.real()) / (y.imag() + r * y.real());
}

// Good for one run: Solve consumes the matrix and moves the results out, hence its && qualifier.
class GeneralSolver {
 public:
  explicit GeneralSolver(zwCalcMatrix matrix)
      : size_(static_cast<int>(matrix.rows())),
        h_(std::move(matrix)),
        v_(zwCalcMatrix::Identity(size_)),
        d_(size_),
        e_(size_) {}

  std::optional<CDecompEigen> Solve() && {
    ReduceToHessenberg();
    // Only the Hessenberg part counts, since the places below the subdiagonal still hold
    // reflection vectors. The norm must be taken before the QR steps, which use it as a fallback
    // scale.
    for (int i = 0; i < size_; ++i) {
      for (int j = std::max(i - 1, 0); j < size_; ++j) norm_ += abs(h_(i, j));
    }
    if (!ReduceToSchur()) return std::nullopt;
    // Each substitution overwrites its own columns of h_ but needs those to the left intact, so
    // the order is from right to left. A pair is handled at its second member, whose imaginary
    // part is negative.
    for (int n = size_ - 1; n >= 0; --n) {
      if (e_[n] == 0) SubstituteReal(n);
      if (e_[n] < 0) SubstituteComplex(n);
    }
    TransformBack();
    return CDecompEigen{std::move(d_), std::move(e_), std::move(v_), {}};
  }

 private:
  /// The trailing 2 by 2 block that sets the shifts: its diagonal and its off-diagonal product.
  struct Shifts {
    double x, y, w;
  };

  /// The column that a Householder reflection of three rows turns onto its first axis.
  struct Bulge {
    // Returns the factor that was divided out, so that the caller can scale the result back. A
    // zero column stays as it is.
    double Normalize() {
      const double scale = abs(p) + abs(q) + abs(r);
      if (scale != 0) *this = {p / scale, q / scale, r / scale};
      return scale;
    }

    double p, q, r;
  };

  void ReduceToHessenberg() {
    std::vector<double> ort(size_);
    for (int m = 1; m < size_ - 1; ++m) ReduceColumn(m, ort);
    // The reflections are gathered last to first. ReduceColumn left the head of each vector in
    // ort[m] and the rest in column m - 1 of h_.
    for (int m = size_ - 2; m >= 1; --m) {
      if (h_(m, m - 1) == 0) continue;
      for (int i = m + 1; i < size_; ++i) ort[i] = h_(i, m - 1);
      for (int j = m; j < size_; ++j) {
        double g = 0;
        for (int i = m; i < size_; ++i) g += ort[i] * v_(i, j);
        // The product of ort[m] and the subdiagonal element is minus half the squared length of
        // the vector, hence the plus sign below. Dividing in two steps avoids forming that
        // product, which could underflow.
        g = g / ort[m] / h_(m, m - 1);
        for (int i = m; i < size_; ++i) v_(i, j) += g * ort[i];
      }
    }
  }

  /// Zeroes column m - 1 below row m; those places keep the reflection's vector instead.
  void ReduceColumn(int m, std::vector<double>& ort) {
    double scale = 0;
    for (int i = m; i < size_; ++i) scale += abs(h_(i, m - 1));
    if (scale == 0) return;
    double h = 0;
    for (int i = size_ - 1; i >= m; --i) {
      ort[i] = h_(i, m - 1) / scale;
      h += ort[i] * ort[i];
    }
    // The sign is opposite to that of ort[m], so the subtraction below cannot cancel. A column
    // with 3 and 4 has scale 7 and g = -5/7, and its subdiagonal element becomes -5.
    const double g = ort[m] > 0 ? -std::sqrt(h) : std::sqrt(h);
    h -= ort[m] * g;
    ort[m] -= g;

    const auto reflect = [&](auto&& element) {
      double f = 0;
      for (int i = size_ - 1; i >= m; --i) f += ort[i] * element(i);
      for (int i = m; i < size_; ++i) element(i) -= f / h * ort[i];
    };
    // Applying the reflection from both sides keeps the eigenvalues. Column m - 1 is left out
    // because it stores the vector.
    for (int j = m; j < size_; ++j) reflect([&](int i) -> double& { return h_(i, j); });
    for (int i = 0; i < size_; ++i) reflect([&](int j) -> double& { return h_(i, j); });
    ort[m] *= scale;
    h_(m, m - 1) = scale * g;
  }

  // Row n is the last one whose eigenvalue is still open. A block of one or two rows is finished
  // at once and the step count starts again; a longer one gets another QR step, and reaching the
  // limit gives up.
  bool ReduceToSchur() {
    for (int n = size_ - 1, steps = 0; n >= 0;) {
      const int l = StartOfBlock(n);
      if (l < n - 1) {
        if (steps == kEigenSweepLimit) return false;
        QrStep(l, n, ChooseShifts(n, steps++));
        continue;
      }
      if (l == n) {
        // Shifts taken off the diagonal earlier are restored as each eigenvalue is finished.
        d_[n] = h_(n, n) += exceptional_shift_;
      } else {
        TakeTwoRoots(n);
      }
      n = l - 1;
      steps = 0;
    }
    return true;
  }

  /// The first row of the unreduced block that ends with row n.
  int StartOfBlock(int n) const {
    for (int l = n; l > 0; --l) {
      const double s = abs(h_(l - 1, l - 1)) + abs(h_(l, l));
      // A subdiagonal element counts as zero when it is negligible beside its diagonal neighbours,
      // or beside the whole matrix if both of those are zero.
      if (abs(h_(l, l - 1)) < kEigenEpsilon * (s == 0 ? norm_ : s)) return l;
    }
    return 0;
  }

  void TakeTwoRoots(int n) {
    const double w = h_(n, n - 1) * h_(n - 1, n);
    const double p = (h_(n - 1, n - 1) - h_(n, n)) / 2;
    const double discriminant = p * p + w;
    const double root = std::sqrt(abs(discriminant));
    h_(n - 1, n - 1) += exceptional_shift_;
    const double x = h_(n, n) += exceptional_shift_;
    // Complex roots share the mean of the two diagonal elements as real part. Their block stays
    // unreduced in h_, and the substitutions treat it as a pair.
    if (discriminant < 0) {
      d_[n - 1] = d_[n] = x + p;
      e_[n - 1] = root;
      e_[n] = -root;
      return;
    }
    // Giving root the sign of p avoids cancellation, and the other eigenvalue follows from w / z.
    // For rows 4 1 and 2 3, w is 2, p 0.5 and root 1.5, so z is 2 and the eigenvalues are 3 + 2 =
    // 5 and 3 - 2 / 2 = 2.
    const double z = p >= 0 ? p + root : p - root;
    d_[n - 1] = x + z;
    d_[n] = z != 0 ? x - w / z : x + z;

    // The rotation turns the first axis onto an eigenvector of the block, which makes the block
    // upper triangular. It runs over full rows and columns because the eigenvectors need the whole
    // Schur form.
    const double length = std::hypot(h_(n, n - 1), z);
    const auto rotate = [sine = h_(n, n - 1) / length, cosine = z / length](double& a, double& b) {
      const double first = a;
      a = cosine * first + sine * b;
      b = cosine * b - sine * first;
    };
    for (int j = n - 1; j < size_; ++j) rotate(h_(n - 1, j), h_(n, j));
    for (int i = 0; i <= n; ++i) rotate(h_(i, n - 1), h_(i, n));
    for (int i = 0; i < size_; ++i) rotate(v_(i, n - 1), v_(i, n));
  }

  /// After 10 and after 30 fruitless steps, an arbitrary shift breaks the cycle.
  Shifts ChooseShifts(int n, int steps) {
    const Shifts usual = {h_(n, n), h_(n - 1, n - 1), h_(n, n - 1) * h_(n - 1, n)};
    const auto shift_diagonal = [&](double amount) {
      exceptional_shift_ += amount;
      // Rows after n are finished and have their shift back already, so they are left alone.
      for (int i = 0; i <= n; ++i) h_(i, i) -= amount;
    };
    if (steps == 10) {
      shift_diagonal(usual.x);
      const double s = abs(h_(n, n - 1)) + abs(h_(n - 1, n - 2));
      return {0.75 * s, 0.75 * s, -0.4375 * s * s};
    }
    const double half = (usual.y - usual.x) / 2;
    if (steps == 30 && half * half + usual.w > 0) {
      const double root = std::sqrt(half * half + usual.w);
      // This is the root of the trailing block nearer to its last diagonal element, and the branch
      // is taken only if the roots are real.
      shift_diagonal(usual.x - usual.w / (half < 0 ? half - root : half + root));
      return {0.964, 0.964, 0.964};
    }
    return usual;
  }

  /// Starts below two consecutive small subdiagonal elements, if there are any.
  std::pair<int, Bulge> StartOfStep(int l, int n, const Shifts& shifts) const {
    for (int m = n - 2;; --m) {
      const double z = h_(m, m);
      const double r = shifts.x - z;
      const double s = shifts.y - z;
      // Up to a common factor, this is the first column of the doubly shifted matrix product,
      // which has just three nonzero entries in Hessenberg form.
      Bulge b = {(r * s - shifts.w) / h_(m + 1, m) + h_(m, m + 1), h_(m + 1, m + 1) - z - r - s,
                 h_(m + 2, m + 1)};
      b.Normalize();
      // Must precede the test below, which reads row m - 1 and would leave the block, or even the
      // matrix.
      if (m == l) return {m, b};
      const double diagonal = abs(h_(m - 1, m - 1)) + abs(z) + abs(h_(m + 1, m + 1));
      if (abs(h_(m, m - 1)) * (abs(b.q) + abs(b.r)) < kEigenEpsilon * abs(b.p) * diagonal) {
        return {m, b};
      }
    }
  }

  /// Chases the bulge of one double shift down rows l to n.
  void QrStep(int l, int n, const Shifts& shifts) {
    auto [m, bulge] = StartOfStep(l, n, shifts);
    // These places hold old reflection vectors or remains of the previous step's bulge. The step
    // treats them as zeros, so they have to be cleared first.
    for (int i = m + 2; i <= n; ++i) {
      h_(i, i - 2) = 0;
      if (i > m + 2) h_(i, i - 3) = 0;
    }
    for (int k = m; k < n; ++k) {
      double scale = 1;
      if (k != m) {
        // The last reflection, at k = n - 1, covers only two rows.
        bulge = {h_(k, k - 1), h_(k + 1, k - 1), k + 1 < n ? h_(k + 2, k - 1) : 0};
        scale = bulge.Normalize();
      }
      double length = std::sqrt(bulge.p * bulge.p + bulge.q * bulge.q + bulge.r * bulge.r);
      if (length == 0) continue;
      // With the sign of p, the sum p + length in ReflectRows cannot cancel.
      if (bulge.p < 0) length = -length;
      if (k != m) {
        h_(k, k - 1) = -length * scale;
      } else if (l != m) {
        // When the step starts inside the block, the small element to the left of it only changes
        // its sign.
        h_(k, k - 1) = -h_(k, k - 1);
      }
      ReflectRows(k, n, bulge, length);
    }
  }

  // Applies the reflection to rows and then to columns, with the vector split into two differently
  // scaled copies. For p = 3, q = 4 and length 5, left is 1.6, 0.8 and right is 1, 0.5; the column
  // 3, 4 has the sum 5 and becomes -5, 0.
  void ReflectRows(int k, int n, const Bulge& bulge, double length) {
    const bool three_rows = k + 1 < n;
    const double lead = bulge.p + length;
    const Bulge left = {lead / length, bulge.q / length, bulge.r / length};
    const Bulge right = {1, bulge.q / lead, bulge.r / lead};
    const auto apply = [&](const Bulge& gather, const Bulge& scatter, auto&& element) {
      double sum = gather.p * element(k) + gather.q * element(k + 1);
      if (three_rows) {
        sum += gather.r * element(k + 2);
        element(k + 2) -= sum * scatter.r;
      }
      element(k) -= sum * scatter.p;
      element(k + 1) -= sum * scatter.q;
    };
    for (int j = k; j < size_; ++j) apply(right, left, [&](int i) -> double& { return h_(i, j); });
    // Below row k + 3 these columns hold zeros in Hessenberg form, so the loop can stop there.
    for (int i = 0; i <= std::min(n, k + 3); ++i) {
      apply(left, right, [&](int j) -> double& { return h_(i, j); });
    }
    for (int i = 0; i < size_; ++i) apply(left, right, [&](int j) -> double& { return v_(i, j); });
  }

  /// Row i of the Schur form times column `column`, over entries `first` to `last`.
  double RowTimesVector(int i, int column, int first, int last) const {
    double sum = 0;
    for (int j = first; j <= last; ++j) sum += h_(i, j) * h_(j, column);
    return sum;
  }

  /// Scales down a growing vector, whose newest component is in row i.
  void ControlOverflow(int i, int first_column, int n) {
    const double t = std::max(abs(h_(i, first_column)), abs(h_(i, n)));
    if (kEigenEpsilon * t * t <= 1) return;
    for (int j = i; j <= n; ++j) {
      for (int column = first_column; column <= n; ++column) h_(j, column) /= t;
    }
  }

  /// Replaces column n by the Schur form's eigenvector for the real eigenvalue n.
  void SubstituteReal(int n) {
    const double p = d_[n];
    // With 1 as the last component, the first sum for each row picks up the coefficient in column
    // n before the result replaces it.
    h_(n, n) = 1;
    for (int i = n - 1, solved = n; i >= 0; --i) {
      if (e_[i] < 0) continue;  // The second row of a block is solved with its first.
      const double w = h_(i, i) - p;
      const double r = RowTimesVector(i, n, solved, n);
      if (e_[i] == 0) {
        // A zero difference means a repeated eigenvalue; a tiny divisor stands in for it so that
        // the substitution can go on.
        h_(i, n) = -r / (w != 0 ? w : kEigenEpsilon * norm_);
      } else {
        const double x = h_(i, i + 1);
        const double y = h_(i + 1, i);
        const double z = h_(i + 1, i + 1) - p;
        const double s = RowTimesVector(i + 1, n, solved, n);
        // Two equations, with w, x and y, z as coefficients and -r, -s on the right, are solved by
        // Cramer's rule. The determinant is written with the block's eigenvalues, and the second
        // unknown comes from the equation with the larger coefficient.
        const double t = (x * s - z * r) / ((d_[i] - p) * (d_[i] - p) + e_[i] * e_[i]);
        h_(i, n) = t;
        h_(i + 1, n) = abs(x) > abs(z) ? (-r - w * t) / x : (-s - y * t) / z;
      }
      solved = i;
      ControlOverflow(i, n, n);
    }
  }

  /// Replaces columns n - 1 and n by the two parts of the eigenvector of that conjugate pair.
  void SubstituteComplex(int n) {
    const double p = d_[n];
    // As q is negative, adding it as imaginary part below subtracts the eigenvalue with the
    // positive imaginary part. The vector therefore belongs to the first of the pair.
    const double q = e_[n];
    const auto store = [&](int i, Complex value) {
      h_(i, n - 1) = value.real();
      h_(i, n) = value.imag();
    };
    store(n - 1, abs(h_(n, n - 1)) > abs(h_(n - 1, n))
                     ? Complex(q, p - h_(n, n)) / h_(n, n - 1)
                     : Cdiv({0, -h_(n - 1, n)}, {h_(n - 1, n - 1) - p, q}));
    // The last component is chosen as i, so column n - 1 gets a zero here and TransformBack can
    // stop at the diagonal. The call above has to come first, because it still reads both places.
    store(n, {0, 1});

    for (int i = n - 2, solved = n - 1; i >= 0; --i) {
      if (e_[i] < 0) continue;
      const auto known = [&](int row) {
        return Complex(RowTimesVector(row, n - 1, solved, n), RowTimesVector(row, n, solved, n));
      };
      const Complex w(h_(i, i) - p, q);
      const Complex r = known(i);
      if (e_[i] == 0) {
        store(i, Cdiv(-r, w == 0.0 ? kEigenEpsilon * norm_ : w));
      } else {
        const double x = h_(i, i + 1);
        const double y = h_(i + 1, i);
        const Complex z(h_(i + 1, i + 1) - p, q);
        const Complex s = known(i + 1);
        Complex determinant((d_[i] - p) * (d_[i] - p) + e_[i] * e_[i] - q * q, (d_[i] - p) * 2 * q);
        // The determinant vanishes when this block has the same eigenvalue pair, and a small value
        // relative to the matrix replaces it.
        if (determinant == 0.0) {
          determinant =
              kEigenEpsilon * norm_ * (abs(w.real()) + abs(q) + abs(x) + abs(y) + abs(z.real()));
        }
        const Complex t = Cdiv(x * s - z * r, determinant);
        store(i, t);
        store(i + 1, abs(x) > abs(z.real()) + abs(q) ? (-r - w * t) / x : Cdiv(-s - y * t, z));
      }
      solved = i;
      ControlOverflow(i, n - 1, n);
    }
  }

  // Multiplies v_ by the triangle of vectors in place. Column j needs only columns up to j, so
  // going from right to left reads each one before it is overwritten.
  void TransformBack() {
    for (int j = size_ - 1; j >= 0; --j) {
      for (int i = 0; i < size_; ++i) {
        double sum = 0;
        for (int k = 0; k <= j; ++k) sum += v_(i, k) * h_(k, j);
        v_(i, j) = sum;
      }
    }
  }

  // Declared first because it is initialised from the matrix before h_ takes that over. It is
  // signed so that loops can count down past zero.
  const int size_;
  zwCalcMatrix h_;
  zwCalcMatrix v_;
  std::vector<double> d_;  // The real parts of the eigenvalues.
  std::vector<double> e_;  // Their imaginary parts.
  double norm_ = 0;
  // The total taken off the diagonal of the rows still open.
  double exceptional_shift_ = 0;
};

}  // namespace

// Expects a square matrix of finite elements. The imaginary vectors are returned empty, with
// complex pairs still packed in the real ones.
std::optional<CDecompEigen> SolveGeneralEigenproblem(zwCalcMatrix matrix) {
  return GeneralSolver(std::move(matrix)).Solve();
}

}  // namespace quarion
