#pragma once

#include <span>
#include <vector>

namespace quarion {

/// Linear interpolation in a table that is not empty and whose `x` does not fall. Beyond its ends
/// it keeps their values.
double InterpolateSorted(std::span<const double> x, std::span<const double> y, double query);

/// A shaft's speed over time, in revolutions per unit of that time.
struct SpeedTable {
  /// Both have the same length, of at least 1, and outlive the table.
  SpeedTable(std::span<const double> times, std::span<const double> speeds);

  double SpeedAt(double time) const { return InterpolateSorted(times, speeds, time); }
  double RevolutionsAt(double time) const { return InterpolateSorted(times, revolutions, time); }

  /// When a rising speed, or a count of revolutions, is reached.
  double TimeOfSpeed(double speed) const { return InterpolateSorted(speeds, times, speed); }
  double TimeOfRevolutions(double count) const {
    return InterpolateSorted(revolutions, times, count);
  }

  bool Covers(double time) const { return time >= times.front() && time <= times.back(); }

  std::span<const double> times;
  std::span<const double> speeds;
  std::vector<double> revolutions;  ///< Since the first time.
};

}  // namespace quarion
