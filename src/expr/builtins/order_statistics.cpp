// Counting, ranking and locating the values of an argument.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/numeric/ordering.hpp"

namespace quarion::builtins {
namespace {

// Pairs a strict comparison with the value a search starts from. It is lowest() and not min(),
// which for double is the smallest positive normal number and would beat all negative data.
struct Largest : std::greater<double> {
  static constexpr double kStart = std::numeric_limits<double>::lowest();
};
struct Smallest : std::less<double> {
  static constexpr double kStart = std::numeric_limits<double>::max();
};

// The index counts from 0 and stays 0 when no element beats the starting value, as with an empty
// span.
struct Extreme {
  double value;
  std::ptrdiff_t index = 0;
};

/// The first of equals wins, and NaN never does.
template <typename Order>
Extreme FindExtreme(std::span<const double> values) {
  Extreme best{Order::kStart};
  for (std::ptrdiff_t i = 0; i < std::ssize(values); ++i) {
    // The comparison is strict, so 3, 7, 7 yields index 1 and not 2, and it is false for NaN.
    if (Order()(values[i], best.value)) best = {values[i], i};
  }
  return best;
}

/// The extreme over every element of every argument.
template <typename Order>
ValuePtr ExtremeValue(FunctionArgs& args) {
  ExpectCount(args, 1, kUnlimited);
  // NaN stands for no result yet. The first candidate replaces it whatever its value, and a NaN
  // scalar gives way to the next argument in the same manner.
  double best = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::span<double> values = NumericArgument(args, i);
    // A scalar is taken as it is, because a search would turn a NaN into the starting value.
    const double candidate = args[i].IsScalar() ? values[0] : FindExtreme<Order>(values).value;
    if (std::isnan(best) || Order()(candidate, best)) best = candidate;
  }
  return MakeScalar(best);
}

template <typename Order>
ValuePtr ExtremeIndex(FunctionArgs& args) {
  ExpectCount(args, 1);
  // The position is a single index into the flat run of elements, even for a matrix with several
  // rows and columns.
  return MakeCount(FindExtreme<Order>(MatrixArgument(args, 0).elements()).index);
}

std::ptrdiff_t CountOfOnlyArgument(const FunctionArgs& args) {
  ExpectCount(args, 1);
  Require(args[0].IsNumeric() || args[0].IsStrings(), kInvalidType);
  return args[0].ElementCount();
}

ValuePtr NumPts(FunctionArgs& args) { return MakeCount(CountOfOnlyArgument(args)); }
// The last valid index when counting from 0, as indexofmax and indexofmin do: five elements give
// 4.
ValuePtr MaxIndex(FunctionArgs& args) { return MakeCount(CountOfOnlyArgument(args) - 1); }

// Callers index the first or middle element straight afterwards, so this check has to come first.
void RequireElements(std::span<const double> values) {
  Require(!values.empty(), "Argument 1 must not be empty");
}

ValuePtr Median(FunctionArgs& args) {
  ExpectCount(args, 1);
  const std::span<double> values = NumericArgument(args, 0);
  RequireElements(values);
  // Sorts the argument's own elements through the span, so their original order is gone
  // afterwards.
  SortAscending(values);
  const std::size_t half = values.size() / 2;
  if (values.size() % 2 == 1) return MakeScalar(values[half]);
  // With an even count the two middle values are averaged: 1, 3, 5, 9 has half = 2 and gives (3 +
  // 5) * 0.5 = 4.
  return MakeScalar((values[half - 1] + values[half]) * 0.5);
}

/// The nearest-rank percentile.
ValuePtr KthPercentile(FunctionArgs& args) {
  constexpr std::string_view kOutOfRange =
      "Error:Argument 2 i.e percentile value must be in the range 0 to 100.\n";
  Require(args.size() == 2, "Invalid number of arguments.  2 arguments are required.");
  const std::span<double> values = VectorArgument(args, 0, "Argument 1 must be vector ");
  const double percent = ScalarArgument(args, 1, kOutOfRange);
  // Phrased as what must hold, so that NaN is refused too.
  Require(percent >= 0 && percent <= 100, kOutOfRange);
  RequireElements(values);
  SortAscending(values);
  if (percent == 100) return MakeScalar(values.back());

  // Single precision keeps a rank that is whole but for a rounding error from going up by one.
  const auto position = static_cast<float>(static_cast<double>(values.size()) * percent / 100);
  const auto rank = static_cast<std::size_t>(std::ceil(position));
  // The rank counts from 1. Five values at 30 percent give a position of 1.5, rank 2 and so the
  // second smallest; 0 percent gives rank 0, which the clamp raises to the smallest value.
  return MakeScalar(values[std::clamp<std::size_t>(rank, 1, values.size()) - 1]);
}

/// The centres of equal bins that span the data.
ValuePtr Bins(FunctionArgs& args) {
  ExpectCount(args, 2);
  const std::span<double> values = VectorArgument(args, 0);
  const double count = ScalarArgument(args, 1);
  RequireElements(values);
  // NaN passes the first comparison but differs from its own floor, so it is refused as well.
  if (count < 1 || count != std::floor(count)) FailArgument(1, "a positive whole number");

  double smallest = values[0];
  double largest = values[0];
  for (double value : values) {
    largest = std::max(largest, value);
    smallest = std::min(smallest, value);
  }
  // Values from 0 to 10 in 5 bins give a width of 2 and centres 1, 3, 5, 7, 9. When all values are
  // equal the width is 0 and the centres coincide.
  const double width = (largest - smallest) / count;
  std::vector<double> centres(CheckedCount(count));
  for (std::size_t i = 0; i < centres.size(); ++i) {
    centres[i] = smallest + (static_cast<double>(i) + 0.5) * width;
  }
  return MakeVectorLike(args[0], std::move(centres));
}

/// The elements of the first vector that occur in the second, repeats included, ascending.
ValuePtr Intersect(FunctionArgs& args) {
  ExpectCount(args, 2);
  const std::span<double> a = VectorArgument(args, 0, "Argument 1 must be a vector");
  const std::span<double> b = VectorArgument(args, 1, "Argument 2 must be a vector");
  // Both vectors are sorted in place so that one pass through them together is enough.
  SortAscending(a);
  SortAscending(b);
  std::vector<double> common;
  auto next = b.begin();
  for (double value : a) {
    while (next != b.end() && *next < value) ++next;
    // The position in b does not advance on a match, so a single 2 there answers for each 2 in a:
    // 1, 2, 2, 3 against 2, 3 gives 2, 2, 3. Repeats in b add nothing.
    if (next != b.end() && *next == value) common.push_back(value);
  }
  Require(!common.empty(), "Arguments have no elements in common");
  // The result is a column whatever the shape of the arguments, and it is never empty.
  return MakeColumn(std::move(common));
}

using enum UnitsRule;

constexpr BuiltinSpec kFunctions[] = {
    {"bins", Bins, 2, kFirstArgument},
    {"indexofmax", ExtremeIndex<Largest>, 1},
    {"indexofmin", ExtremeIndex<Smallest>, 1},
    {"intersect", Intersect, 2, kAllArguments},
    {"kthpercentile", KthPercentile, 2, kFirstArgument},
    {"max", ExtremeValue<Largest>, 1, kFirstArgument},
    {"maxindex", MaxIndex, 1},
    {"median", Median, 1, kFirstArgument},
    {"min", ExtremeValue<Smallest>, 1, kFirstArgument},
    {"numpts", NumPts, 1},
};

}  // namespace

void RegisterOrderStatistics() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
