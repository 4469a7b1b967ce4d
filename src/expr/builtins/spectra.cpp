// Windows, Fourier transforms, and what is estimated from them.

#include <algorithm>
#include <bit>
#include <cmath>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/numeric/dense_matrix.hpp"
#include "expr/numeric/fourier.hpp"
#include "expr/numeric/window_function.hpp"

namespace quarion::builtins {
namespace {

using Vector = std::vector<double>;
using Shape = WindowFunction::Shape;

enum class Component { kReal, kImaginary, kMagnitude, kPhase };
using enum Component;

Vector Take(Component component, FftResult z) {
  if (component == kImaginary) return std::move(z.imaginary);
  for (std::size_t k = 0; component != kReal && k < z.real.size(); ++k) {
    const double re = z.real[k];
    const double im = z.imaginary[k];
    z.real[k] = component == kPhase ? std::atan2(im, re) : std::sqrt(re * re + im * im);
  }
  return std::move(z.real);
}

/// A fast transform has at least one bin, even of no samples.
ValuePtr MakeBins(const MathValue& model, Vector bins) {
  if (bins.empty()) bins.push_back(0);
  return MakeVectorLike(model, std::move(bins));
}

std::span<double> OnlyVector(const FunctionArgs& args) {
  ExpectCount(args, 1);
  return VectorArgument(args, 0, kInvalidType);
}

Curve TwoVectors(const FunctionArgs& args) {
  ExpectCount(args, 2);
  return CurveArguments(args);
}

template <Shape kShape>
ValuePtr Window(FunctionArgs& args) {
  const std::span<double> samples = OnlyVector(args);
  return MakeVectorLike(args[0], WindowFunction(kShape).Apply(samples));
}

ValuePtr Kaiser(FunctionArgs& args) {
  ExpectArguments(args, "vn");
  WindowFunction window(Shape::Kaiser_Bessel, static_cast<float>(args[1].number()));
  return MakeVectorLike(args[0], window.Apply(args[0].elements()));
}

/// Of real samples, or of real and imaginary parts. A magnitude may instead be given a flag that
/// divides it by the number of samples.
template <Component kComponent>
ValuePtr Fft(FunctionArgs& args) {
  ExpectCount(args, 1, 2);
  const bool paired = args.size() == 2;
  if (paired && !args[0].IsVector()) FailArgumentType(0);
  const Samples real = VectorArgument(args, 0, kInvalidType);
  Samples imaginary;
  if (paired && args[1].IsVector()) {
    imaginary = args[1].elements();
    Require(imaginary.size() == real.size(), "Arguments do not have compatible dimensions");
  } else if (paired && !(kComponent == kMagnitude && args[1].IsScalar())) {
    FailArgumentType(1);
  }
  Vector bins = Take(kComponent, FftForward(real, imaginary, 1));
  if (paired && args[1].number() != 0) {
    for (double& bin : bins) bin /= real.size();
  }
  return MakeBins(args[0], std::move(bins));
}

template <Component kComponent>
ValuePtr Dft(FunctionArgs& args) {
  const Samples samples = OnlyVector(args);
  return MakeVectorLike(args[0], Take(kComponent, DftForwardReal(samples, 1)));
}

ValuePtr InverseFft(FunctionArgs& args) {
  const auto [real, imaginary] = TwoVectors(args);
  return MakeBins(args[0], FftInverse(real, imaginary, 1).real);
}

ValuePtr InverseDft(FunctionArgs& args) {
  const auto [real, imaginary] = TwoVectors(args);
  return MakeVectorLike(args[0], DftInverse(real, imaginary, 1).real);
}

template <bool kPadded>
ValuePtr Frequencies(FunctionArgs& args) {
  const Samples times = OnlyVector(args);
  Vector axis(kPadded ? std::bit_ceil(times.size()) : times.size());
  for (std::size_t k = 1; k < axis.size(); ++k) {
    axis[k] = k * (1 / (axis.size() * (times[1] - times[0])));
  }
  return MakeVectorLike(args[0], std::move(axis));
}

/// How a signal is cut for averaging. The block size is rounded up to a power of two.
class Blocks {
 public:
  /// From the signal in argument 1, and the size and overlap in the last two.
  explicit Blocks(const FunctionArgs& args) {
    const std::ptrdiff_t samples = std::ssize(args[0].elements());
    std::ptrdiff_t size = IntArgument(args, args.size() - 2);
    size = std::max<std::ptrdiff_t>(size < 0 || size > samples ? samples : size, 1);
    const int overlap = IntArgument(args, args.size() - 1);
    length_ = std::bit_ceil<std::size_t>(size);
    hop_ = length_ - (overlap >= 0 && overlap < size ? overlap : 0);
    count_ = 1 + (std::max<std::size_t>(samples, length_) - length_ + hop_ - 1) / hop_;
  }

  std::size_t count() const { return count_; }
  FftResult Zeros() const { return {Vector(length_), Vector(length_), {}}; }

  FftResult Spectrum(Samples signal, std::size_t block) const {
    const Samples rest = signal.subspan(block * hop_);
    Vector samples(length_);
    std::copy_n(rest.begin(), std::min(length_, rest.size()), samples.begin());
    return FftForwardReal(samples, 1);
  }

  /// The mean of the complex spectra, so blocks in opposite phase cancel.
  FftResult MeanSpectrum(Samples signal) const {
    FftResult mean = Zeros();
    for (std::size_t block = 0; block < count_; ++block) {
      const FftResult spectrum = Spectrum(signal, block);
      for (std::size_t k = 0; k < length_; ++k) {
        mean.real[k] += spectrum.real[k] / count_;
        mean.imaginary[k] += spectrum.imaginary[k] / count_;
      }
    }
    return mean;
  }

 private:
  std::size_t length_;
  std::size_t hop_;
  std::size_t count_;
};

double Power(const FftResult& z, std::size_t k) {
  return z.real[k] * z.real[k] + z.imaginary[k] * z.imaginary[k];
}

/// Adds conj(x) y to `sum`.
void AddCrossSpectrum(const FftResult& x, const FftResult& y, FftResult& sum) {
  for (std::size_t k = 0; k < sum.real.size(); ++k) {
    sum.real[k] += x.real[k] * y.real[k] + x.imaginary[k] * y.imaginary[k];
    sum.imaginary[k] += x.real[k] * y.imaginary[k] - x.imaginary[k] * y.real[k];
  }
}

template <Component kComponent>
ValuePtr BlockFft(FunctionArgs& args) {
  ExpectArguments(args, "vnn");
  return MakeBins(args[0], Take(kComponent, Blocks(args).MeanSpectrum(args[0].elements())));
}

Curve BlockSignals(const FunctionArgs& args) {
  ExpectArguments(args, "vvnn");
  return CurveArguments(args, 0, kUnequalPoints);
}

template <Component kComponent>
ValuePtr BlockFrf(FunctionArgs& args) {
  const auto [x, y] = BlockSignals(args);
  const Blocks blocks(args);
  const FftResult input = blocks.MeanSpectrum(x);
  FftResult cross = blocks.Zeros();
  AddCrossSpectrum(input, blocks.MeanSpectrum(y), cross);
  Vector bins = Take(kComponent, std::move(cross));
  for (std::size_t k = 0; kComponent != kPhase && k < bins.size(); ++k) bins[k] /= Power(input, k);
  return MakeBins(args[0], std::move(bins));
}

ValuePtr Coherence(FunctionArgs& args) {
  const auto [x, y] = BlockSignals(args);
  const Blocks blocks(args);
  FftResult xx = blocks.Zeros(), yy = xx, xy = xx;
  for (std::size_t block = 0; block < blocks.count(); ++block) {
    const FftResult input = blocks.Spectrum(x, block);
    const FftResult output = blocks.Spectrum(y, block);
    AddCrossSpectrum(input, input, xx);
    AddCrossSpectrum(output, output, yy);
    AddCrossSpectrum(input, output, xy);
  }
  Vector bins(xy.real.size());
  for (std::size_t k = 0; k < bins.size(); ++k) bins[k] = Power(xy, k) / (xx.real[k] * yy.real[k]);
  return MakeBins(args[0], std::move(bins));
}

template <Component kComponent>
ValuePtr Frf(FunctionArgs& args) {
  const auto [x, y] = TwoVectors(args);
  return MakeBins(args[0], Take(kComponent, FrequencyResponse({x}, {y}, 1)));
}

/// Circular over the transform's length, and relative to the larger energy of the two signals.
template <bool kFast>
ValuePtr Correlation(FunctionArgs& args) {
  const auto [x, y] = TwoVectors(args);
  const auto forward = [](Samples s) {
    return kFast ? FftForwardReal(s, 1) : DftForwardReal(s, 1);
  };
  const FftResult first = forward(x);
  FftResult cross = {Vector(first.real.size()), Vector(first.real.size()), {}};
  AddCrossSpectrum(forward(y), first, cross);
  Vector lags = kFast ? FftInverse(cross.real, cross.imaginary, 1).real
                      : DftInverse(cross.real, cross.imaginary, 1).real;
  lags.resize(x.size());
  for (const double energy = std::max(SquaredNorm(x), SquaredNorm(y)); double& lag : lags) {
    lag /= energy;
  }
  return MakeVectorLike(args[0], std::move(lags));
}

ValuePtr Hilbert(FunctionArgs& args) {
  const Samples samples = OnlyVector(args);
  Vector envelope = HilbertEnvelope(samples, 1).values;
  envelope.resize(samples.size());
  return MakeVectorLike(args[0], std::move(envelope));
}

ValuePtr Psd(FunctionArgs& args) {
  const auto [times, values] = TwoVectors(args);
  return MakeRow(AutoSpectrum({values}, static_cast<float>(SampleInterval(times))).density);
}

using enum UnitsRule;

constexpr BuiltinSpec kFunctions[] = {
    {"blackman", Window<Shape::Blackman_Harris>, 1, kFirstArgument},
    {"hamming", Window<Shape::Hamming>, 1, kFirstArgument},
    {"hanning", Window<Shape::Hanning>, 1, kFirstArgument},
    {"kaiser", Kaiser, 2, kFirstArgument},
    {"parzen", Window<Shape::Parzen>, 1, kFirstArgument},
    {"welch", Window<Shape::Welch>, 1, kFirstArgument},

    {"fftreal", Fft<kReal>, 1, kSpectral},
    {"fftimag", Fft<kImaginary>, 1, kSpectral},
    {"fftmag", Fft<kMagnitude>, 1, kSpectral},
    {"fftphase", Fft<kPhase>, 1, kSpectral},
    {"dftreal", Dft<kReal>, 1, kSpectral},
    {"dftimag", Dft<kImaginary>, 1, kSpectral},
    {"dftmag", Dft<kMagnitude>, 1, kSpectral},
    {"dftphase", Dft<kPhase>, 1, kSpectral},
    {"frfreal", Frf<kReal>, 2, kSpectral},
    {"frfimag", Frf<kImaginary>, 2, kSpectral},
    {"frfmag", Frf<kMagnitude>, 2, kSpectral},
    {"frfphase", Frf<kPhase>, 2, kSpectral},
    {"blockfftreal", BlockFft<kReal>, 3, kSpectral},
    {"blockfftimag", BlockFft<kImaginary>, 3, kSpectral},
    {"blockfftmag", BlockFft<kMagnitude>, 3, kSpectral},
    {"blockfftphase", BlockFft<kPhase>, 3, kSpectral},
    {"blockfrfreal", BlockFrf<kReal>, 4, kSpectral},
    {"blockfrfimag", BlockFrf<kImaginary>, 4, kSpectral},
    {"blockfrfmag", BlockFrf<kMagnitude>, 4, kSpectral},
    {"blockfrfphase", BlockFrf<kPhase>, 4, kSpectral},
    {"ifft", InverseFft, 2, kSpectral},
    {"idft", InverseDft, 2, kSpectral},
    {"freq", Frequencies<true>, 1, kSpectral},
    {"dfreq", Frequencies<false>, 1, kSpectral},

    {"coherence", Coherence, 4},
    {"dcorr", Correlation<false>, 2},
    {"fcorr", Correlation<true>, 2},
    {"hilbert", Hilbert, 1, kFirstArgument},
    {"psd", Psd, 2, kSpectral},
};

}  // namespace

void RegisterSpectra() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
