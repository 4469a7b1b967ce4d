/*
 * Runs expressions through a parser and compares what comes back with expected values or error
 * messages. Each mismatch is reported with the expression, the actual outcome and the expected
 * one, and the remaining cases still run. The overloads without a parser make a new one, add a few
 * predefined variables and pass on to the others. Message capture works through one static
 * pointer, so a single capture may be alive at a time.
 */
#include "expr/kit/expression_kit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace quarion {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MathValue.
void PrintTo(const MathValue& value, std::ostream* out) {
  // With 17 significant digits, two different doubles do not print alike.
  out->precision(17);
  if (value.IsScalar()) {
    *out << value.number();
  } else if (value.IsMatrix()) {
    *out << value.rows() << "x" << value.columns() << " matrix";
    const std::span<const double> elements = value.elements();
    // Prints at most 64 elements; first() requires a count within the size, hence the minimum.
    for (double element : elements.first(std::min<std::size_t>(elements.size(), 64))) {
      *out << ' ' << element;
    }
  } else if (value.IsStrings()) {
    *out << "texts";
    // PrintToString adds quotes and escapes, which keeps empty texts and spaces visible.
    for (const std::string& text : value.strings()) *out << ' ' << testing::PrintToString(text);
  } else if (value.IsDictionary()) {
    *out << "dictionary " << testing::PrintToString(value.entries());
  } else {
    *out << (value.IsEmpty() ? "the empty value" : "an abort marker");
  }
}

}  // namespace quarion

namespace quarion::test {
namespace {

bool AreClose(const MathValue& actual, const MathValue& expected, double tolerance) {
  // The shape is compared before the elements, so a row {1, 2} does not match a column of the same
  // numbers.
  if (actual.type() != expected.type() || actual.rows() != expected.rows() ||
      actual.columns() != expected.columns()) {
    return false;
  }
  if (actual.IsDictionary()) {
    // Two dictionaries are equal when neither orders before the other; the tolerance plays no part
    // here.
    return !MathValue::Less(actual, expected) && !MathValue::Less(expected, actual);
  }
  const auto close = [tolerance](double a, double b) {
    // The difference of two equal infinities is NaN and would fail the test below, so non-finite
    // values are matched by kind.
    if (!std::isfinite(b)) return a == b || (std::isnan(a) && std::isnan(b));
    // With a tolerance of 1e-12, an expected 5000 allows 5e-9, while an expected 0.001 still
    // allows 1e-12.
    return std::abs(a - b) <= tolerance * std::max(1.0, std::abs(b));
  };
  return std::ranges::equal(actual.elements(), expected.elements(), close) &&
         std::ranges::equal(actual.strings(), expected.strings());
}

std::string Describe(const MathParser& parser, const ValuePtr& result) {
  if (result) return testing::PrintToString(*result);
  // A null result without an error is told apart from a failure.
  return parser.HasError() ? "the error \"" + parser.GetErrorMessage() + "\"" : "no value";
}

void DefineUnwritableValues(MathParser& parser) {
  parser.SetVariable(kNan, "nan");
  parser.SetVariable(kInfinity, "inf");
  parser.SetVariable(Row({}), "none");
}

}  // namespace

// The first row sets the number of columns, so all rows must have its length. No rows at all give
// a 0 by 0 matrix.
MathValue Matrix(const std::vector<std::vector<double>>& rows) {
  std::vector<double> elements;
  for (const auto& row : rows) elements.insert(elements.end(), row.begin(), row.end());
  return MathValue::Matrix(rows.size(), rows.empty() ? 0 : rows[0].size(), std::move(elements));
}

void ExpectResults(MathParser& parser, std::initializer_list<ExpressionCase> cases,
                   double tolerance) {
  for (const auto& [expression, expected] : cases) {
    const ValuePtr result = parser.Evaluate(expression);
    if (const auto* value = std::get_if<MathValue>(&expected)) {
      EXPECT_TRUE(result && AreClose(*result, *value, tolerance))
          << expression << "\n   gives " << Describe(parser, result) << "\n     not "
          << testing::PrintToString(*value);
    } else {
      const std::string& message = std::get<Fails>(expected).message;
      // A null result is not enough: an error must be set and its message must match in full.
      EXPECT_TRUE(!result && parser.HasError() && parser.GetErrorMessage() == message)
          << expression << "\n   gives " << Describe(parser, result) << "\n     not the error \""
          << message << '"';
    }
  }
}

void ExpectResults(std::initializer_list<ExpressionCase> cases, double tolerance) {
  MathParser parser;
  DefineUnwritableValues(parser);
  ExpectResults(parser, cases, tolerance);
}

MathValue ValueOf(MathParser& parser, const std::string& expression) {
  ValuePtr result = parser.Evaluate(expression);
  EXPECT_TRUE(result) << expression << " gives " << Describe(parser, result);
  // After a failure the caller gets a default value and the test goes on, so code that indexes
  // into the result needs the success.
  return result ? std::move(*result) : MathValue();
}

MathValue ValueOf(const std::string& expression) {
  MathParser parser;
  DefineUnwritableValues(parser);
  return ValueOf(parser, expression);
}

// The callback is a plain function without captures and reaches the object through current_. It is
// installed before current_ is set, so nothing may report in between.
CapturedMessages::CapturedMessages()
    : previous_(SetMessageCallback([](int level, const char* text) {
        current_->lines_.push_back(std::to_string(level) + ": " + text);
      })) {
  current_ = this;
}

CapturedMessages::~CapturedMessages() {
  // The old callback returns before current_ is cleared, so this one cannot run with a null
  // pointer.
  SetMessageCallback(previous_);
  current_ = nullptr;
}

}  // namespace quarion::test
