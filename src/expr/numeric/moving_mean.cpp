/*
 * Smooths a curve by replacing each ordinate with the mean of the curve over a window around it.
 * Each pass builds an AreaTable from the means of the pass before; the table holds copies, so the
 * means can be overwritten while it is read.
 */
#include "expr/numeric/moving_mean.hpp"

#include <algorithm>

#include "expr/numeric/trapezoid.hpp"

namespace quarion {
namespace {

class AreaTable {
 public:
  AreaTable(std::span<const double> x, std::span<const double> y, bool reflected) {
    const auto add = [this](double abscissa, double ordinate) {
      x_.push_back(abscissa);
      y_.push_back(ordinate);
    };
    const std::size_t last = x.size() - 1;
    // The end points themselves are not repeated: x = 0, 1, 3 becomes -3, -1, 0, 1, 3, 5, 6.
    for (std::size_t k = last; reflected && k > 0; --k) add(2 * x[0] - x[k], 2 * y[0] - y[k]);
    for (std::size_t k = 0; k <= last; ++k) add(x[k], y[k]);
    for (std::size_t k = last; reflected && k-- > 0;) add(2 * x[last] - x[k], 2 * y[last] - y[k]);
    areas_ = RunningIntegral(x_, y_);
  }

  /// Over the part of the window that the curve covers.
  double Mean(double low, double high) const {
    low = std::max(low, x_.front());
    high = std::min(high, x_.back());
    const std::size_t first = SegmentOf(low);
    const std::size_t last = SegmentOf(high);
    // Within one segment the mean is that of the two end values.
    if (first == last) return (At(first, low) + At(first, high)) / 2;
    const double head = (At(first, low) + y_[first + 1]) * (x_[first + 1] - low) / 2;
    const double tail = (y_[last] + At(last, high)) * (high - x_[last]) / 2;
    // Whole segments come from the running areas, the cut ones at both ends from head and tail.
    return (areas_[last] - areas_[first + 1] + head + tail) / (high - low);
  }

 private:
  std::size_t SegmentOf(double abscissa) const {
    // Leaving out the first and last point keeps the result between 0 and size - 2, so that point
    // k + 1 exists.
    return std::upper_bound(x_.begin() + 1, x_.end() - 1, abscissa) - x_.begin() - 1;
  }

  double At(std::size_t k, double abscissa) const {
    if (abscissa == x_[k]) return y_[k];
    return y_[k] + (abscissa - x_[k]) / (x_[k + 1] - x_[k]) * (y_[k + 1] - y_[k]);
  }

  std::vector<double> x_;
  std::vector<double> y_;
  std::vector<double> areas_;
};

}  // namespace

std::vector<double> MovingMean(std::span<const double> x, std::span<const double> y, double width,
                               CurveEnds ends, std::size_t passes) {
  std::vector<double> means(y.begin(), y.end());
  for (std::size_t pass = 0; pass < passes; ++pass) {
    const AreaTable table(x, means, ends == CurveEnds::kReflected);
    double half = ends == CurveEnds::kNarrowed ? 0 : width / 2;
    for (std::size_t i = 0; i < x.size(); ++i) {
      means[i] = x[i] - half < x[i] + half ? table.Mean(x[i] - half, x[i] + half) : y[i];
      if (ends != CurveEnds::kNarrowed) continue;
      const double behind = x[i] - x.front();
      const double ahead = x.back() - x[i];
      // Sets the half width for the next point. With x = 0, 1, 2, 3, 4 and width 4 the points use
      // 0, 0, 1, 2, 1, and Mean clips what still passes the end.
      half = half > behind ? behind : half > ahead ? ahead : std::min(behind, width / 2);
    }
  }
  return means;
}

}  // namespace quarion
