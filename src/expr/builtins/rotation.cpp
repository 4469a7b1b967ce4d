// Resampling at equal steps of shaft angle, and the common range of two abscissae.

#include "expr/builtins/rotation.hpp"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "expr/builtins/families.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::builtins {
namespace {

using Vector = std::vector<double>;

/// As many equal steps of revolutions as there are times, over those that the channel covers.
Vector RevolutionGrid(std::span<const double> times, const SpeedTable& table) {
  // A lazy view that calls Covers while it is being walked. It is not const because a filter view
  // can only be iterated through a non-const object.
  auto covered = times | std::views::filter([&](double time) { return table.Covers(time); });
  const double first = covered.empty() ? 0 : table.RevolutionsAt(covered.front());
  const double last = covered.empty() ? 0 : table.RevolutionsAt(covered.back());
  // Filling with the last value makes the end exact, free of rounding, and leaves the loop to stop
  // one short. A single time thus never divides by 0. Five times over 0 to 2 revolutions give 0,
  // 0.5, 1, 1.5, 2; when nothing is covered all entries are 0.
  Vector grid(times.size(), last);
  for (std::size_t j = 0; j + 1 < grid.size(); ++j) {
    grid[j] = first + j * ((last - first) / (grid.size() - 1));
  }
  return grid;
}

// Equal steps of angle turned back into times, which lie closer together where the shaft runs
// faster.
Vector TimeGrid(std::span<const double> times, const SpeedTable& table) {
  Vector grid = RevolutionGrid(times, table);
  for (double& entry : grid) entry = table.TimeOfRevolutions(entry);
  return grid;
}

// The grid function is a template argument, so the revolution and time axes share one body and
// differ only in kGrid.
template <Vector (*kGrid)(std::span<const double>, const SpeedTable&)>
ValuePtr ResampledAxis(FunctionArgs& args) {
  ExpectArguments(args, "vvvs");
  return MakeRow(kGrid(args[0].elements(), SpeedArguments(args, 1)));
}

ValuePtr ResampledResponse(FunctionArgs& args) {
  ExpectArguments(args, "vvvvs");
  const std::span<double> times = args[0].elements();
  Require(args[1].elements().size() >= times.size(), kUnequalPoints);
  Vector values = TimeGrid(times, SpeedArguments(args, 2));
  // Each entry starts as a time and is replaced by the response at that time. The lookup relies on
  // ascending times.
  for (double& entry : values) entry = InterpolateSorted(times, args[1].elements(), entry);
  return MakeRow(std::move(values));
}

struct Range {
  // Starting from reversed infinities lets the first number set both ends, while fmin and fmax
  // pass over NaN. With no numbers the range stays reversed, and Cut then leaves no finite value.
  explicit Range(std::span<const double> values) {
    for (double value : values) {
      low = std::fmin(low, value);
      high = std::fmax(high, value);
    }
  }

  double low = INFINITY;
  double high = -INFINITY;
};

// Trims the ends only, so it suits ascending values: 0, 1, 2, 3, 4 against a range of 1.5 to 3
// leaves 2, 3. The negated comparisons also drop NaN at either end.
std::span<const double> Cut(std::span<const double> values, const Range& other) {
  while (!values.empty() && !(values.front() >= other.low)) values = values.subspan(1);
  while (!values.empty() && !(values.back() <= other.high))
    values = values.first(values.size() - 1);
  return values;
}

/// Whichever of the two has more points in their common range, cut to it.
ValuePtr Sync2(FunctionArgs& args) {
  ExpectArguments(args, "vv");
  const auto a = Cut(args[0].elements(), Range(args[1].elements()));
  const auto b = Cut(args[1].elements(), Range(args[0].elements()));
  // The first argument wins a tie.
  const auto denser = a.size() < b.size() ? b : a;
  Require(!denser.empty(), "No points found in given range");
  return MakeColumn({denser.begin(), denser.end()});
}

constexpr BuiltinSpec kFunctions[] = {
    {"resampresp", ResampledResponse, 5, UnitsRule::kSpectral},
    {"resamprevs", ResampledAxis<RevolutionGrid>, 4, UnitsRule::kSpectral},
    {"resamptime", ResampledAxis<TimeGrid>, 4, UnitsRule::kSpectral},
    {"sync2", Sync2, 1, UnitsRule::kAllArguments},
};

}  // namespace

SpeedTable SpeedArguments(const FunctionArgs& args, std::size_t first) {
  const std::span<double> times = VectorArgument(args, first);
  const std::span<double> speeds = VectorArgument(args, first + 1);
  if (times.empty()) FailArgument(first, "vector");
  Require(speeds.size() >= times.size(), kUnequalPoints);
  // Surplus speeds are cut off, so the table gets two spans of equal length.
  return {times, speeds.first(times.size())};
}

std::size_t FixedWindow(double requested, std::size_t sample_count) {
  const std::size_t size = TruncateToUnsigned(requested);
  // The request is tested before truncation as well, which refuses NaN and numbers too large for
  // an integer whatever the conversion made of them. With 8 samples 8.9 passes as 8 and 9 fails.
  Require(size <= sample_count && requested < sample_count + 1.0,
          "Window size must not be greater than number of data points");
  return size;
}

std::size_t VariableWindow(double length_times_speed, double speed) {
  Require(speed > 0, "Speed must be greater than 0");
  // Rounds up so that the window is not shorter than asked: 10 at a speed of 4 is 2.5 and becomes
  // 3 points. Higher speeds give shorter windows.
  return CheckedCount(std::ceil(length_times_speed / speed));
}

void RegisterRotation() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
