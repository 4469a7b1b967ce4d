/*
 * Tapers blocks of samples ahead of spectral analysis. Apply is the way in: it has SetSize bring
 * the cached coefficients to the data's length through Coefficient, then sums the weights in one
 * pass and writes the output in a second. The cache is keyed by length alone, which suffices
 * because no method shown changes shape or alpha after construction.
 */
#include "expr/numeric/window_function.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using std::numbers::pi;
using enum WindowFunction::Shape;

// Sums ((z/2)^k / k!)^2. The float factorial bounds the term count: 32! is about 2.6e35 and fits,
// while 35! would overflow to infinity.
float BesselI0Series(float z) {
  double sum = 1;
  float factorial = 1;
  for (int k = 1; k <= 32; ++k) {
    factorial *= static_cast<float>(k);
    const double term = std::pow(z / 2.0, k) / factorial;
    sum += term * term;
  }
  return static_cast<float>(sum);
}

}  // namespace

std::optional<WindowFunction> WindowFunction::FromWord(std::string_view word) {
  constexpr std::pair<std::string_view, Shape> kWords[] = {
      {"parzen", Parzen},
      {"hamming", Hamming},
      {"blackman_harris", Blackman_Harris},
      {"welch", Welch},
      {"kaiser_bessel", Kaiser_Bessel},
  };
  if (EqualsIgnoringCase(word, "none")) return std::nullopt;
  for (const auto& [name, shape] : kWords) {
    if (EqualsIgnoringCase(word, name)) return WindowFunction(shape);
  }
  // The word "hanning" also ends here, as the table has no entry for it.
  return WindowFunction(Hanning);
}

float WindowFunction::Coefficient(double index, double size) const {
  const double angle = 2 * pi * index / size;
  // Runs from -1 at index 0 to just under 1. For size 8, index 2 gives -0.5, hence 0.5 for Parzen
  // and 0.75 for Welch.
  const double u = (index - 0.5 * size) / (0.5 * size);
  switch (shape_) {
    case Hamming:
      return static_cast<float>(0.54 - 0.46 * std::cos(angle));
    case Hanning:
      return static_cast<float>(0.5 * (1 - std::cos(angle)));
    case Blackman_Harris:
      return static_cast<float>(0.42 - 0.5 * std::cos(angle) + 0.08 * std::cos(2 * angle));
    case Welch:
      return static_cast<float>(1 - u * u);
    case Parzen:
      return static_cast<float>(1 - std::abs(u));
    case Kaiser_Bessel:
      break;
  }
  const double beta = alpha_ * pi;
  const auto root = static_cast<float>(std::sqrt(1 - u * u));
  return BesselI0Series(static_cast<float>(root * beta)) / BesselI0Series(static_cast<float>(beta));
}

void WindowFunction::SetSize(std::size_t size) {
  if (size == coefficients_.size()) return;
  coefficients_.resize(size);
  output_.resize(size);
  for (std::size_t i = 0; i < size; ++i) coefficients_[i] = Coefficient(i, size);
}

const std::vector<double>& WindowFunction::Apply(std::span<const double> data) {
  SetSize(data.size());
  double weight = 0;
  double weighted_sum = 0;
  double power = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const float w = coefficients_[i];
    weight += w;
    weighted_sum += w * data[i];
    power += w * w;
  }
  // Subtracting this mean makes the tapered samples sum to zero, up to rounding.
  const auto mean = static_cast<float>(weighted_sum / weight);
  // Hanning at size 4 has weights 0, 0.5, 1, 0.5, so power is 1.5 and the gain sqrt(4 / 1.5),
  // about 1.63.
  const auto gain = static_cast<float>(std::sqrt(static_cast<double>(data.size()) / power));
  for (std::size_t i = 0; i < data.size(); ++i) {
    output_[i] = (data[i] - mean) * coefficients_[i] * gain;
  }
  return output_;
}

}  // namespace quarion
