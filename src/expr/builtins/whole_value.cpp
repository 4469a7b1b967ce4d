// The sum, the mean and the size of a value.

#include <numeric>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"

namespace quarion::builtins {
namespace {

double SumOfOnlyArgument(const FunctionArgs& args) {
  ExpectCount(args, 1);
  const std::span<double> values = NumericArgument(args, 0);
  return args[0].IsScalar() ? values[0] : std::accumulate(values.begin(), values.end(), 0.0);
}

ValuePtr Sum(FunctionArgs& args) { return MakeScalar(SumOfOnlyArgument(args)); }

ValuePtr Mean(FunctionArgs& args) {
  const double sum = SumOfOnlyArgument(args);
  return MakeScalar(sum / static_cast<double>(args[0].ElementCount()));
}

/// Rows and columns, or for a list the length of each text.
ValuePtr Size(FunctionArgs& args) {
  ExpectCount(args, 1);
  const MathValue& value = args[0];
  if (value.IsScalar()) return MakeRow({1, 1});
  if (!value.IsStrings()) {
    return MakeRow({static_cast<double>(value.rows()), static_cast<double>(value.columns())});
  }
  std::vector<double> lengths;
  for (const std::string& text : value.strings()) {
    lengths.push_back(static_cast<double>(text.size()));
  }
  return MakeRow(std::move(lengths));
}

constexpr BuiltinSpec kFunctions[] = {
    {"mean", Mean, 1, UnitsRule::kFirstArgument},
    {"size", Size, 1},
    {"sum", Sum, 1, UnitsRule::kAllArguments},
};

}  // namespace

void RegisterWholeValue() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
