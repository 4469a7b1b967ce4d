/*
 * Reads a part's shell formulation and point count from its section, and turns a count or
 * percentage of failed points into a share of the thickness.
 */
#include "convert/core/shell_failure.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quarion::sdiD2Q {
namespace {

constexpr int kMultiPointFormulations[] = {-16, 9, 16, 17, 18, 20, 21, 22, 26, 30};

/// By the number of points through the thickness: half the thickness between two of them.
constexpr double kThicknessWeights[] = {0, 0, 0.5, 0.25, 0.1667, 0.125, 0.1, 0.0833};

}  // namespace

ShellFailure ShellFailure::Of(const Source& part) {
  const Source section = part.Ref(Maybe("SECID"));
  if (!part) return {};
  return {true, section.Int(Maybe("LSD_ELFORM")), section.Int(Maybe("LSD_NIP"))};
}

bool ShellFailure::IsMultiPoint() const {
  return std::ranges::find(kMultiPointFormulations, formulation) !=
         std::end(kMultiPointFormulations);
}

// Both -60 and -160 give 0.6.
double ShellFailure::PercentShare(double failed_points) {
  const double percent = std::abs(failed_points);
  return (failed_points < -100 ? percent - 100 : percent) / 100;
}

// A percentage is first rounded up to whole points: with 5 points, -50 gives ceil(0.5 * 5) = 3,
// and so (2 * 3 - 1) * 0.125 = 0.625. A positive value is taken as the count itself.
double ShellFailure::ThicknessShare(double failed_points) const {
  if (points < 2 || points >= static_cast<int>(std::size(kThicknessWeights))) return 0;
  const double count =
      failed_points > 0 ? failed_points : std::ceil(PercentShare(failed_points) * points);
  return (2 * count - 1) * kThicknessWeights[points];
}

}  // namespace quarion::sdiD2Q
