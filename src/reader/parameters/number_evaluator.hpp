#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quarion/math_value.hpp"

namespace quarion {

class MathParser;
class MathParserExpression;

/// What divides an expression into tokens.
inline constexpr std::string_view kOperatorCharacters = "+-*/ (){}[]^";

/// The text up to its first carriage return, without the `dropped` characters and with "^" for
/// every "**".
std::string CleanExpression(std::string_view text, std::string_view dropped);

/// The tokens of an expression that do not begin with a number, without surrounding white space.
std::vector<std::string> NamesInExpression(std::string_view text, std::string_view delimiters);

/// The first number of `expression` whose exponent mark, one of `marks`, has no digits after it
/// ("7.85e-", "1.0E"), as the expression writes it; empty when there is none. Names and quoted
/// texts are passed over.
std::string_view NumberWithCutExponent(std::string_view expression, std::string_view marks);

/// The expression with "e" for each exponent letter D or d that digits follow, as a field reads
/// it: the engine would take "1.0D+3" for one degree plus 3. A D that no digits follow stays.
std::string WithDExponentsAsE(std::string_view expression);

/// The expression engine as the readers use it: numbers in, one number out, with the intrinsics
/// of Fortran that deck expressions call. The parser is made on first use and then kept.
class NumberEvaluator {
 public:
  NumberEvaluator();
  ~NumberEvaluator();

  /// Makes `name` a variable until `ForgetNames`.
  void Bind(std::string_view name, double value);
  void ForgetNames();
  /// None unless the expression gives a finite number; `failure` then says why.
  std::optional<double> Evaluate(std::string_view expression);
  std::optional<double> Evaluate(const MathParserExpression& expression);
  /// Why the last evaluation gave no number, as a message completes "...: <failure>".
  const std::string& failure() const { return failure_; }
  /// Parses what will be evaluated often. Null when it is no expression.
  std::shared_ptr<const MathParserExpression> Compile(std::string_view expression);

 private:
  MathParser& parser();
  std::optional<double> FiniteNumber(const ValuePtr& result);

  std::unique_ptr<MathParser> parser_;
  std::string failure_;
};

}  // namespace quarion
