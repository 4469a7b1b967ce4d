#pragma once

#include <functional>
#include <span>
#include <vector>

#include "expr/numeric/dense_matrix.hpp"

namespace quarion {

/// Fills all residuals for the given parameters. It may throw to abandon the fit.
using FitResidualFunction =
    std::function<void(std::span<const double> parameters, std::span<double> residuals)>;

/// Minimises a sum of squared residuals: Gauss-Newton inside a trust region, with Powell's dogleg
/// step and a central-difference Jacobian.
class CFunctionFitGenericWA {
 public:
  CFunctionFitGenericWA(FitResidualFunction function, std::size_t residual_count, double tolerance)
      : function_(std::move(function)), residual_count_(residual_count), tolerance_(tolerance) {}

  /// Moves `parameters` from their start values to the last accepted point. True when the gradient
  /// or the step fell below the tolerance within 100 iterations.
  bool Optimize(std::vector<double>& parameters);

  int iterations() const { return iterations_; }
  double sum_of_squares() const { return sum_of_squares_; }

 private:
  std::vector<double> Residuals(std::span<const double> parameters) const;
  zwCalcMatrix ComputeJacobian(std::vector<double> parameters) const;

  FitResidualFunction function_;
  std::size_t residual_count_;
  double tolerance_;
  int iterations_ = 0;
  double sum_of_squares_ = 0;
};

}  // namespace quarion
