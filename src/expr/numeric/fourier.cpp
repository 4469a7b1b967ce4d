#include "expr/numeric/fourier.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace quarion {
namespace {

enum class Direction { kForward, kInverse };

struct Complex {
  double re = 0;
  double im = 0;
};

constexpr double kTwoPi = 2 * std::numbers::pi;

Complex At(ComplexSamples samples, std::size_t i) {
  return {i < samples.real.size() ? samples.real[i] : 0,
          i < samples.imaginary.size() ? samples.imaginary[i] : 0};
}

/// Entries `half` to 2 `half` - 1 are the twiddle factors of the stage that joins two halves of
/// that length, so every stage reads its own in order.
std::vector<Complex> Twiddles(std::size_t size, Direction direction) {
  std::vector<Complex> table(size);
  const std::span<Complex> last = std::span(table).subspan(size / 2);
  const double sign = direction == Direction::kForward ? -1 : 1;
  const std::size_t quarter = size / 4;
  for (std::size_t j = 0; j <= size / 8; ++j) {
    const double angle = static_cast<double>(j) * kTwoPi / static_cast<double>(size);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    last[quarter - j] = {s, sign * c};
    last[j] = {c, sign * s};
  }
  for (std::size_t j = 1; j < quarter; ++j) last[2 * quarter - j] = {-last[j].re, last[j].im};
  for (std::size_t i = size / 2; i-- > 1;) table[i] = table[2 * i];
  return table;
}

void Join(Complex* block, std::size_t half, const Complex* twiddles) {
  for (std::size_t j = 0; j < half; ++j) {
    const Complex w = twiddles[half + j];
    const Complex low = block[j];
    const Complex high = block[half + j];
    const Complex t = {high.re * w.re - high.im * w.im, high.im * w.re + high.re * w.im};
    block[half + j] = {low.re - t.re, low.im - t.im};
    block[j] = {low.re + t.re, low.im + t.im};
  }
}

/// Depth first, so that all but the last few stages work inside the cache.
void Butterflies(Complex* block, std::size_t size, const Complex* twiddles) {
  constexpr std::size_t kCachedBlock = 1024;
  if (size > kCachedBlock) {
    Butterflies(block, size / 2, twiddles);
    Butterflies(block + size / 2, size / 2, twiddles);
    return Join(block, size / 2, twiddles);
  }
  for (std::size_t half = 1; half < size; half *= 2) {
    for (std::size_t start = 0; start < size; start += 2 * half)
      Join(block + start, half, twiddles);
  }
}

/// Element i is input `reverse(i) ^ flip`; flipping the top bit exchanges the input's halves.
std::vector<Complex> BitReversed(ComplexSamples input, std::size_t size, std::size_t flip) {
  std::vector<Complex> values;
  values.reserve(size);
  for (std::size_t i = 1, reversed = 0; i <= size; ++i) {
    values.push_back(At(input, reversed ^ flip));
    reversed ^= size - (size >> (std::countr_zero(i) + 1));
  }
  return values;
}

FftResult Finish(std::span<const Complex> values, float dt, Direction direction) {
  const std::size_t size = values.size();
  const bool forward = direction == Direction::kForward;
  const double divisor = forward ? 1 : static_cast<double>(size);
  FftResult result;
  for (auto* part : {&result.real, &result.imaginary, &result.axis}) part->reserve(size);
  for (std::size_t k = 0; k < size; ++k) {
    const auto index = static_cast<float>(k);
    result.real.push_back(values[k].re / divisor);
    result.imaginary.push_back(values[k].im / divisor);
    result.axis.push_back(forward ? index / dt / static_cast<float>(size) : index * dt);
  }
  return result;
}

FftResult FftTransform(ComplexSamples input, float dt, Direction direction, Centring centring) {
  if (input.real.empty()) return {};
  const std::size_t size = std::bit_ceil(input.real.size());
  const bool centred = centring == Centring::kCentred;
  const bool forward = direction == Direction::kForward;

  std::vector<Complex> values = BitReversed(input, size, centred && !forward ? size / 2 : 0);
  Butterflies(values.data(), size, Twiddles(size, direction).data());
  if (centred && forward) std::ranges::rotate(values, values.begin() + size / 2);

  FftResult result = Finish(values, dt, direction);
  if (centred && forward) {
    for (double& frequency : result.axis) frequency -= 0.5 / dt;
  }
  return result;
}

FftResult DftTransform(ComplexSamples input, float dt, Direction direction) {
  const std::size_t size = input.real.size();
  const double step =
      (direction == Direction::kForward ? -kTwoPi : kTwoPi) / static_cast<double>(size);
  std::vector<Complex> roots(size);
  for (std::size_t j = 0; j < size; ++j) roots[j] = {std::cos(j * step), std::sin(j * step)};

  std::vector<Complex> values(size);
  for (std::size_t k = 0; k < size; ++k) {
    for (std::size_t j = 0, root = 0; j < size; ++j) {
      const Complex w = roots[root];
      const Complex x = At(input, j);
      values[k].re += w.re * x.re - w.im * x.im;
      values[k].im += w.re * x.im + w.im * x.re;
      root += root + k < size ? k : k - size;
    }
  }
  return Finish(values, dt, direction);
}

/// Multiplies each bin of the centred spectrum by `gain` of its absolute frequency.
template <typename Gain>
FilteredSignal FilterSpectrum(Samples data, float sampling_rate, Gain gain) {
  const float dt = 1 / sampling_rate;
  FftResult spectrum = FftForwardReal(data, dt, Centring::kCentred);
  for (std::size_t k = 0; k < spectrum.axis.size(); ++k) {
    const double factor = gain(std::abs(spectrum.axis[k]));
    spectrum.real[k] *= factor;
    spectrum.imaginary[k] *= factor;
  }
  FftResult signal = FftInverse(spectrum.real, spectrum.imaginary, dt, Centring::kCentred);
  return {std::move(signal.real), std::move(signal.axis)};
}

/// Replaces `y` by conj(x) y / count. The two may be the same object.
void CorrelateInto(const FftResult& x, FftResult& y, double count) {
  for (std::size_t k = 0; k < y.real.size(); ++k) {
    const Complex a = At({x.real, x.imaginary}, k);
    const Complex b = {y.real[k], y.imaginary[k]};
    y.real[k] = (b.re * a.re + b.im * a.im) / count;
    y.imaginary[k] = (b.im * a.re - a.im * b.re) / count;
  }
}

}  // namespace

FftResult FftForward(Samples real, Samples imaginary, float dt, Centring centring) {
  return FftTransform({real, imaginary}, dt, Direction::kForward, centring);
}

FftResult FftInverse(Samples real, Samples imaginary, float dt, Centring centring) {
  return FftTransform({real, imaginary}, dt, Direction::kInverse, centring);
}

FftResult DftForwardReal(Samples real, float dt) {
  return DftTransform({real}, dt, Direction::kForward);
}

FftResult DftInverse(Samples real, Samples imaginary, float dt) {
  return DftTransform({real, imaginary}, dt, Direction::kInverse);
}

FftResult CrossSpectrum(ComplexSamples x, ComplexSamples y, float dt, Centring centring) {
  FftResult cross = FftForward(y.real, y.imaginary, dt, centring);
  CorrelateInto(FftForward(x.real, x.imaginary, dt, centring), cross, x.real.size());
  return cross;
}

AutoSpectrumResult AutoSpectrum(ComplexSamples x, float dt, Centring centring) {
  FftResult spectrum = FftForward(x.real, x.imaginary, dt, centring);
  CorrelateInto(spectrum, spectrum, x.real.size());
  AutoSpectrumResult result = {spectrum.real, std::move(spectrum.real), std::move(spectrum.axis)};
  for (double& value : result.density) value *= dt;
  return result;
}

FftResult FrequencyResponse(ComplexSamples x, ComplexSamples y, float dt, Centring centring) {
  FftResult response = CrossSpectrum(x, y, dt, centring);
  const std::vector<double> power = AutoSpectrum(x, dt, centring).power;
  for (std::size_t k = 0; k < std::min(power.size(), response.real.size()); ++k) {
    response.real[k] /= power[k];
    response.imaginary[k] /= power[k];
  }
  return response;
}

std::optional<FilteredSignal> FftBandFilter(Samples data, float sampling_rate, float low,
                                            float high) {
  if (low < 0) return std::nullopt;
  return FilterSpectrum(data, sampling_rate, [=](double f) {
    const bool removed = high <= low ? f > high && f < low : f > high || f < low;
    return removed ? 0.0 : 1.0;
  });
}

std::optional<FilteredSignal> FftSaeFilter(Samples data, float sampling_rate,
                                           float class_frequency) {
  const float cut = 1.65f * class_frequency;
  if (cut > 0.5 * sampling_rate) return std::nullopt;
  return FilterSpectrum(data, sampling_rate, [=](double f) {
    return f > cut ? std::pow(10.0, -std::log(f / cut) / std::numbers::ln2) : 1.0;
  });
}

FilteredSignal HilbertEnvelope(Samples data, float dt) {
  FftResult spectrum = FftForwardReal(data, dt);
  const std::size_t half = spectrum.real.size() / 2;
  for (std::size_t k = 1; k < half; ++k) {
    spectrum.real[k] *= 2;
    spectrum.imaginary[k] *= 2;
    spectrum.real[half + k] = spectrum.imaginary[half + k] = 0;
  }
  FftResult z = FftInverse(spectrum.real, spectrum.imaginary, dt);
  for (std::size_t k = 0; k < z.real.size(); ++k) {
    z.real[k] = std::sqrt(z.real[k] * z.real[k] + z.imaginary[k] * z.imaginary[k]);
  }
  return {std::move(z.real), std::move(z.axis)};
}

}  // namespace quarion
