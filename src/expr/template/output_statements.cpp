// Printing values, and choosing where and how they are printed.

#include <algorithm>
#include <utility>

#include "expr/functions/messages.hpp"
#include "expr/template/extensions.hpp"
#include "expr/template/filler.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::templates {
namespace {

std::string IllegalSpecifier(char letter) {
  return "illegal format specifier '" + std::string(letter != '\0', letter) + "'";
}

bool IsWholeNumber(const MathValue& value) {
  return value.IsScalar() && TruncateToInt(value.number()) == value.number();
}

/// Beyond its end, a column of numbers keeps its width in blanks. Nothing for a wrong conversion.
std::optional<std::string> TableField(const MathValue& column, const Pattern& pattern,
                                      std::size_t row) {
  if (column.IsStrings() && pattern.letter() == 's') {
    return Printf(pattern.text, row < column.strings().size() ? column.strings()[row] : "");
  }
  if (!column.IsMatrix()) return "";
  if (row < column.elements().size()) return pattern.FormatNumber(column.elements()[row]);
  std::optional<std::string> field = pattern.FormatNumber(1);
  if (field) std::ranges::fill(*field, ' ');
  return field;
}

std::optional<std::string> TableRow(std::span<const ValuePtr> columns, Cursor format,
                                    std::size_t row) {
  std::string line(format.ReadUntil("%"));
  for (std::size_t column = 0; !format.AtEnd(); ++column) {
    const std::optional<Pattern> pattern = ReadPattern(format, true);
    if (!pattern || column == columns.size()) return std::nullopt;
    const std::optional<std::string> field = TableField(*columns[column], *pattern, row);
    if (!field) return std::nullopt;
    line.append(*field).append(format.ReadUntil("%"));
  }
  return line;
}

/// Moves past the "calqora_on" that ends a verbatim stretch, and returns the stretch.
std::string_view ReadVerbatim(Cursor& cursor) {
  const std::size_t start = cursor.position();
  for (int depth = 1; cursor.ReadUntil("{"), !cursor.AtEnd();) {
    const std::string_view so_far = cursor.Since(start);
    cursor.Advance();
    const std::string_view word = cursor.ReadWord();
    depth += (word == "calqora_off") - (word == "calqora_on");
    if (depth == 0) return so_far;
  }
  return cursor.Since(start);
}

}  // namespace

void FillerImplementation::PrintItem() {
  if (const std::string text = FormatValueAtCursor(); !text.empty()) WriteVisible(text);
}

/// Of `expression [, format [, layout]]`. An assignment prints nothing.
std::string FillerImplementation::FormatValueAtCursor() {
  ValuePtr value = Evaluate();
  if (value && evaluator_.HaveVariablesChanged()) value = nullptr;
  Pattern pattern = value ? DefaultPattern(*value) : number_format_;
  Layout layout = layout_;
  if (cursor_.Accept(',')) {
    pattern = ReadItemPattern();
    if (cursor_.Accept(',')) layout = ExpectLayout();
  }
  if (!value) return "";

  if (value->IsDictionary()) *value = EntriesAsList(*value, pattern.letter() == 's');
  ValuePrinter printer(settings_.margins[1]);
  if (value->IsStrings()) {
    if (pattern.letter() != 's') FailQuietly("unsupported format type");
    return std::move(printer).Texts(value->strings(), pattern);
  }
  if (!pattern.FormatNumber(0)) {
    ReportErrorPosition();
    AddError(IllegalSpecifier(pattern.letter()));
  }
  return std::move(printer).Numbers(*value, layout, [&](double number) {
    return pattern.FormatNumber(number).value_or("(NULL)");
  });
}

Pattern FillerImplementation::DefaultPattern(const MathValue& value) {
  if (value.IsNumeric()) return IsWholeNumber(value) ? Pattern{"%d"} : number_format_;
  if (value.IsStrings()) return string_format_;
  if (!value.IsDictionary()) FailQuietly("Undefined value type");
  const auto is_scalar = [](const auto& entry) { return entry.second.IsScalar(); };
  return std::ranges::all_of(value.entries(), is_scalar) ? number_format_ : string_format_;
}

Pattern FillerImplementation::ReadItemPattern() {
  cursor_.SkipSpace();
  if (cursor_.Peek() == '%') {
    if (auto pattern = ReadPattern(cursor_, true)) return std::move(*pattern);
    FailFormat(cursor_.Peek());
  }
  if (IsLetter(cursor_.Peek(1))) FailQuietly(IllegalSpecifier(cursor_.Peek(1)));
  switch (const ShortFormat format = ShortFormat::Read(cursor_); format.letter) {
    case 'e':
    case 'f':
    case 'g':
      return format.With(format.letter, true, true);
    case 'd':
    case 'i':
    case 'o':
    case 'x':
      return format.With(format.letter, true, false);
    case 'a':
      return format.With('s', true, false);
    default:
      FailFormat(format.letter);
  }
}

Layout FillerImplementation::ExpectLayout() {
  const std::optional<Layout> layout = ReadLayout(cursor_);
  if (!layout) Fail("illegal format specifier");
  return *layout;
}

void FillerImplementation::FailFormat(char letter) { Fail(IllegalSpecifier(letter)); }

/// As a default, a real's short format has no width, and 'd' means "decimal fraction".
void FillerImplementation::Format() {
  cursor_.Accept(',');
  cursor_.SkipSpace();
  std::optional<Pattern> pattern;
  if (cursor_.Peek() == '%') {
    if (!(pattern = ReadPattern(cursor_, false))) FailFormat(cursor_.Peek());
  } else {
    const ShortFormat format = ShortFormat::Read(cursor_);
    const char letter = format.letter == 'd' ? 'f' : format.letter;
    if (letter == 'a' || letter == 'i')
      pattern = format.With(letter == 'a' ? 's' : 'd', true, false);
    if (letter == 'e' || letter == 'f' || letter == 'g') pattern = format.With(letter, false, true);
    if (!pattern) FailFormat(letter);
  }
  (pattern->letter() == 's' ? string_format_ : number_format_) = *pattern;
  if (cursor_.Peek() == ',' && cursor_.Accept(',')) layout_ = ExpectLayout();
}

void FillerImplementation::Echo() {
  Expect('(', "'(' expected in ECHO statement");
  const std::string text = FormatValueAtCursor();
  if (!Suppressed()) ReportMessage(text);
  Expect(')', "')' expected in ECHO statement");
}

void FillerImplementation::PopOutput() {
  if (!Output().Flush()) AddError("could not write output file");
  outputs_.pop_back();
}

void FillerImplementation::Open() {
  const std::optional<std::string> name = TextArgument("string value required in OPEN statement");
  if (!name) return;
  Output().Flush();
  auto output = name == "TCL"      ? MakeScriptOutput(GetTemplateExtensions().run_tcl)
                : name == "PYTHON" ? MakeScriptOutput(GetTemplateExtensions().run_python)
                                   : MakeFileOutput(*name, false);
  if (!output) FailQuietly("could not open output file: \"" + *name + "\".");
  outputs_.push_back(std::move(output));
}

void FillerImplementation::Append() {
  const std::optional<std::string> name = TextArgument("string value required in OPEN statement");
  if (!name) return;
  Output().Flush();
  auto output = MakeFileOutput(*name, true);
  if (!output) FailQuietly("could not open output file:  " + *name);
  outputs_.push_back(std::move(output));
}

void FillerImplementation::Close() {
  if (!Suppressed() && outputs_.size() > 1) PopOutput();
}

/// table(columns..., format, first row, last row)
void FillerImplementation::Table() {
  constexpr std::string_view kNoComma = "',' expected in TABLE statement";
  Expect('(', "'(' expected in TABLE statement");
  if (Suppressed()) {
    do Evaluate();
    while (cursor_.Accept(','));
    return Expect(')', kNoComma);
  }
  std::vector<ValuePtr> columns;
  do {
    columns.push_back(EvaluateRequired());
    Expect(',', kNoComma);
  } while (!columns.back()->IsScalar());
  const int first = TruncateToInt(columns.back()->number());
  columns.pop_back();

  const std::string_view error = WriteTable(std::move(columns), first, *EvaluateRequired());
  if (!error.empty()) AddError(error);
  Expect(')', kNoComma);
}

/// Returns what was wrong, if anything; the run goes on either way.
std::string_view FillerImplementation::WriteTable(std::vector<ValuePtr> columns, int first,
                                                  const MathValue& last) {
  if (!last.IsScalar()) return "numeric value expected in TABLE statement";
  if (columns.empty() || columns.back()->strings().empty()) {
    return "formatting string expected in TABLE statement";
  }
  const std::string format = columns.back()->strings()[0];
  columns.pop_back();
  WriteVisible("");
  for (std::int64_t row = std::max(first, 0); row <= TruncateToInt(last.number()); ++row) {
    const std::optional<std::string> line = TableRow(columns, Cursor(format), row);
    if (!line) return "illegal formatting string in TABLE statement";
    Output().Write(*line);
    Output().Write("\r\n");
    line_has_output_ = false;
  }
  return "";
}

/// Checks its argument and does nothing else.
void FillerImplementation::Tab() {
  Expect('(', "'(' expected in TAB statement");
  const ValuePtr column = Evaluate();
  if (column && !column->IsScalar()) Fail("scalar value expected in TAB statement");
  cursor_.Accept(')');
}

void FillerImplementation::Margins() {
  Expect('(', "'(' expected in MARGINS statement");
  for (int& margin : settings_.margins) {
    if (&margin != settings_.margins) Expect(',', "',' expected in MARGINS statement");
    const ValuePtr value = Evaluate();
    if (value && !value->IsScalar()) Fail("value expected in MARGINS statement");
    if (value) margin = TruncateToInt(value->number());
  }
  Expect(')', "')' expected in MARGINS statement");
}

void FillerImplementation::CopyVerbatim() {
  cursor_.ReadUntil("}");
  cursor_.Advance();
  if (!line_has_output_) cursor_.Skip("\r\n");
  const std::string text = Replaced(ReadVerbatim(cursor_), "\r", "");
  if (Suppressed()) return;

  bool first = true;
  for (std::string_view line : Split(text, '\n')) {
    if (!std::exchange(first, false)) {
      Output().Write("\r\n");
      line_has_output_ = false;
    }
    if (!line.empty()) WriteVisible(line);
  }
  Output().Flush();
  line_has_statement_ = true;
}

}  // namespace quarion::templates
