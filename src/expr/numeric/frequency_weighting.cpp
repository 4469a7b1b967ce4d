#include "expr/numeric/frequency_weighting.hpp"

#include <cmath>

namespace quarion {

double FrequencyWeight(Weighting curve, double f) {
  using std::hypot;
  const double low_pass = 12200.0 * 12200.0 / (f * f + 12200.0 * 12200.0);
  const double band_pass = low_pass * f * f / (f * f + 20.6 * 20.6);
  switch (curve) {
    case Weighting::kA:
      return band_pass * f * f / (hypot(f, 107.7) * hypot(f, 737.9)) / 0.794346395802295;
    case Weighting::kB:
      return band_pass * f / hypot(f, 158.5) / 0.9806630430718936;
    case Weighting::kC:
      return band_pass / 0.9929048655202054;
    case Weighting::kU:
      break;
  }
  return low_pass / (hypot(f + 8800, 7850) * hypot(f - 8800, 7850)) /
         (hypot(f + 12150, 2900) * hypot(f - 12150, 2900)) / 4.6078641892082647e-17;
}

}  // namespace quarion
