#pragma once

// Tests of operators and built-ins are tables of expressions and what they give:
//
//   ExpectResults({
//       {"abs(-2)", 2},
//       {"size({1, 2, 3})", Row({1, 3})},
//       {R"(toupper("a"))", "A"},
//       {"sqrt(-1)", Fails("Domain violation")},
//   });

#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "quarion/math_function.hpp"
#include "quarion/math_parser.hpp"
#include "quarion/math_value.hpp"

namespace quarion {

/// Lets GoogleTest print values.
void PrintTo(const MathValue& value, std::ostream* out);

}  // namespace quarion

namespace quarion::test {

inline constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

inline MathValue Row(std::vector<double> elements) { return MathValue::Row(std::move(elements)); }
inline MathValue Column(std::vector<double> elements) {
  return MathValue::Column(std::move(elements));
}
inline MathValue Texts(std::vector<std::string> texts) {
  return MathValue::Strings(std::move(texts));
}
MathValue Matrix(const std::vector<std::vector<double>>& rows);

/// An evaluation that ends with exactly this message.
struct Fails {
  explicit Fails(std::string text) : message(std::move(text)) {}
  std::string message;
};

struct ExpressionCase {
  ExpressionCase(std::string text, double number)
      : ExpressionCase(std::move(text), MathValue(number)) {}
  ExpressionCase(std::string text, const std::string& string)
      : ExpressionCase(std::move(text), MathValue::String(string)) {}
  ExpressionCase(std::string text, MathValue value)
      : expression(std::move(text)), expected(std::move(value)) {}
  ExpressionCase(std::string text, Fails failure)
      : expression(std::move(text)), expected(std::move(failure)) {}

  std::string expression;
  std::variant<MathValue, Fails> expected;
};

/// Evaluates the cases in order with one parser, so that assignments carry over. Types and shapes
/// must match exactly, and numbers to `tolerance` times the larger of 1 and their magnitude.
void ExpectResults(MathParser& parser, std::initializer_list<ExpressionCase> cases,
                   double tolerance = 1e-12);

/// The same with a new parser that has what cannot be written: `nan`, `inf`, and `none`, a row of
/// no elements.
void ExpectResults(std::initializer_list<ExpressionCase> cases, double tolerance = 1e-12);

/// The value of an expression that must succeed; if it does not, the test fails.
MathValue ValueOf(MathParser& parser, const std::string& expression);
MathValue ValueOf(const std::string& expression);

/// Collects what is sent to the host's message callback during its life, as "level: text".
class CapturedMessages {
 public:
  CapturedMessages();
  ~CapturedMessages();
  CapturedMessages(const CapturedMessages&) = delete;
  CapturedMessages& operator=(const CapturedMessages&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  static inline CapturedMessages* current_ = nullptr;

  std::vector<std::string> lines_;
  MessageCallback previous_;
};

}  // namespace quarion::test
