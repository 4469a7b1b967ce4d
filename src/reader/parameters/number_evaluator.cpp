#include "reader/parameters/number_evaluator.hpp"

#include <cmath>

#include "expr/parser/context.hpp"
#include "quarion/math_parser.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// Also true for "1.5e", which is what cutting at signs leaves of 1.5e+3.
bool BeginsWithNumber(std::string_view token) {
  if (token.starts_with('.')) token.remove_prefix(1);
  return !token.empty() && IsDigit(token.front());
}

std::optional<double> FiniteNumber(const ValuePtr& result) {
  if (!result || result->elements().empty()) return std::nullopt;
  const double number = result->elements().front();
  return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

}  // namespace

std::string CleanExpression(std::string_view text, std::string_view dropped) {
  std::string kept(text.substr(0, text.find('\r')));
  std::erase_if(kept, [&](char c) { return dropped.find(c) != std::string_view::npos; });
  return Replaced(kept, "**", "^");
}

std::vector<std::string> NamesInExpression(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> tokens;
  kdSplitString(text, tokens, delimiters);
  for (std::string& token : tokens) token = std::string(Trim(token));
  std::erase_if(tokens, [](const auto& token) { return token.empty() || BeginsWithNumber(token); });
  return tokens;
}

NumberEvaluator::NumberEvaluator() = default;
NumberEvaluator::~NumberEvaluator() = default;

void NumberEvaluator::Bind(std::string_view name, double value) {
  parser().SetVariable(value, name);
}

void NumberEvaluator::ForgetNames() {
  if (parser_) parser_->GetImplementation().ClearLocalVariables();
}

std::optional<double> NumberEvaluator::Evaluate(std::string_view expression) {
  return FiniteNumber(parser().Evaluate(expression));
}

std::optional<double> NumberEvaluator::Evaluate(const MathParserExpression& expression) {
  return FiniteNumber(parser().EvaluateExpression(expression));
}

std::shared_ptr<const MathParserExpression> NumberEvaluator::Compile(std::string_view expression) {
  return parser().CompileExpression(expression);
}

MathParser& NumberEvaluator::parser() {
  if (!parser_) parser_ = std::make_unique<MathParser>(false, TextOrigin::kInputFile);
  return *parser_;
}

}  // namespace quarion
