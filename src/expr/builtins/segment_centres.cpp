// Centre times for the short-time spectra, spaced evenly in time, speed or revolutions. Every call
// begins (times, "slices" or "steps", their count or size, window).

#include <algorithm>
#include <cmath>
#include <functional>

#include "expr/builtins/families.hpp"
#include "expr/builtins/rotation.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::builtins {
namespace {

using Vector = std::vector<double>;

struct Span {
  double first;
  double last;
};

Vector Levels(double first, double step, std::size_t count) {
  Vector levels(count, first);
  for (std::size_t i = 1; i < count; ++i) levels[i] += i * step;
  return levels;
}

class Layout {
 public:
  explicit Layout(const FunctionArgs& args)
      : slices_(EqualsIgnoringCase(StringArgument(args, 1), "slices")), value_(args[2].number()) {
    if (!slices_ && !EqualsIgnoringCase(StringArgument(args, 1), "steps")) {
      FailArgument(1, R"("slices" or "steps")");
    }
    if (args[0].elements().empty()) FailArgument(0, "vector");
    // A spacing that is no positive number would give no centres, or endlessly many.
    Require(slices_ || value_ > 0, kOutOfRange);
  }

  bool slices() const { return slices_; }
  std::size_t SliceCount() const { return CheckedCount(value_); }

  /// Slices include both ends of the span; steps stop short of its end.
  Vector Across(Span span) const {
    const double length = span.last - span.first;
    if (slices_) return Levels(span.first, length / (SliceCount() - 1.0), SliceCount());
    return Levels(span.first, value_, CheckedCount(std::floor(length / value_ + 1e-15)));
  }

  /// The middles of equal slices.
  Vector Within(Span span) const {
    const double step = (span.last - span.first) / SliceCount();
    return Levels(span.first + step / 2, step, SliceCount());
  }

 private:
  bool slices_;
  double value_;
};

/// Levels of the quantity that `measure` gives for a span of time. Windows that need not overlap
/// share out the whole record; others run from the first full window to the last.
template <typename Measure>
Vector FixedWindowLevels(const FunctionArgs& args, Measure measure) {
  const std::span<double> times = args[0].elements();
  const std::size_t size = FixedWindow(args[3].number(), times.size());
  const Layout layout(args);
  if (layout.slices() && layout.SliceCount() * size < times.size()) {
    return layout.Within(measure(Span{times.front(), times.back()}));
  }
  return layout.Across(measure(Span{times[size / 2], times[times.size() - size / 2 - 1]}));
}

/// A bound that the channel does not cover is that end of `curve`.
Span Measured(const SpeedTable& table, std::span<const double> curve, Span times) {
  const auto at = [&](double time, double fallback) {
    return table.Covers(time) ? InterpolateSorted(table.times, curve, time) : fallback;
  };
  return {at(times.first, curve.front()), at(times.last, curve.back())};
}

ValuePtr StSegTime(FunctionArgs& args) {
  ExpectArguments(args, "vsnn");
  return MakeRow(FixedWindowLevels(args, std::identity()));
}

enum class Quantity { kTime, kSpeed, kRevolutions };
using enum Quantity;

template <Quantity kEven, Quantity kResult>
ValuePtr FixedWindowCentres(FunctionArgs& args) {
  ExpectArguments(args, "vsnnvvs");
  const SpeedTable table = SpeedArguments(args, 4);
  Vector centres = FixedWindowLevels(args, [&](Span times) {
    return Measured(table, kEven == kSpeed ? table.speeds : table.revolutions, times);
  });
  for (double& centre : centres) {
    centre = kEven == kSpeed ? table.TimeOfSpeed(centre) : table.TimeOfRevolutions(centre);
    if (kResult == kRevolutions) centre = table.RevolutionsAt(centre);
  }
  return MakeRow(std::move(centres));
}

/// From the first sample whose window fits before it to the last whose window fits after it.
Span UsableTimes(std::span<const double> times, const SpeedTable& table, double length,
                 double smallest_window) {
  const auto fits = [&](std::size_t i, std::size_t room) {
    const double size = std::ceil(length / table.SpeedAt(times[i]));
    return size >= smallest_window && std::floor(size / 2) <= room;
  };
  const std::size_t last = times.size() - 1;
  Span span = {times.front(), times.back()};
  for (std::size_t i = 0; i <= last; ++i) {
    if (times[i] < table.times.front() || !fits(i, i)) continue;
    span.first = times[i];
    break;
  }
  for (std::size_t i = last + 1; i-- > 0;) {
    if (times[i] > table.times.back() || !fits(i, last - i)) continue;
    span.last = times[i];
    break;
  }
  return span;
}

template <Quantity kEven>
ValuePtr VariableWindowCentres(FunctionArgs& args) {
  ExpectArguments(args, "vsnnvvs");
  constexpr bool kInTime = kEven == kTime;
  const Layout layout(args);
  const SpeedTable table = SpeedArguments(args, 4);
  const double length = args[3].number();
  const Span times = UsableTimes(args[0].elements(), table, length, kInTime ? 2 : 0);
  Vector levels = layout.Across(kInTime ? times : Measured(table, table.speeds, times));

  const auto window = [&](double level) {
    return std::ceil(length / (kInTime ? table.SpeedAt(level) : level));
  };
  const auto overlap = [&](double a, double b) { return window(a) + window(b) > 2 * (b - a); };
  if (layout.slices() && std::ranges::adjacent_find(levels, overlap) == levels.end()) {
    const std::span<const double> whole = kInTime ? table.times : table.speeds;
    levels = layout.Within({whole.front(), whole.back()});
  }
  if (!kInTime) {
    for (double& level : levels) level = table.TimeOfSpeed(level);
  }
  return MakeRow(std::move(levels));
}

constexpr BuiltinSpec kFunctions[] = {
    {"strsegrevs", FixedWindowCentres<kRevolutions, kTime>, 7, UnitsRule::kSpectral},
    {"strsegrps", FixedWindowCentres<kSpeed, kRevolutions>, 7, UnitsRule::kSpectral},
    {"stsegrps", FixedWindowCentres<kSpeed, kTime>, 7, UnitsRule::kSpectral},
    {"stsegtime", StSegTime, 4, UnitsRule::kSpectral},
    {"vtsegrps", VariableWindowCentres<kSpeed>, 7, UnitsRule::kSpectral},
    {"vtsegtime", VariableWindowCentres<kTime>, 7, UnitsRule::kSpectral},
};

}  // namespace

void RegisterSegmentCentres() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
