#include "reader/parameters/dyna_parameter_keyword.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr size_t kFieldWidth = 10;
/// A card of fixed columns holds eight fields: four definitions of a name and a value.
constexpr size_t kCardFields = 8;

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

/// Whether blanks stand within the name that follows the type letter, as when a value was written
/// into the name field. `field` is trimmed.
bool HoldsMoreThanName(std::string_view field) {
  return !field.empty() && Contains(Trim(field.substr(1)), " ");
}

/// Whether the text is one number, as the blanks that a field of fixed columns drops leave it.
bool IsOneNumber(std::string_view text) {
  std::string number = Replaced(text, " ", "");
  if (number.starts_with('-') || number.starts_with('+')) number.erase(0, 1);
  const LeadingNumber<double> leading = ReadLeadingFortranReal(number);
  return leading && leading.length == number.size();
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
        HasWholeField() ? ReadValue() : ReportShortDefinition();
        ReportDataPastCard();
        NextLine();
      } else {
        while (column_ < CardLength() && HasWholeField()) ReadValue();
        ReportShortDefinition();
        ReportDataPastCard();
        NextLine();
      }
    }
  }

 private:
  using Declaration = tqDynaParamEvaluationImplHandler::Declaration;

  void NextLine() {
    has_line_ = input_.ReadNextLine();
    column_ = 0;
    last_name_.clear();
    last_value_end_ = 0;
  }

  size_t FieldWidth() const { return input_.IsLongFormat() ? 2 * kFieldWidth : kFieldWidth; }

  /// The columns that a card of definitions is read to; a line of commas has no last column.
  size_t CardLength() const {
    return input_.IsFreeFormat() ? std::string_view::npos : kCardFields * FieldWidth();
  }

  /// What of the current line the card's columns hold from the column on.
  std::string_view CardRest() const {
    return Slice(input_.Line().substr(0, CardLength()), column_);
  }

  /// Whether a definition starts at the column. In fixed columns one that fills less than half
  /// its name field ends the line.
  bool HasWholeField() const {
    const std::string_view rest = TrimRight(CardRest());
    return input_.IsFreeFormat() ? Contains(rest, ",") : 2 * rest.size() >= FieldWidth();
  }

  void ReportShortDefinition() {
    const std::string_view rest = Trim(CardRest());
    if (!rest.empty()) input_.Report(ParameterCardFault::kShortDefinition, rest);
  }

  /// What the line holds past its card's last column is no definition: it is told, not read, and
  /// named by the value whose field ends there, whose rest it may be.
  void ReportDataPastCard() {
    if (input_.Line().size() <= CardLength()) return;
    const bool ends_value = last_value_end_ == CardLength() && !last_name_.empty();
    input_.ReportDataPastCard(input_.Line(),
                              ends_value ? "parameter " + last_name_ : std::string());
  }

  std::string_view NextField() {
    const std::string_view rest = Slice(input_.Line(), column_);
    const bool free = input_.IsFreeFormat();
    const size_t width = free ? std::min(rest.find(','), rest.size()) : FieldWidth();
    column_ += free ? width + 1 : width;
    return Trim(rest.substr(0, width));
  }

  /// Commas within an expression divide function arguments, not fields. An expression that runs
  /// past the last column of its card is read whole: its tail is no remark, and cutting it would
  /// give the parameter another value.
  std::string_view ExpressionField() const { return Trim(Slice(input_.Line(), column_)); }

  /// Reads a name field: a type letter, then the name, with blanks anywhere.
  Declaration Declare(std::string_view name_field) {
    const std::string field = Replaced(name_field, " ", "");
    if (field.empty()) return {};
    if (TypeOfLetter(field.front(), expression_) == ParameterType::kUnknown) {
      input_.Report(ParameterCardFault::kUnknownType, name_field);
    }
    const Declaration declaration = parameters_.Declare(std::string_view(field).substr(1),
                                                        input_.IncludeId(), local_, redefinable_);
    if (Parameter* record = declaration.record) {
      record->type = TypeOfLetter(field.front(), expression_);
      record->is_expression = expression_;
      if (declaration.is_new) {
        if (KeptLines comments = input_.TakeComments(); !comments.empty()) {
          record->comments.Edit() = std::move(comments);
        }
      }
    }
    return declaration;
  }

  /// Tells a second definition of a name, where the policy asks for it, with what it gives.
  void ReportRedefinition(const Declaration& declaration, std::string_view name_field,
                          std::string_view given, uint32_t line) {
    if (!declaration.redefinition) return;
    const tqDynaParamEvaluationImplHandler::Redefinition& first = *declaration.redefinition;
    const std::string field = Replaced(name_field, " ", "");
    const ParameterType type = TypeOfLetter(field.front(), expression_);
    input_.Report({.first = first,
                   .type = type,
                   .given = given,
                   .same = GivesTheSame(first, type, given),
                   .line = line});
  }

  /// Whether a definition of the type gives what the first gives: the same number, text or
  /// expression. A value that names another parameter is not judged.
  static bool GivesTheSame(const tqDynaParamEvaluationImplHandler::Redefinition& first,
                           ParameterType type, std::string_view given) {
    if (type != first.type) return false;
    const auto compact = [](std::string_view text) {
      return ToUpper(Replaced(Replaced(text, "\n", ""), " ", ""));
    };
    switch (type) {
      case ParameterType::kText:
        return Trim(given) == first.text;
      case ParameterType::kRealExpression:
      case ParameterType::kIntegerExpression:
        return compact(given) == compact(Replaced(first.expression, "\n", ""));
      default: {
        const std::optional<double> number = ParseReal(Replaced(given, " ", ""));
        if (!number) return Trim(given).empty() && first.value == 0;
        const double value = type == ParameterType::kInteger ? std::trunc(*number) : *number;
        return value == first.value;
      }
    }
  }

  void ReadValue() {
    const uint32_t line = input_.LineNumber();
    const std::string name_field(NextField());
    const Declaration declaration = Declare(name_field);
    Parameter* record = declaration.record;
    const size_t value_column = column_;
    const std::string_view text = NextField();
    // The name as the messages give it, without its type letter.
    const std::string name = Replaced(name_field, " ", "");
    last_name_ = name.empty() ? std::string() : name.substr(1);
    last_value_end_ = column_;
    if (text.empty() && HoldsMoreThanName(name_field)) {
      input_.Report(ParameterCardFault::kValueInNameField, name_field);
    }
    ReportRedefinition(declaration, name_field, text, line);
    if (!record) return;
    record->expression.clear();
    record->failed = false;
    if (record->type == ParameterType::kText) {
      record->text = text;
      return;
    }
    if (const std::string_view run = RunPastValue(value_column); !run.empty()) {
      input_.Report(record->IsInteger() ? ParameterCardFault::kIntegerPastField
                                        : ParameterCardFault::kRealPastField,
                    Printf("%s in the value of parameter %s, which goes on past the field's %zu "
                           "columns; read by its columns it would be %s",
                           run, record->name, FieldWidth(), text));
      record->value = 0;
      record->failed = true;
      // The rest of the run is no definition of its own.
      if (Trim(Slice(input_.Line(), value_column + run.size())).empty()) {
        column_ = input_.Line().size();
      }
      return;
    }
    std::optional<double> value;
    if (record->IsInteger()) {
      ReportDroppedFraction(*record, text);
      value = input_.ReadIntegerField(value_column, record->name);
      // The field stops at a point, so that "1.5 2.0" and "1.5x" would pass for 1.
      if (value && Contains(text, ".") && !IsOneNumber(text)) {
        input_.Report(ParameterCardFault::kNotOneInteger,
                      std::string(text) + " in the value of parameter " + record->name);
        value.reset();
      }
    } else {
      value = input_.ReadRealField(value_column, record->name);
    }
    // A refused value is none: what names the parameter fails, as it would with a failed
    // expression, rather than take a 0 that the deck does not give.
    record->value = value.value_or(0);
    record->failed = !value;
  }

  /// The value of the field at the column, when it goes on past the field's columns.
  std::string_view RunPastValue(std::size_t value_column) const {
    if (input_.IsFreeFormat()) return {};
    const std::string_view line = input_.Line();
    const std::size_t end = value_column + FieldWidth();
    return ValueRunningPastField(line, value_column, std::min(end, line.size()));
  }

  void ReportDroppedFraction(const Parameter& record, std::string_view text) {
    const std::optional<double> number = ParseReal(text);
    if (number && std::isfinite(*number) && *number != std::trunc(*number)) {
      input_.Report(ParameterCardFault::kFractionDropped, record.name + " = " + std::string(text));
    }
  }

  void ReadExpression() {
    const uint32_t include_id = input_.IncludeId();
    const uint32_t line = input_.LineNumber();
    const std::string name_field(NextField());
    const Declaration declaration = Declare(name_field);
    Parameter* const record = declaration.record;
    const bool is_new = declaration.is_new;
    std::string expression(ExpressionField());
    if (expression.empty() && HoldsMoreThanName(name_field)) {
      input_.Report(ParameterCardFault::kValueInNameField, name_field);
    }
    while (NextLineContinues()) expression.append("\n").append(ExpressionField());
    ReportRedefinition(declaration, name_field, expression, line);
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
  /// The name of the last definition read on the line, and the column behind its value's field.
  std::string last_name_;
  size_t last_value_end_ = 0;
};

}  // namespace

void ReadDynaParameterKeyword(DynaParameterInput& input,
                              tqDynaParamEvaluationImplHandler& parameters) {
  KeywordReader(input, parameters).Read();
}

}  // namespace quarion
