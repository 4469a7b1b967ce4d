#include "expr/numeric/akima.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace quarion {
namespace {

bool Increases(std::span<const double> values) {
  return std::ranges::adjacent_find(values, std::greater_equal<>()) == values.end();
}

/// The slopes of the intervals, with two more at each end. Those follow the parabola through the
/// three end points, in steps of the end interval: each step changes its slope by the same amount.
std::vector<double> ExtendedSlopes(std::span<const double> x, std::span<const double> y) {
  const std::size_t n = x.size();
  std::vector<double> m(n + 3);
  for (std::size_t k = 0; k + 1 < n; ++k) m[k + 2] = (y[k + 1] - y[k]) / (x[k + 1] - x[k]);

  const double left = 2 * (m[3] - m[2]) / (x[2] - x[0]) * (x[1] - x[0]);
  m[1] = m[2] - left;
  m[0] = m[1] - left;
  const double right = 2 * (m[n] - m[n - 1]) / (x[n - 1] - x[n - 3]) * (x[n - 1] - x[n - 2]);
  m[n + 1] = m[n] + right;
  m[n + 2] = m[n + 1] + right;
  return m;
}

/// The derivative at the point between the second and the third of four slopes.
double Tangent(const double* m) {
  const double before = std::abs(m[1] - m[0]);
  const double after = std::abs(m[3] - m[2]);
  if (before + after == 0) return (m[1] + m[2]) / 2;
  return (before * m[2] + after * m[1]) / (before + after);
}

}  // namespace

std::optional<std::vector<double>> AkimaInterpolate(std::span<const double> x,
                                                    std::span<const double> y,
                                                    std::span<const double> queries) {
  if (x.size() < 3 || y.size() != x.size() || !Increases(x) || !Increases(queries)) {
    return std::nullopt;
  }
  const std::vector<double> slopes = ExtendedSlopes(x, y);
  std::vector<double> values;
  values.reserve(queries.size());
  std::size_t i = 0;
  for (double query : queries) {
    while (i + 2 < x.size() && query >= x[i + 1]) ++i;
    const double width = x[i + 1] - x[i];
    const double left = Tangent(&slopes[i]);
    const double right = Tangent(&slopes[i + 1]);
    const double a2 = (3 * slopes[i + 2] - 2 * left - right) / width;
    const double a3 = (left + right - 2 * slopes[i + 2]) / (width * width);
    const double d = query - x[i];
    values.push_back(y[i] + d * (left + d * (a2 + d * a3)));
  }
  return values;
}

}  // namespace quarion
