#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quarion {

/// A periodic taper for spectral analysis, with single-precision coefficients.
class WindowFunction {
 public:
  enum class Shape { Hamming, Hanning, Blackman_Harris, Welch, Parzen, Kaiser_Bessel };

  /// `alpha` shapes the Kaiser-Bessel window only.
  explicit WindowFunction(Shape shape, float alpha = 3) : shape_(shape), alpha_(alpha) {}

  /// The window that a spectral function's word asks for, in any case: nothing for "none", and
  /// Hanning for an unknown word.
  static std::optional<WindowFunction> FromWord(std::string_view word);

  /// Removes the weighted mean of `data`, tapers it, and scales it for unit mean power. The result
  /// lives until the next call.
  const std::vector<double>& Apply(std::span<const double> data);

 private:
  void SetSize(std::size_t size);
  float Coefficient(double index, double size) const;

  Shape shape_;
  float alpha_;
  std::vector<float> coefficients_;
  std::vector<double> output_;
};

}  // namespace quarion
