#pragma once

#include <optional>
#include <span>
#include <vector>

// Fourier transforms, and the spectra and filters built on them. The fast transforms pad their
// input with zeros to a power of two, N. Axes are computed in single precision, as `dt` is given.
// An imaginary part shorter than its real part, or empty, is zero where it is missing.

namespace quarion {

using Samples = std::span<const double>;

struct FftResult {
  std::vector<double> real;
  std::vector<double> imaginary;
  std::vector<double> axis;  ///< Frequencies after a forward transform, times after an inverse one.
};

/// Whether a spectrum has its zero frequency in the middle.
enum class Centring { kNone, kCentred };

FftResult FftForward(Samples real, Samples imaginary, float dt,
                     Centring centring = Centring::kNone);
FftResult FftInverse(Samples real, Samples imaginary, float dt,
                     Centring centring = Centring::kNone);

inline FftResult FftForwardReal(Samples real, float dt, Centring centring = Centring::kNone) {
  return FftForward(real, {}, dt, centring);
}

/// Direct transforms: any length, no padding, quadratic cost.
FftResult DftForwardReal(Samples real, float dt);
FftResult DftInverse(Samples real, Samples imaginary, float dt);

struct ComplexSamples {
  Samples real;
  Samples imaginary = {};
};

/// conj(X) Y / n, for two signals of the same length n.
FftResult CrossSpectrum(ComplexSamples x, ComplexSamples y, float dt,
                        Centring centring = Centring::kNone);

struct AutoSpectrumResult {
  std::vector<double> power;    ///< |X|^2 / n
  std::vector<double> density;  ///< The power times dt.
  std::vector<double> axis;
};

AutoSpectrumResult AutoSpectrum(ComplexSamples x, float dt, Centring centring = Centring::kNone);

/// The cross spectrum over the power of `x`.
FftResult FrequencyResponse(ComplexSamples x, ComplexSamples y, float dt,
                            Centring centring = Centring::kNone);

/// N values over time.
struct FilteredSignal {
  std::vector<double> values;
  std::vector<double> axis;
};

/// Keeps the band from `low` to `high`, edges included; when `high` is not above `low`, removes
/// the band between them. Nothing for a negative `low`.
std::optional<FilteredSignal> FftBandFilter(Samples data, float sampling_rate, float low,
                                            float high);

/// Falls by 20 dB an octave above 1.65 times the class frequency. Nothing when that lies above
/// half the sampling rate.
std::optional<FilteredSignal> FftSaeFilter(Samples data, float sampling_rate,
                                           float class_frequency);

/// The magnitude of the analytic signal.
FilteredSignal HilbertEnvelope(Samples data, float dt);

}  // namespace quarion
