// The functions that reach the caller's variables.

#include <algorithm>
#include <numeric>

#include "expr/builtins/call_frame.hpp"
#include "expr/builtins/families.hpp"
#include "expr/numeric/ordering.hpp"
#include "expr/parser/context.hpp"
#include "expr/parser/error.hpp"

namespace quarion::builtins {
namespace {

MathParserImplementation& Caller() { return *GetCurrentMathParserImplementation(); }

/// Stores an argument back into the variable that it was written as, if that has a value.
void WriteBack(const FunctionArgs& args, std::size_t index) {
  const std::string_view name = args.VariableName(index);
  if (!name.empty() && Caller().GetVariableValue(name)) Caller().SetVariable(args[index], name);
}

template <typename T>
void Reorder(std::span<T> items, std::span<const std::size_t> order) {
  if (items.size() != order.size()) return;
  std::vector<T> sorted;
  sorted.reserve(order.size());
  for (std::size_t index : order) sorted.push_back(std::move(items[index]));
  std::ranges::move(sorted, items.begin());
}

/// sort(descending, key, companions...) sorts the variables themselves, and returns the first
/// companion or else the key.
ValuePtr Sort(FunctionArgs& args) {
  ExpectCount(args, 2, kUnlimited);
  const bool descending =
      ScalarArgument(args, 0, "The first parameter to SORT must be a scalar") != 0;
  const MathValue& key = args[1];
  Require(key.IsMatrix() || key.IsStrings(),
          "The second (key) parameter to SORT must be a vector or a string");
  for (std::size_t i = 2; i < args.size(); ++i) {
    Require(args[i].ElementCount() == key.ElementCount(),
            "The number of elements in the sorted arrays does not match the number of elements in "
            "the key array");
  }

  std::vector<std::size_t> order(key.ElementCount());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
    if (descending) std::swap(a, b);
    return key.IsStrings() ? key.strings()[a] < key.strings()[b]
                           : LessNanLast(key.elements()[a], key.elements()[b]);
  });
  for (std::size_t i = 1; i < args.size(); ++i) {
    Reorder(args[i].elements(), order);
    Reorder(args[i].strings(), order);
    WriteBack(args, i);
  }
  return args.Take(args.size() == 2 ? 1 : 2);
}

template <bool kFrozen>
ValuePtr SetFrozen(FunctionArgs& args) {
  ExpectCount(args, 1);
  args[0].set_frozen(kFrozen);
  WriteBack(args, 0);
  return args.Take(0);
}

/// Evaluates a text over a copy of the caller's variables. A text without a value gives the empty
/// text, unless a function in it failed: that error still stands.
ValuePtr Eval(FunctionArgs& args) {
  if (args.size() == 0) return nullptr;
  ExpectCount(args, 1);
  const std::string& text = TextArgument(args, 0, "String expected in EVAL function");
  MathParserImplementation nested(Caller().GetModeFlag());
  nested.CopyGetFuncs(Caller());
  nested.CopyVariablesFrom(Caller());
  nested.SuppressErrorPrinting();
  ValuePtr value = nested.Evaluate(text);
  const std::string& error = nested.GetErrorMessage();
  Require(error != ParserCore_NS::kNestedTooDeeply, error);
  return value ? std::move(value) : MakeString("");
}

constexpr BuiltinSpec kFunctions[] = {
    {"eval", Eval, 1},
    {"freeze", SetFrozen<true>, 1, UnitsRule::kFirstArgument},
    {"sort", Sort, 1},
    {"thaw", SetFrozen<false>, 1, UnitsRule::kFirstArgument},
};

}  // namespace

void RegisterVariables() { RegisterFunctions(kFunctions); }

}  // namespace quarion::builtins
