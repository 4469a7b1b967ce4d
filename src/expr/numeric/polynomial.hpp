#pragma once

#include <optional>
#include <span>
#include <vector>

// Coefficients come constant term first.

namespace quarion {

double EvaluatePolynomial(std::span<const double> coefficients, double x);

/// The least-squares polynomial, from the normal equations. Nothing when the points do not
/// determine it.
std::optional<std::vector<double>> FitPolynomial(std::span<const double> x,
                                                 std::span<const double> y, std::size_t order);

}  // namespace quarion
