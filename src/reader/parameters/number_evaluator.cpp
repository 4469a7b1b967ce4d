/*
 * Prepares the text of deck expressions and evaluates it to one finite number. The text functions
 * work without a parser: two of them share one scan that finds numbers followed by an exponent
 * mark, and differ in what they do at each mark. Evaluation goes through a parser that is made on
 * the first call that needs it, and its result passes through one check that gives either the
 * number or the text of the failure. Bound variables live in that parser, so they last from one
 * evaluation to the next until they are cleared.
 */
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
  // A number may begin with its point: ".5" is tested by its 5, while a lone "." leaves nothing
  // and is no number.
  if (token.starts_with('.')) token.remove_prefix(1);
  return !token.empty() && IsDigit(token.front());
}

/// Calls `visit(begin, mark, digits)` for each number of `expression` that one of `marks` follows:
/// where the number begins, where its mark stands, and where the digits of its exponent would
/// begin, after a sign. Names and quoted texts are passed over. `visit` returns false to stop.
template <typename Visit>
void ForEachExponentMark(std::string_view expression, std::string_view marks, Visit visit) {
  const auto skip = [&](std::size_t at, auto wanted) {
    while (at < expression.size() && wanted(expression[at])) ++at;
    return at;
  };
  const auto is_name_character = [](char c) {
    // The point and "@" count as part of a name, so that digits after them do not start a number
    // of their own.
    return IsLetterOrDigit(c) || c == '_' || c == '.' || c == '@';
  };
  std::size_t at = 0;
  while (at < expression.size()) {
    const char c = expression[at];
    if (c == '"' || c == '\'') {
      const std::size_t close = expression.find(c, at + 1);
      // A quote that is not closed takes the rest of the text with it, so the scan ends.
      if (close == std::string_view::npos) return;
      at = close + 1;
    } else if (IsLetter(c) || c == '_') {
      // This also takes the digits of a name: in "x1e-3" the 1 begins no number.
      at = skip(at, is_name_character);
    } else if (BeginsWithNumber(expression.substr(at))) {
      const std::size_t begin = at;
      at = skip(at, IsDigit);
      // For ".5e3" the first skip finds no digits and this one takes the point and the 5.
      if (at < expression.size() && expression[at] == '.') at = skip(at + 1, IsDigit);
      if (at == expression.size() || marks.find(expression[at]) == std::string_view::npos) continue;
      std::size_t digits = at + 1;
      if (digits < expression.size() && (expression[digits] == '+' || expression[digits] == '-'))
        ++digits;
      if (!visit(begin, at, digits)) return;
      // Goes on behind the exponent. In "1.5e+3" the mark is at 3 and the digits at 5, so the scan
      // resumes at 6.
      at = skip(digits, IsDigit);
    } else {
      ++at;
    }
  }
}

}  // namespace

std::string CleanExpression(std::string_view text, std::string_view dropped) {
  std::string kept(text.substr(0, text.find('\r')));
  // Done before the powers are replaced, so that a "**" whose stars a dropped character parted
  // still becomes "^".
  std::erase_if(kept, [&](char c) { return dropped.find(c) != std::string_view::npos; });
  return Replaced(kept, "**", "^");
}

std::vector<std::string> NamesInExpression(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> tokens;
  kdSplitString(text, tokens, delimiters);
  for (std::string& token : tokens) token = std::string(Trim(token));
  // Cutting "2*t1+1.5e-3" at its operators gives 2, t1, 1.5e and 3, of which t1 is kept. A name
  // used twice stays twice.
  std::erase_if(tokens, [](const auto& token) { return token.empty() || BeginsWithNumber(token); });
  return tokens;
}

std::string_view NumberWithCutExponent(std::string_view expression, std::string_view marks) {
  std::string_view cut;
  ForEachExponentMark(expression, marks, [&](std::size_t begin, std::size_t, std::size_t digits) {
    if (digits < expression.size() && IsDigit(expression[digits])) return true;
    // In "2*7.85e-" the number begins at 2 and its digits would begin at 8, the end, so the cut is
    // "7.85e-". The view points into `expression` and lives no longer than its text.
    cut = expression.substr(begin, digits - begin);
    return false;
  });
  return cut;
}

std::string WithDExponentsAsE(std::string_view expression) {
  std::string text(expression);
  ForEachExponentMark(expression, "dD", [&](std::size_t, std::size_t mark, std::size_t digits) {
    // The scan reads `expression` while the copy changes. One letter replaces one letter, so a
    // position is valid in both.
    if (digits < expression.size() && IsDigit(expression[digits])) text[mark] = 'e';
    return true;
  });
  return text;
}

// Defined here, where MathParser is a complete type, as the unique_ptr needs to destroy it.
NumberEvaluator::NumberEvaluator() = default;
NumberEvaluator::~NumberEvaluator() = default;

void NumberEvaluator::Bind(std::string_view name, double value) {
  parser().SetVariable(value, name);
}

void NumberEvaluator::ForgetNames() {
  // Without a parser nothing has been bound, so none is made for this.
  if (parser_) parser_->GetImplementation().ClearLocalVariables();
}

// Expects that the parser exists; both forms of Evaluate make it before they call this.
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
  // An error of the parser may come without a text, and callers put `failure` into their messages.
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
    // Done once, with the making of the parser, so that its first expression already finds the
    // intrinsics.
    AddFortranIntrinsics(parser_->GetImplementation());
  }
  return *parser_;
}

}  // namespace quarion
