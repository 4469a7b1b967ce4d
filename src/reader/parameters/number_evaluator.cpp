#include "reader/parameters/number_evaluator.hpp"

#include <cmath>

#include "expr/parser/context.hpp"
#include "quarion/math_parser.hpp"
#include "reader/parameters/fortran_intrinsics.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// Also true for "1.5e", which is what cutting at signs leaves of 1.5e+3.
bool BeginsWithNumber(std::string_view token) {
  if (token.starts_with('.')) token.remove_prefix(1);
  return !token.empty() && IsDigit(token.front());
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

std::optional<double> NumberEvaluator::FiniteNumber(const ValuePtr& result) {
  failure_.clear();
  if (parser_->HasError()) {
    failure_ = parser_->GetErrorMessage();
  } else if (!result || !result->IsNumeric() || result->elements().empty()) {
    failure_ = "it gives no number";
  } else if (const double number = result->elements().front(); !std::isfinite(number)) {
    failure_ = "its value is not a finite number";
  } else {
    return number;
  }
  if (failure_.empty()) failure_ = "it is not an expression";
  return std::nullopt;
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
  if (!parser_) {
    parser_ = std::make_unique<MathParser>(false, TextOrigin::kInputFile);
    AddFortranIntrinsics(parser_->GetImplementation());
  }
  return *parser_;
}

}  // namespace quarion
