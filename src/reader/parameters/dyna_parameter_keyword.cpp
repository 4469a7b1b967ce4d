#include "reader/parameters/dyna_parameter_keyword.hpp"

#include <algorithm>

#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr size_t kFieldWidth = 10;
constexpr size_t kFieldsInExpression = 7;

ParameterType TypeOfLetter(char letter, bool expression) {
  switch (ToUpper(letter)) {
    case 'R':
      return expression ? ParameterType::kRealExpression : ParameterType::kReal;
    case 'I':
      return expression ? ParameterType::kIntegerExpression : ParameterType::kInteger;
    case 'C':
      return ParameterType::kText;
    default:
      return ParameterType::kUnknown;
  }
}

class KeywordReader {
 public:
  KeywordReader(DynaParameterInput& input, tqDynaParamEvaluationImplHandler& parameters)
      : input_(input),
        parameters_(parameters),
        // The final letter of a keyword is not compared.
        expression_(StartsWithIgnoringCase(input.Line(), "*PARAMETER_EXPRESSIO")),
        local_(StartsWithIgnoringCase(input.Line(), "*PARAMETER_LOCA") ||
               StartsWithIgnoringCase(input.Line(), "*PARAMETER_EXPRESSION_LOCA")),
        typed_(StartsWithIgnoringCase(input.Line(), "*PARAMETER_TYP")),
        redefinable_(Contains(ToUpper(input.Line()), "_MUTABLE")) {}

  void Read() {
    NextLine();
    while (has_line_ && !input_.Line().starts_with('*')) {
      if (!input_.IsDataLine()) {
        NextLine();
      } else if (expression_) {
        ReadExpression();
      } else if (typed_) {
        // One parameter a line; the kind of id written after its value is not used.
        if (HasWholeField()) ReadValue();
        NextLine();
      } else {
        while (HasWholeField()) ReadValue();
        NextLine();
      }
    }
  }

 private:
  using Declaration = tqDynaParamEvaluationImplHandler::Declaration;

  void NextLine() {
    has_line_ = input_.ReadNextLine();
    column_ = 0;
  }

  size_t FieldWidth() const { return input_.IsLongFormat() ? 2 * kFieldWidth : kFieldWidth; }

  bool HasWholeField() const {
    const std::string_view rest = TrimRight(Slice(input_.Line(), column_));
    return input_.IsFreeFormat() ? Contains(rest, ",") : rest.size() >= FieldWidth();
  }

  std::string_view NextField() {
    const std::string_view rest = Slice(input_.Line(), column_);
    const bool free = input_.IsFreeFormat();
    const size_t width = free ? std::min(rest.find(','), rest.size()) : FieldWidth();
    column_ += free ? width + 1 : width;
    return Trim(rest.substr(0, width));
  }

  /// Commas within an expression divide function arguments, not fields.
  std::string_view ExpressionField() const {
    if (input_.IsFreeFormat()) return Trim(Slice(input_.Line(), column_));
    return Trim(Slice(input_.Line(), column_, kFieldsInExpression * FieldWidth()));
  }

  /// Reads a name field: a type letter, then the name, with blanks anywhere.
  Declaration Declare() {
    const std::string field = Replaced(NextField(), " ", "");
    if (field.empty()) return {};
    const Declaration declaration = parameters_.Declare(std::string_view(field).substr(1),
                                                        input_.IncludeId(), local_, redefinable_);
    if (Parameter* record = declaration.record) {
      record->type = TypeOfLetter(field.front(), expression_);
      record->is_expression = expression_;
      if (declaration.is_new) record->comments = input_.TakeComments();
    }
    return declaration;
  }

  void ReadValue() {
    Parameter* record = Declare().record;
    const size_t value_column = column_;
    const std::string_view text = NextField();
    if (!record) return;
    record->expression.clear();
    if (record->type == ParameterType::kText) {
      record->text = text;
    } else if (record->IsInteger()) {
      record->value = input_.ReadIntegerField(value_column);
    } else {
      record->value = input_.ReadRealField(value_column);
    }
  }

  void ReadExpression() {
    const uint32_t include_id = input_.IncludeId();
    const auto [record, is_new] = Declare();
    std::string expression(ExpressionField());
    while (NextLineContinues()) expression.append("\n").append(ExpressionField());
    if (!record) return;
    if (record->type == ParameterType::kText) record->text = Replaced(expression, "\n", "");
    record->expression = std::move(expression);
    // Fields may already be tied to an earlier record, so it takes its new value at once.
    if (!is_new) parameters_.Resolve(record->name, include_id);
  }

  /// Reads a line. Past its first field if it continues an expression, else at its start.
  bool NextLineContinues() {
    NextLine();
    if (!has_line_ || !input_.IsDataLine()) return false;
    const std::string_view field = NextField();
    if (field.empty() || TypeOfLetter(field.front(), true) == ParameterType::kUnknown) return true;
    column_ = 0;
    return false;
  }

  DynaParameterInput& input_;
  tqDynaParamEvaluationImplHandler& parameters_;
  const bool expression_;
  const bool local_;
  const bool typed_;
  const bool redefinable_;
  bool has_line_ = true;
  size_t column_ = 0;
};

}  // namespace

void ReadDynaParameterKeyword(DynaParameterInput& input,
                              tqDynaParamEvaluationImplHandler& parameters) {
  KeywordReader(input, parameters).Read();
}

}  // namespace quarion
