// One spectrum for each of a list of centre times, and their frequency and order axes. The "st"
// functions use a window of fixed length and the fast transform; the "vt" functions a window
// inversely proportional to a shaft's speed and the direct transform.

#include <algorithm>
#include <bit>
#include <cmath>

#include "expr/builtins/families.hpp"
#include "expr/builtins/rotation.hpp"
#include "expr/numeric/fourier.hpp"
#include "expr/numeric/frequency_weighting.hpp"
#include "expr/numeric/window_function.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::builtins {
namespace {

/// The samples around one centre. Its spectrum has `size / 2` bins.
struct Segment {
  std::size_t start = 0;
  std::size_t size = 0;
  double bin_width = 0;
  double speed = 1;
};

/// Near either end of the record, the segment moves inward to fit.
Segment Locate(Samples times, double centre, std::size_t size, bool padded) {
  FixedWindow(size, times.size());
  const std::size_t index = std::ranges::lower_bound(times, centre) - times.begin();
  // No sample lies at or after a centre past the record's end, nor after one that is no number.
  Require(index < times.size() && times[index] >= centre, kOutOfRange);
  const std::size_t start = std::min(index - std::min(index, size / 2), times.size() - size);
  if (size < 2) return {start, size};
  const std::size_t transformed = padded ? std::bit_ceil(size) : size;
  return {start, size, 1 / (transformed * (times[start + 1] - times[start]))};
}

/// From the times in argument 1, and the centres and the window size from argument `first` on.
std::vector<Segment> FixedSegments(const FunctionArgs& args, std::size_t first) {
  const Samples times = args[0].elements();
  const std::size_t size = FixedWindow(args[first + 1].number(), times.size());
  std::vector<Segment> segments;
  for (double centre : args[first].elements())
    segments.push_back(Locate(times, centre, size, true));
  return segments;
}

/// From (times, values, centres, length times speed, speed times, speeds).
std::vector<Segment> VariableSegments(const FunctionArgs& args) {
  const SpeedTable table = SpeedArguments(args, 4);
  std::vector<Segment> segments;
  for (double centre : args[2].elements()) {
    const double speed = table.SpeedAt(centre);
    segments.push_back(
        Locate(args[0].elements(), centre, VariableWindow(args[3].number(), speed), false));
    segments.back().speed = speed;
  }
  return segments;
}

/// A row for each segment, which `fill(segment, bins)` writes. Shorter rows end in zeros.
template <typename Fill>
ValuePtr Tabulate(std::span<const Segment> segments, Fill fill) {
  std::size_t columns = 0;
  for (const Segment& segment : segments) columns = std::max(columns, segment.size / 2);
  ValuePtr table = MakeMatrix(segments.size(), columns);
  for (std::size_t row = 0; row < segments.size(); ++row) {
    const std::size_t bins = segments[row].size / 2;
    if (bins > 0) fill(segments[row], table->elements().subspan(row * columns, bins));
  }
  return table;
}

void FillFrequencies(const Segment& segment, std::span<double> bins) {
  for (std::size_t k = 0; k < bins.size(); ++k) bins[k] = k * segment.bin_width;
}

void FillOrders(const Segment& segment, std::span<double> bins) {
  for (std::size_t k = 0; k < bins.size(); ++k) bins[k] = k * segment.bin_width / segment.speed;
}

std::optional<Weighting> WeightingOfWord(std::string_view word) {
  if (EqualsIgnoringCase(word, "db(a)")) return Weighting::kA;
  if (EqualsIgnoringCase(word, "db")) return Weighting::kB;
  if (EqualsIgnoringCase(word, "db(c)")) return Weighting::kC;
  if (EqualsIgnoringCase(word, "db(u)")) return Weighting::kU;
  return std::nullopt;
}

/// One-sided spectra of the signal in the first two arguments. The words for the window, the kind
/// of spectrum and the weighting start at argument `words`.
ValuePtr Spectra(const FunctionArgs& args, std::span<const Segment> segments, std::size_t words,
                 bool fast) {
  const Samples values = args[1].elements();
  std::optional<WindowFunction> window = WindowFunction::FromWord(StringArgument(args, words));
  const bool density = EqualsIgnoringCase(StringArgument(args, words + 1), "psd");
  const std::optional<Weighting> weighting = WeightingOfWord(StringArgument(args, words + 2));

  return Tabulate(segments, [&](const Segment& segment, std::span<double> bins) {
    Require(segment.start + segment.size <= values.size(), kUnequalPoints);
    Samples samples = values.subspan(segment.start, segment.size);
    if (window) samples = window->Apply(samples);
    const FftResult z = fast ? FftForwardReal(samples, 1) : DftForwardReal(samples, 1);
    const double interval = SampleInterval(args[0].elements());
    for (std::size_t k = 0; k < bins.size(); ++k) {
      const double magnitude = std::hypot(z.real[k], z.imaginary[k]);
      bins[k] = (k == 0 ? 1 : 2) * (density ? magnitude * magnitude / interval : magnitude) /
                segment.size;
      if (weighting) bins[k] *= FrequencyWeight(*weighting, k * segment.bin_width);
    }
  });
}

ValuePtr Stft(FunctionArgs& args) {
  ExpectArguments(args, "vvvnsss");
  FixedWindow(args[3].number(), args[1].elements().size());
  return Spectra(args, FixedSegments(args, 2), 4, true);
}

ValuePtr StFreq(FunctionArgs& args) {
  ExpectArguments(args, "vvn");
  return Tabulate(FixedSegments(args, 1), FillFrequencies);
}

ValuePtr StOrder(FunctionArgs& args) {
  ExpectArguments(args, "vvnvvs");
  std::vector<Segment> segments = FixedSegments(args, 1);
  const SpeedTable table = SpeedArguments(args, 3);
  for (std::size_t j = 0; j < segments.size(); ++j) {
    segments[j].speed = table.SpeedAt(args[1].elements()[j]);
  }
  return Tabulate(segments, FillOrders);
}

ValuePtr VtDft(FunctionArgs& args) {
  ExpectArguments(args, "vvvnvvssss");
  return Spectra(args, VariableSegments(args), 6, false);
}

template <void (*kFill)(const Segment&, std::span<double>)>
ValuePtr VtAxis(FunctionArgs& args) {
  ExpectArguments(args, "vvvnvvs");
  return Tabulate(VariableSegments(args), kFill);
}

constexpr BuiltinSpec kFunctions[] = {
    {"stfreq", StFreq, 3, UnitsRule::kSpectral},
    {"stft", Stft, 7, UnitsRule::kSpectral},
    {"storder", StOrder, 6, UnitsRule::kSpectral},
    {"vtdft", VtDft, 10, UnitsRule::kSpectral},
    {"vtfreq", VtAxis<FillFrequencies>, 7, UnitsRule::kSpectral},
    {"vtorder", VtAxis<FillOrders>, 7, UnitsRule::kSpectral},
};

}  // namespace

void RegisterShortTime() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
