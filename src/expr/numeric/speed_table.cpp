/*
 * Looks values up in sorted tables by linear interpolation, and fills a SpeedTable's revolutions
 * with the running integral of its speeds.
 */
#include "expr/numeric/speed_table.hpp"

#include <algorithm>

#include "expr/numeric/trapezoid.hpp"

namespace quarion {

double InterpolateSorted(std::span<const double> x, std::span<const double> y, double query) {
  // Finds the first entry not below the query, so the division below has x[i - 1] < query < x[i].
  const std::size_t i = std::ranges::lower_bound(x, query) - x.begin();
  if (i == x.size()) return y[i - 1];
  if (i == 0 || x[i] == query) return y[i];
  return y[i - 1] + (query - x[i - 1]) / (x[i] - x[i - 1]) * (y[i] - y[i - 1]);
}

SpeedTable::SpeedTable(std::span<const double> times, std::span<const double> speeds)
    : times(times), speeds(speeds), revolutions(RunningIntegral(times, speeds)) {}

}  // namespace quarion
