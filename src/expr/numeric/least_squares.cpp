#include "expr/numeric/least_squares.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "expr/numeric/cholesky.hpp"

namespace quarion {
namespace {

using Vector = std::vector<double>;

constexpr int kIterationLimit = 100;
constexpr double kLargestRadius = 1000;

double Norm(const Vector& vector) { return std::sqrt(SquaredNorm(vector)); }

Vector Scaled(double factor, Vector vector) {
  for (double& entry : vector) entry *= factor;
  return vector;
}

/// a + factor b
Vector Combined(Vector a, double factor, const Vector& b) {
  for (std::size_t i = 0; i < a.size(); ++i) a[i] += factor * b[i];
  return a;
}

/// Solves the normal equations, damping their diagonal when they are not positive definite.
Vector GaussNewtonStep(zwCalcMatrix& normal, Vector gradient) {
  CDecompCholesky cholesky;
  if (!cholesky.Decompose(normal)) {
    for (std::size_t i = 0; i < normal.rows(); ++i) normal(i, i) += (normal(i, i) + 1) * 0.0001;
    cholesky.Decompose(normal);
  }
  cholesky.Solve(gradient);
  return gradient;
}

/// Where the line from the Cauchy point to the Gauss-Newton step leaves the region.
Vector Dogleg(const Vector& cauchy, const Vector& newton, double radius) {
  const Vector leg = Combined(newton, -1, cauchy);
  const double a = SquaredNorm(leg);
  const double b = 2 * DotProduct(cauchy, leg);
  const double c = SquaredNorm(cauchy) - radius * radius;
  const double root = std::sqrt(b * b - 4 * a * c);
  const double q = -0.5 * (b < 0 ? b - root : b + root);
  return Combined(cauchy, q / a >= 0 && q / a <= 1 ? q / a : c / q, leg);
}

class TrustRegion {
 public:
  /// The step to subtract from the parameters. The first one sets the radius.
  Vector Step(zwCalcMatrix normal, const Vector& gradient) {
    const Vector newton = GaussNewtonStep(normal, gradient);
    on_boundary_ = !(radius_ && *radius_ >= Norm(newton));
    if (!on_boundary_) return newton;

    const Vector cauchy =
        Scaled(SquaredNorm(gradient) / DotProduct(gradient, normal * gradient), gradient);
    if (!radius_) radius_ = std::min(Norm(cauchy), kLargestRadius);
    if (Norm(cauchy) >= *radius_) return Scaled(*radius_ / Norm(gradient), gradient);
    return Dogleg(cauchy, newton, *radius_);
  }

  void Adapt(double gain_ratio, double step_length) {
    if (gain_ratio <= 0.25) {
      radius_ = 0.25 * step_length;
    } else if (gain_ratio > 0.75 && on_boundary_) {
      radius_ = std::min(2 * *radius_, kLargestRadius);
    }
  }

 private:
  std::optional<double> radius_;
  bool on_boundary_ = false;
};

/// The reduction achieved over the one predicted; 0 where the residuals are not finite.
double GainRatio(double before, double predicted, double after) {
  if (!std::isfinite(after)) return 0;
  const double expected = before - predicted;
  const double achieved = before - after;
  return std::abs(expected) > 1e-12 * std::abs(achieved) ? achieved / expected : 1;
}

}  // namespace

Vector CFunctionFitGenericWA::Residuals(std::span<const double> parameters) const {
  Vector residuals(residual_count_);
  function_(parameters, residuals);
  return residuals;
}

zwCalcMatrix CFunctionFitGenericWA::ComputeJacobian(Vector parameters) const {
  const double relative_step = std::cbrt(0x1p-52);
  zwCalcMatrix jacobian(residual_count_, parameters.size());
  for (std::size_t j = 0; j < parameters.size(); ++j) {
    const double x = parameters[j];
    const double wanted = std::abs(x) * relative_step;
    parameters[j] = x + (wanted == 0 ? relative_step : wanted);
    const double width = 2 * (parameters[j] - x);  // Twice the step that could be represented.
    const Vector ahead = Residuals(parameters);
    parameters[j] -= width;
    const Vector behind = Residuals(parameters);
    parameters[j] = x;
    for (std::size_t i = 0; i < residual_count_; ++i)
      jacobian(i, j) = (ahead[i] - behind[i]) / width;
  }
  return jacobian;
}

bool CFunctionFitGenericWA::Optimize(Vector& parameters) {
  Vector residuals = Residuals(parameters);
  sum_of_squares_ = SquaredNorm(residuals);
  TrustRegion region;
  for (iterations_ = 1;; ++iterations_) {
    const zwCalcMatrix jacobian = ComputeJacobian(parameters);
    const zwCalcMatrix transposed = jacobian.Transposed();
    const Vector gradient = transposed * residuals;
    if (tolerance_ > Norm(gradient)) return true;

    const Vector step = region.Step(transposed * jacobian, gradient);
    if (Norm(parameters) * tolerance_ > Norm(step)) return true;

    Vector trial = Combined(parameters, -1, step);
    Vector trial_residuals = Residuals(trial);
    const double predicted = SquaredNorm(Combined(residuals, -1, jacobian * step));
    const double ratio = GainRatio(sum_of_squares_, predicted, SquaredNorm(trial_residuals));
    if (ratio > 0.25) {
      parameters = std::move(trial);
      residuals = std::move(trial_residuals);
      sum_of_squares_ = SquaredNorm(residuals);
    }
    region.Adapt(ratio, Norm(step));
    if (iterations_ == kIterationLimit) return false;
  }
}

}  // namespace quarion
