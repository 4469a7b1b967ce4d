#include "expr/parser/value_operations.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "expr/parser/error.hpp"
#include "expr/values/function_error.hpp"

namespace quarion::MathParser_NS {
namespace {

using ParserCore_NS::Error;

constexpr char kInvalidLeft[] = "Invalid left hand side";
constexpr char kInvalidRight[] = "Invalid right hand side";
constexpr char kMalformedArray[] = "Malformed array";

/// Keeps the end of a range such as 0:1:0.1 from being lost to rounding.
constexpr double kRangeSlack = 1.000000001;

template <typename Function>
void ChangeNumbers(MathValue& value, Function function) {
  if (!value.IsNumeric()) SetFunctionError("Cannot negate string variable");
  for (double& number : value.elements()) number = function(number);
  ThrowIfFunctionError();
}

template <typename Order>
void Compare(MathValue& left, MathValue&& right, Order order) {
  if (left.IsNumeric() && right.IsScalar()) {
    for (double& number : left.elements()) number = order(number, right.number());
  } else if (left.IsScalar() && right.IsMatrix()) {
    for (double& number : right.elements()) number = order(left.number(), number);
    left.SetContents(std::move(right));
  } else if (left.IsStrings() && right.IsStrings()) {
    left.SetContents(MathValue(std::ranges::equal(left.strings(), right.strings(), order)));
  } else {
    throw Error(left.IsNumeric() || left.IsStrings() ? kInvalidRight : kInvalidLeft);
  }
}

bool SameContents(const MathValue& left, const MathValue& right) {
  if (left.type() != right.type()) {
    return left.IsNumeric() && right.IsNumeric() &&
           std::ranges::equal(left.elements(), right.elements());
  }
  if (left.IsDictionary()) {
    return std::ranges::equal(left.entries(), right.entries(), [](const auto& a, const auto& b) {
      return SameContents(a.first, b.first) && SameContents(a.second, b.second);
    });
  }
  return left.rows() == right.rows() && left.columns() == right.columns() &&
         std::ranges::equal(left.elements(), right.elements()) &&
         std::ranges::equal(left.strings(), right.strings());
}

void CheckArrayElement(const MathValue& element, const MathValue& first) {
  if (element.strings().size() > 1) throw Error("Two dimensional arrays of strings not supported");
  if (element.IsMatrix() && !element.IsVector()) {
    throw Error("Three dimensional arrays not supported");
  }
  if (!element.IsNumeric() && !element.IsSingleString()) throw Error(kMalformedArray);
  if (element.IsStrings() != first.IsStrings()) {
    throw Error("Array contains both numeric and string elements");
  }
  if (element.type() != first.type() || element.ElementCount() != first.ElementCount()) {
    throw Error(kMalformedArray);
  }
}

}  // namespace

void ThrowIfFunctionError() {
  if (HasFunctionError()) throw Error(GetFunctionErrorText());
}

bool IsZeroValue(const MathValue& value) {
  return value.IsNumeric() &&
         std::ranges::all_of(value.elements(), [](double number) { return number == 0; });
}

void Negate(MathValue& value) { ChangeNumbers(value, std::negate<>()); }

void LogicalNot(MathValue& value) {
  ChangeNumbers(value, [](double number) { return number == 0; });
}

void Less(MathValue& left, MathValue&& right) { Compare(left, std::move(right), std::less<>()); }

void Greater(MathValue& left, MathValue&& right) {
  Compare(left, std::move(right), std::greater<>());
}

bool Equal(const MathValue& left, const MathValue& right) {
  if (left.IsEmpty()) throw Error(kInvalidLeft);
  if (right.IsEmpty()) throw Error(kInvalidRight);
  return SameContents(left, right);
}

ValuePtr MakeRange(double first, double last, double step) {
  const double steps = step == 0 ? 0 : (last - first) / step;
  if (step == 0 || (!(steps > 0) && last != first)) throw Error("Invalid increment");
  const double count = steps > 0 ? std::floor(steps * kRangeSlack) + 1 : 1;
  if (count > MathValue::kMaxElements) throw Error(ParserCore_NS::kOutOfMemory);

  ValuePtr range = MakeMatrix(1, static_cast<std::size_t>(count));
  double index = 0;
  for (double& element : range->elements()) element = index++ * step + first;
  return range;
}

ValuePtr MakeArray(std::span<const ValuePtr> elements) {
  if (elements.empty()) return MakeMatrix(0, 0);
  const MathValue& first = *elements.front();
  for (const ValuePtr& element : elements) CheckArrayElement(*element, first);

  if (first.IsStrings()) {
    std::vector<std::string> texts;
    for (const ValuePtr& element : elements) texts.push_back(element->strings()[0]);
    return MakeStrings(std::move(texts));
  }
  ValuePtr array = first.IsScalar() ? MakeMatrix(1, elements.size())
                                    : MakeMatrix(elements.size(), first.elements().size());
  auto out = array->elements().begin();
  for (const ValuePtr& element : elements) out = std::ranges::copy(element->elements(), out).out;
  return array;
}

}  // namespace quarion::MathParser_NS
