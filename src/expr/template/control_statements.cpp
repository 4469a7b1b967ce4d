// Conditions, loops, and the statements that end a text.

#include <optional>
#include <utility>

#include "expr/template/filler.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::templates {

void FillerImplementation::OpenBranch(bool taken) {
  if (!taken) ++control_.skip_depth;
  control_.branch_taken.push_back(false);
  line_has_statement_ = true;
}

void FillerImplementation::If() {
  const ValuePtr condition = EvaluateArgument();
  if (!condition && !Suppressed()) ReportExpressionError();
  OpenBranch(condition && condition->ToBool());
}

/// A lone name is what the statement tests: true where a variable, a name callback or a function
/// defines it, whatever its value, and false, not an error, where nothing does; `ifndef` takes the
/// other branch. Any other argument is evaluated, and the first branch is never taken.
template <bool kDefined>
void FillerImplementation::IfDef() {
  if (!Suppressed()) {
    if (const std::optional<bool> defined = ReadLoneName()) return OpenBranch(*defined == kDefined);
  }
  const ValuePtr value = EvaluateArgument();
  if (value && value->IsScalar()) Fail("unbalanced elseif");
  OpenBranch(false);
}
template void FillerImplementation::IfDef<true>();
template void FillerImplementation::IfDef<false>();

/// Reads a lone name, bracketed or not, and gives whether a variable, a name callback or a
/// function defines it. Otherwise leaves the cursor where it was, and gives nothing.
std::optional<bool> FillerImplementation::ReadLoneName() {
  const std::size_t start = cursor_.position();
  const bool bracketed = cursor_.Accept('(');
  const std::string name(cursor_.AtLetter() ? cursor_.ReadWord() : std::string_view());
  cursor_.SkipSpace();
  const bool alone = bracketed ? cursor_.Accept(')')
                               : cursor_.AtEnd() || cursor_.Peek() == '}' ||
                                     cursor_.Peek() == ';' || cursor_.Peek() == '\n';
  cursor_.SkipSpace();
  if (name.empty() || !alone) {
    cursor_ = Cursor(text_->text(), start);
    return std::nullopt;
  }
  return evaluator_.GetVariableValue(name) || evaluator_.FindFunction(name) ||
         evaluator_.AskGetFuncs(name);
}

// In compatibility mode a taken branch is not recorded, so a later one may run as well. A condition
// that is not read here follows as a suppressed item.
void FillerImplementation::ElseIf() {
  if (control_.branch_taken.size() == 1) Fail("unbalanced elseif");
  const bool record = !settings_.max_compatibility;
  char& taken = control_.branch_taken.back();
  if (!Suppressed()) {
    control_.skip_depth = 1;
    taken |= record;
  } else if (!Leaving() && control_.skip_depth == 1 && !taken) {
    control_.skip_depth = 0;
    const ValuePtr condition = EvaluateArgument();
    control_.skip_depth = !(condition && condition->ToBool());
    taken = record && !Suppressed();
  }
  line_has_statement_ = record;
}

void FillerImplementation::Else() {
  const bool record = !settings_.max_compatibility;
  char& taken = control_.branch_taken.back();
  if (!Leaving() && (control_.skip_depth == 0 || (control_.skip_depth == 1 && !taken))) {
    control_.skip_depth = 1 - control_.skip_depth;
    taken |= record;
  }
  line_has_statement_ = record;
}

void FillerImplementation::EndIf() {
  if (control_.branch_taken.size() == 1) Fail("unbalanced endif");
  control_.branch_taken.pop_back();
  if (control_.skip_depth > 0) --control_.skip_depth;
  line_has_statement_ = !settings_.max_compatibility;
}

/// Only on entry is a loop's condition truncated.
bool FillerImplementation::EvaluateEntryCondition() {
  const ValuePtr condition = Evaluate();
  return condition && TruncateToInt(condition->number()) != 0;
}

void FillerImplementation::BeginLoop(bool entered, Loop loop) {
  PushFrame(true, entered ? std::move(loop) : Loop());
  if (!entered) ++control_.skip_depth;
}

void FillerImplementation::For() {
  Loop loop;
  Expect('(', "'(' expected in FOR statement");
  Evaluate();
  Expect(';', "';' expected in FOR statement");
  loop.condition = cursor_.position();
  const bool entered = EvaluateEntryCondition();
  Expect(';', "';' expected in FOR statement");
  cursor_.SkipSpace();
  loop.step = cursor_.position();
  cursor_.ReadExpression();
  Expect(')', "')' expected in FOR statement");
  BeginLoop(entered, std::move(loop));
}

void FillerImplementation::While() {
  Expect('(', "'(' expected in WHILE statement");
  const std::size_t condition = cursor_.position();
  const bool entered = EvaluateEntryCondition();
  Expect(')', "')' expected in WHILE statement");
  BeginLoop(entered, {.condition = condition});
}

void FillerImplementation::ForEach() {
  Loop loop;
  Expect('(', "'(' expected in FOREACH statement");
  loop.variable = ExpectName("illegal variable name in FOREACH statement");
  Expect('=', "'=' expected in FOREACH statement");
  if (const ValuePtr list = Evaluate()) loop.list = std::move(*list);
  if (loop.list.IsScalar() || loop.list.IsDictionary()) Fail("array expected in FOREACH statement");
  Expect(')', "')' expected in FOREACH statement");

  // The empty value makes one pass with an empty variable; a list without elements makes none.
  const bool entered = !Suppressed() && loop.list.ElementCount() != 0;
  if (entered) {
    evaluator_.SetVariable(loop.list.ElementCount() > 0 ? loop.list.GetElement(0) : MathValue(),
                           loop.variable);
  }
  BeginLoop(entered, std::move(loop));
}

/// The step is taken, and the condition evaluated, even after a `break`.
bool FillerImplementation::NextPass(Loop& loop, bool broken) {
  if (!loop.condition) {
    if (broken || ++loop.index >= loop.list.ElementCount()) return false;
    evaluator_.SetVariable(loop.list.GetElement(loop.index), loop.variable);
    return true;
  }
  if (loop.step) {
    cursor_.MoveTo(*loop.step);
    Evaluate();
  }
  cursor_.MoveTo(*loop.condition);
  const ValuePtr condition = Evaluate();
  return condition && condition->number() != 0 && !broken;
}

void FillerImplementation::EndLoop() {
  if (frames_.empty() || !frames_.back().loop) throw Stop();
  TextFrame& frame = frames_.back();
  const bool broken = std::exchange(control_, frame.control).breaking;
  const std::size_t after = cursor_.position();
  if (NextPass(*frame.loop, broken)) return cursor_.MoveTo(frame.position);
  cursor_.MoveTo(after);
  frames_.pop_back();
}

void FillerImplementation::Break() { control_.breaking |= !Suppressed(); }

void FillerImplementation::Continue() { control_.continuing |= !Suppressed(); }

void FillerImplementation::Exit() {
  if (Suppressed()) return;
  if (has_error_) throw Stop();
  cursor_.MoveToEnd();
}

void FillerImplementation::Return() {
  if (cursor_.Peek() == '}' || cursor_.Peek() == ';' || cursor_.AtEnd()) {
    result_.return_value = MakeString("");
  } else if (ValuePtr value = Evaluate(); !Suppressed()) {
    result_.return_value = std::move(value);
  }
  if (!Suppressed()) throw Stop();
}

}  // namespace quarion::templates
