#include "expr/template/filler.hpp"

#include <new>
#include <utility>

#include "expr/parser/error.hpp"
#include "expr/values/function_error.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::templates {
namespace {

constexpr std::size_t kMostFrames = 1000;

}  // namespace

FillResult FillerImplementation::Fill(std::shared_ptr<TemplateText> text,
                                      MathParserImplementation& evaluator,
                                      TemplateSettings& settings) {
  FillerImplementation filler(std::move(text), evaluator, settings);
  try {
    filler.ProcessText();
  } catch (const Stop&) {
    // Whatever had to be said is in the error text.
  } catch (const std::bad_alloc&) {
    filler.result_.errors += ParserCore_NS::kOutOfMemory;
  }
  while (filler.outputs_.size() > 1) filler.PopOutput();
  // The run has reported its error; the caller's expression goes on, unless runaway recursion
  // must unwind every level.
  if (HasFunctionError() && GetFunctionErrorText() != ParserCore_NS::kNestedTooDeeply) {
    ResetFunctionError();
  }
  return std::move(filler.result_);
}

FillerImplementation::FillerImplementation(std::shared_ptr<TemplateText> text,
                                           MathParserImplementation& evaluator,
                                           TemplateSettings& settings)
    : evaluator_(evaluator), settings_(settings), text_(std::move(text)), cursor_(text_->text()) {
  outputs_.push_back(MakeTextOutput(result_.output));
  settings_.note_at = settings_.note_to = settings_.page_marker = -1;
  settings_.display_as_output = false;
}

void FillerImplementation::ProcessText() {
  do {
    while (!cursor_.AtEnd()) in_block_ ? ProcessItem() : CopyLiteralText();
  } while (EndOfText());
}

void FillerImplementation::CopyLiteralText() {
  const char c = cursor_.Peek();
  if (c == '"' && settings_.safe_quotes) return CopyQuotedText();
  const std::size_t start = cursor_.position();
  cursor_.Advance();
  if (c == '{') return EnterBlock();
  if (c == '\n') {
    if (!Suppressed() && (!line_has_statement_ || line_has_output_)) {
      Output().Write("\r\n");
    } else {
      Output().Flush();
    }
    line_has_statement_ = line_has_output_ = false;
    pending_blanks_ = 0;
  } else if (c == ' ') {
    pending_blanks_ += !Suppressed();
  } else if (c != '\r') {
    cursor_.ReadUntil("{\n \r\"");
    if (!Suppressed()) WriteVisible(cursor_.Since(start));
  }
}

void FillerImplementation::CopyQuotedText() {
  const std::size_t start = cursor_.position();
  cursor_.Advance();
  for (char c = '\0'; c != '"' && !cursor_.AtEnd();) {
    if ((c = cursor_.Take()) == '\\') cursor_.Advance();
  }
  if (!Suppressed()) WriteVisible(cursor_.Since(start));
}

void FillerImplementation::WriteVisible(std::string_view text) {
  if (pending_blanks_ > 0) Output().Write(std::string(std::exchange(pending_blanks_, 0), ' '));
  Output().Write(text);
  line_has_output_ = true;
}

void FillerImplementation::EnterBlock() {
  in_block_ = true;
  if (!line_has_output_) line_has_statement_ = true;
}

void FillerImplementation::ProcessItem() {
  in_block_ = !cursor_.Accept('}');
  if (!in_block_ || cursor_.AtEnd() || cursor_.Accept(';')) return;
  if (cursor_.Peek() == '\'') return SkipComment();

  const std::size_t start = cursor_.position();
  const std::string_view word = cursor_.ReadWord();
  if (const Statement statement = FindStatement(word)) {
    cursor_.SkipSpace();
    return (this->*statement)();
  }
  if (const auto macro = settings_.macros.find(word);
      macro != settings_.macros.end() && cursor_.Peek() == '(') {
    return CallMacro(macro->second);
  }
  cursor_.MoveTo(start);
  PrintItem();
  if (cursor_.position() == start) cursor_.Advance();  // A stray ')' in suppressed text.
}

/// A comment ends with its block or its line; once it holds a '{', only with its line.
void FillerImplementation::SkipComment() {
  cursor_.ReadUntil("{}\n");
  if (cursor_.Peek() == '{') cursor_.ReadUntil("\n");
}

/// Goes back to the text that this one suspended. False when there is none.
bool FillerImplementation::EndOfText() {
  if (!frames_.empty() && frames_.back().loop) AddError("improperly terminated loop");
  while (!frames_.empty() && frames_.back().loop) frames_.pop_back();
  if (frames_.empty()) return false;

  TextFrame& frame = frames_.back();
  text_ = std::move(frame.text);
  cursor_ = Cursor(text_->text(), frame.position);
  control_ = std::move(frame.control);
  in_block_ = frame.in_block;
  frames_.pop_back();

  Output().Flush();
  line_has_output_ = line_has_output_ && !line_has_statement_;
  line_has_statement_ = true;
  return true;
}

void FillerImplementation::PushFrame(bool in_block, std::optional<Loop> loop) {
  if (frames_.size() == kMostFrames) Fail("includes, macros or loops are nested too deeply");
  frames_.push_back({text_, cursor_.position(), control_, in_block, std::move(loop)});
}

/// The new text begins as literal text.
void FillerImplementation::PushText(const std::string& text, bool resume_in_block) {
  PushFrame(resume_in_block);
  text_ = std::make_shared<TemplateText>(text);
  cursor_ = Cursor(text_->text());
  in_block_ = false;
}

ValuePtr FillerImplementation::Evaluate() {
  cursor_.SkipSpace();
  ValuePtr value;
  if (Suppressed()) {
    cursor_.ReadExpression();
  } else if (!(value = text_->EvaluateAtCursor(cursor_, evaluator_)) && evaluator_.HasError()) {
    ReportExpressionError();
  }
  cursor_.SkipSpace();
  return value;
}

ValuePtr FillerImplementation::EvaluateRequired() {
  ValuePtr value = Evaluate();
  if (!value) ReportExpressionError();
  return value;
}

ValuePtr FillerImplementation::EvaluateArgument() {
  if (!cursor_.Accept('(')) return Evaluate();
  ValuePtr value = Evaluate();
  Expect(')', "')' expected following expression");
  return value;
}

std::optional<std::string> FillerImplementation::TextArgument(std::string_view wrong_type) {
  const ValuePtr value = EvaluateArgument();
  if (!value) return std::nullopt;
  if (value->strings().empty()) Fail(wrong_type);
  return value->strings()[0];
}

std::optional<double> FillerImplementation::ScalarArgument(std::string_view statement) {
  const ValuePtr value = EvaluateArgument();
  if (!value) return std::nullopt;
  if (!value->IsScalar()) Fail(Printf("scalar value required in %s statement", statement));
  return value->number();
}

void FillerImplementation::Expect(char c, std::string_view message) {
  if (!cursor_.Accept(c)) Fail(message);
}

std::string_view FillerImplementation::ExpectName(std::string_view message) {
  if (!cursor_.AtLetter()) Fail(message);
  return cursor_.ReadWord();
}

void FillerImplementation::AddError(std::string_view message) {
  result_.errors.append(message).append("\r\n");
}

/// Shows the line with a caret under the cursor, and marks the place in the output.
void FillerImplementation::ReportErrorPosition() {
  const std::size_t line_start = cursor_.Since(0).rfind('\n') + 1;
  AddError(Cursor(cursor_.text(), line_start).ReadUntil("\r\n"));
  AddError(std::string(cursor_.position() - line_start, ' ') + '^');
  WriteVisible("{error}");
  has_error_ = true;
}

void FillerImplementation::Fail(std::string_view message) {
  ReportErrorPosition();
  FailQuietly(message);
}

void FillerImplementation::FailQuietly(std::string_view message) {
  AddError(message);
  throw Stop();
}

void FillerImplementation::ReportExpressionError() {
  WriteVisible("");
  const std::string message = evaluator_.HasError() ? evaluator_.GetErrorMessage() : "syntax error";
  // Runaway recursion must unwind all its levels, or each would try again.
  if (message == ParserCore_NS::kNestedTooDeeply) SetFunctionError(message);
  if (!has_error_) {
    AddError(message + " in expression:");
    AddError(evaluator_.HasError() ? evaluator_.GetFailedExpressionText() : "");
  }
  throw Stop();
}

}  // namespace quarion::templates
