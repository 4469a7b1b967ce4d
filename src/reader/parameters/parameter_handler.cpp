/*
 * Works out the values of parameters and of expressions in fields, on demand, and reports those
 * that fail. A lookup climbs from a scope through its parents to the global parameters. Evaluation
 * keeps a stack of expressions: each name is bound in the shared evaluator, after the expression
 * it stands for has been evaluated, and the result is stored in the record. A failure marks the
 * record with the value 0 and is sent at once, or, for a field, held until the read ends. The end
 * of the read evaluates what is left before it sends the messages about undeclared names, because
 * evaluation looks at those messages.
 */
#include "reader/parameters/parameter_handler.hpp"

#include <algorithm>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cmath>
#include <numbers>
#include <ranges>

#include "runtime/host/reader_host.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// Holds the comma besides the operators, so that the arguments of "max(a,b)" come apart as a and
// b.
constexpr std::string_view kDelimiters = "+-*/ (){}[]^,";

constexpr std::string_view kFailureExplanation =
    "Parameter expression cannot be evaluated, instead set to 0. The original expression will be "
    "retained.";

/// The only names, besides parameters, that an expression of a deck may hold.
constexpr std::string_view kBuiltInNames[] = {
    "sin",  "cos",  "tan",   "csc",   "sec",   "ctn", "asin", "acos",  "atan", "atan2", "sinh",
    "cosh", "tanh", "asinh", "acosh", "atanh", "min", "max",  "sqrt",  "mod",  "abs",   "sign",
    "int",  "aint", "nint",  "anint", "float", "exp", "log",  "log10", "pi"};

bool IsBuiltIn(std::string_view name) {
  return std::ranges::any_of(
      kBuiltInNames, [&](std::string_view built_in) { return EqualsIgnoringCase(name, built_in); });
}

bool IsPi(std::string_view name) { return EqualsIgnoringCase(name, "pi"); }

/// Whether `name` stands in the expression as the name of a called function.
bool IsCalled(std::string_view expression, std::string_view name) {
  const auto is_delimiter = [](char c) { return kDelimiters.find(c) != std::string_view::npos; };
  for (size_t at = 0; at + name.size() <= expression.size(); ++at) {
    if (!EqualsIgnoringCase(expression.substr(at, name.size()), name)) continue;
    // The name must begin a token: "fx(1)" is no call of x.
    if (at > 0 && !is_delimiter(expression[at - 1])) continue;
    // What follows must be a bracket, white space aside. This also settles where the name ends: in
    // "x1(2)" the x is followed by 1, so x is not called.
    size_t next = at + name.size();
    while (next < expression.size() && IsSpace(expression[next])) ++next;
    if (next < expression.size() && expression[next] == '(') return true;
  }
  return false;
}

// A failed record is marked as evaluated too, so it is not tried again.
bool AwaitsEvaluation(const Parameter& record) {
  return record.is_expression && record.IsNumber() && !record.evaluated;
}

/// An expression whose names are being bound.
struct Evaluation {
  Evaluation(Parameter& parameter, std::string text)
      : record(&parameter),
        expression(std::move(text)),
        names(NamesInExpression(expression, kDelimiters)) {}

  Parameter* record;
  // Must be declared before `names`, which is initialized from it.
  std::string expression;
  std::vector<std::string> names;
  // The first name not bound yet; once it equals the number of names, the expression can be
  // evaluated.
  size_t next_name = 0;
};

}  // namespace

void zwParameterEvalHandler::PlaceRecord(Parameter& record, std::string_view path, uint32_t line,
                                         std::string_view copy) {
  record.line = line;
  // File 0 stands for no known file, so the numbers of real files start at 1.
  if (path.empty()) {
    record.file = 0;
    return;
  }
  // Records come file by file, so the latest file is nearly always the one.
  auto known = std::ranges::find_if(std::views::reverse(files_), [&](const PlacedFile& file) {
    return file.path == path && file.copy == copy;
  });
  if (known == files_.rend()) {
    files_.push_back({std::string(path), std::string(copy)});
    known = files_.rbegin();
  }
  // The distance from the reverse end is the index plus 1: of three files the last gives 3 and the
  // first 1. Readers of `file` subtract 1 again.
  record.file = static_cast<uint32_t>(files_.rend() - known);
}

void zwParameterEvalHandler::PlaceRecordAtCurrentLine(Parameter& record) {
  const Place place = CurrentPlace();
  PlaceRecord(record, place.path, place.line_number, place.copy);
}

zwParameterEvalHandler::Place zwParameterEvalHandler::PlaceOf(const Parameter& record) const {
  // A record without a known file is given the current place.
  Place place = CurrentPlace();
  if (record.file != 0 && record.file <= files_.size()) {
    place.path = files_[record.file - 1].path;
    place.copy = files_[record.file - 1].copy;
    place.line_number = record.line;
  }
  return place;
}

void zwParameterEvalHandler::SendAt(const Parameter& record, MessageLevel level,
                                    std::string_view text, std::string_view extra_text) const {
  // Unlike PlaceOf, this leaves the place empty for a record without a known file.
  MessagePlace place;
  if (record.file != 0 && record.file <= files_.size()) {
    const PlacedFile& file = files_[record.file - 1];
    place = {.fileName = file.path, .line = record.line, .copy = file.copy};
  }
  SendHostMessageAt(level, place, text, extra_text);
}

void zwParameterEvalHandler::ReportCycle(Parameter& record, std::string_view name) const {
  // Marks the record at which the cycle closed. The failure of each expression in the cycle is
  // reported apart from this, by Evaluate.
  record.cyclic = true;
  SendAt(record, MessageLevel::kWarning,
         Printf("There is a cyclic dependency for the parameter expression (%s). "
                "Parameter can not be evaluated",
                name),
         "Parameter will be set to 0");
}

// The value 0 would pass for a thickness, a density or an id, so a failure is an error, and names
// the expression as the deck writes it. That of a field waits for the end of the read, which
// tells which field holds it.
void zwParameterEvalHandler::ReportFailure(Parameter& record, std::string_view cause, bool told) {
  // Set on failure as well, so that later requests find the 0 and the `failed` mark in place of a
  // new attempt.
  record.evaluated = true;
  record.failed = true;
  record.value = 0;
  // Comes after the marks: a cause that is already told saves the message, not the state.
  if (told) return;
  if (record.carries_field) {
    // Keeps a pointer to the record, which must therefore stay where it is until the failure is
    // sent. The field may still be empty here; NameFieldOf can fill it in later.
    FieldFailure failure{&record, std::string(cause), evaluated_field_, evaluated_consequence_};
    if (read_finished_) {
      ReportFieldFailure(failure);
    } else {
      field_failures_.push_back(std::move(failure));
    }
    return;
  }
  SendAt(record, MessageLevel::kError,
         Printf("Parameter Expression (%s) cannot be evaluated: %s. Expression: %s", record.name,
                cause, record.expression),
         kFailureExplanation);
}

void zwParameterEvalHandler::NameFieldOf(const Parameter& record, std::string_view field) {
  for (FieldFailure& failure : field_failures_) {
    // A field that is already named is kept, so the first name given wins.
    if (failure.record == &record && failure.field.empty()) failure.field = field;
  }
}

void zwParameterEvalHandler::ReportFieldFailure(const FieldFailure& failure) const {
  const Parameter& record = *failure.record;
  std::string field = failure.field;
  if (field.empty()) {
    // Without a name from the reader, the first use that carries an attribute name gives it.
    const auto named = std::ranges::find_if(
        record.uses, [](const ParameterUse& use) { return !use.attribute_name.text().empty(); });
    if (named != record.uses.end()) field = named->attribute_name.text();
  }
  // A reader may name the field with its entity, "field X of *NODE 1".
  const std::string named = field.empty()                 ? std::string("a field of this card")
                            : field.starts_with("field ") ? "the " + field
                                                          : "the field " + field;
  SendAt(record, MessageLevel::kError,
         Printf("The expression <%s> of %s cannot be evaluated: %s%s.", record.expression, named,
                failure.cause, failure.consequence),
         kFailureExplanation);
}

std::string zwParameterEvalHandler::EngineText(std::string_view expression) const {
  // Dropping "&" and line ends turns "&t*1.0D+3" into "t*1.0e+3". Names are cut from this same
  // text that the engine evaluates, so they are bound as the engine will meet them.
  return WithDExponentsAsE(CleanExpression(expression, "&\n"));
}

Parameter* zwParameterEvalHandler::FindParameter(std::string_view name, uint32_t scope) const {
  // The step count ends the walk even if a deck gives nested sub-models one id.
  for (size_t step = 0; scope != kNoScope && step <= parents_.size(); ++step) {
    if (Parameter* record = FindParameterInScope(name, scope)) return record;
    const auto parent = parents_.find(scope);
    // A scope without a parent, or one that is its own parent, ends the walk, and the global
    // parameters are searched last.
    scope = parent == parents_.end() || parent->second == scope ? kNoScope : parent->second;
  }
  return store_.FindGlobal(name);
}

bool zwParameterEvalHandler::GetParameterValue(std::string_view name, double& value,
                                               uint32_t scope) {
  Parameter* record = FindParameter(name, scope);
  // A parameter that is called pi goes before the constant.
  if (!record && IsPi(name)) {
    value = std::numbers::pi;
    return true;
  }
  if (!record || !record->IsNumber()) return false;
  const bool succeeded = Evaluate(*record, scope);
  // Set even when the evaluation failed, in which case it is 0; the return value tells the two
  // apart.
  value = record->value;
  // Evaluate also returns true for a record that failed earlier, so the mark has to be checked as
  // well.
  return succeeded && !record->failed;
}

// Generated decks define each of thousands of parameters by the one before, hence a stack of its
// own in place of recursion.
bool zwParameterEvalHandler::Evaluate(Parameter& record, uint32_t scope) {
  // True means here that nothing is left to do, not that the value is good: a record that failed
  // before also ends up here.
  if (!AwaitsEvaluation(record)) return true;
  // Every name on the stack is looked up from the one `scope`. The expressions share the
  // evaluator's variables, so a name bound for one of them means the same for the others.
  std::vector<Evaluation> stack = {Evaluation(record, EngineText(record.expression))};
  boost::unordered_flat_set<const Parameter*> entered = {&record};
  std::string cause;
  bool cause_told = false;
  while (!stack.empty()) {
    // This reference, and `name` below, hold until the stack grows or shrinks; each round takes
    // them anew.
    Evaluation& top = stack.back();
    if (top.next_name == top.names.size()) {
      // On failure the expression stays on the stack, where the loop at the end reports it.
      if (!StoreResult(*top.record, top.expression, cause)) break;
      stack.pop_back();
      continue;
    }
    const std::string& name = top.names[top.next_name];
    Parameter* needed = FindParameter(name, scope);
    if (!needed || !AwaitsEvaluation(*needed)) {
      if (!BindReferencedName(name, *top.record, scope, cause, cause_told)) break;
      ++top.next_name;
    } else if (entered.insert(needed).second) {
      // `next_name` stays where it is, so the name is looked at again once its value is there.
      // With a = b+1, b = 2*c and c = 3, b is pushed above a, becomes 6 and is popped; then a
      // binds b and becomes 7.
      stack.emplace_back(*needed, EngineText(needed->expression));
    } else {
      // A record that was entered and still awaits its evaluation is on the stack below, so its
      // value depends on itself. One that was finished no longer awaits and does not get here.
      ReportCycle(*needed, name);
      cause = Printf("%s depends on its own value", name);
      break;
    }
  }
  // A failure takes with it every expression that was waiting for it.
  for (size_t i = stack.size(); i-- > 0;) {
    // Goes from the top down: the top failed by the cause itself, and each one below because it
    // uses the one above. `cause_told` speaks for the top alone.
    ReportFailure(*stack[i].record, cause, cause_told && i + 1 == stack.size());
    cause = Printf("it uses %s, which cannot be evaluated", stack[i].record->name);
  }
  return stack.empty();
}

bool zwParameterEvalHandler::BindReferencedName(const std::string& name, const Parameter& user,
                                                uint32_t scope, std::string& cause, bool& told) {
  // Whether the name's message is made for this user, and so tells its failure.
  bool is_told_here = false;
  if (!FindParameter(name, scope) && !IsPi(name)) {
    // The engine knows these itself, so there is nothing to bind. A parameter of the same name has
    // been found before this and is bound as a parameter.
    if (IsBuiltIn(name)) return true;
    // An unknown name with a bracket after it is a wrong function, not a missing parameter, so it
    // fails before it is treated as an unresolved name.
    if (IsCalled(EngineText(user.expression), name)) {
      cause = Printf("%s is no function that a parameter expression may call", name);
      return false;
    }
    // This may give the name a record, which is why the lookups below are made again.
    OnUnresolvedName(name, user);
    is_told_here = true;
  }
  double value = 0;
  if (!GetParameterValue(name, value, scope)) {
    const Parameter* record = FindParameter(name, scope);
    // The order matters: a missing record must be ruled out before its marks are read, and a
    // failed one before it is called no number.
    cause = !record          ? Printf("%s is not declared", name)
            : record->failed ? Printf("it uses %s, which cannot be evaluated", name)
                             : Printf("%s is not a number", name);
    return false;
  }
  // An edit of the model evaluates expressions again; their uses are already on record.
  if (!read_finished_) RecordParameterUse(name, user, scope);
  // A name that the read has left undeclared stands for 0 in no expression: its own message
  // tells it, where the 0 would have made the expression fail for another cause or not at all.
  // A field's expression that names it after another user is told at its own field, which the
  // name's message, made for that other, does not name.
  if (declarations_ended_) {
    if (const Parameter* record = FindParameter(name, scope); record && !record->defined) {
      cause = Printf("%s is not declared", name);
      // Without a waiting message nothing would tell the failure, so it is told at the user. With
      // one, a parameter's expression is covered, but a field's is covered just when the message
      // was made for it in this call.
      told = !record->message.empty() && (is_told_here || !user.carries_field);
      return false;
    }
  }
  evaluator_.Bind(name, value);
  return true;
}

bool zwParameterEvalHandler::StoreResult(Parameter& record, const std::string& expression,
                                         std::string& cause) {
  // "7.85e-" is no 7.85, as in a field: an exponent cut short is as wrong as any other text.
  if (const std::string_view cut = NumberWithCutExponent(expression, ExponentMarks());
      !cut.empty()) {
    cause = Printf("the number %s has no digits in its exponent", cut);
    return false;
  }
  const std::optional<double> value = evaluator_.Evaluate(expression);
  if (!value) {
    cause = evaluator_.failure();
    return false;
  }
  // A fraction is no failure: 2.7 gives 2 on both sides. A value such as 1e12 does not fit, so the
  // two differ.
  if (record.IsInteger() && TruncateToInt(*value) != std::trunc(*value)) {
    cause = Printf("its value %g is beyond the range of an integer", *value);
    return false;
  }
  record.SetValue(*value);
  record.evaluated = true;
  record.failed = false;
  return true;
}

void zwParameterEvalHandler::AddUseByParameter(Parameter* record, const Parameter& user,
                                               uint32_t attribute_id) {
  if (!record) return;
  record->used = true;
  // The user is filed under its parameter id and the parameter type; ReportPlaceholders finds the
  // users of undeclared names by these two.
  record->uses.push_back({.entity_id = user.id,
                          .include_id = user.include_id,
                          .entity_type = kParameterEntityType,
                          .attribute_id = attribute_id});
}

double zwParameterEvalHandler::CreateExpressionParameter(std::string& text, bool integer,
                                                         const ParameterUse& use, uint32_t scope,
                                                         std::string_view field) {
  std::string expression = CleanExpression(text, ">");
  Parameter* carrier = nullptr;
  // A lone name such as "&t1" can use the parameter itself. "-&t1" holds an operator and gets a
  // hidden parameter of its own.
  if (expression.find_first_of(kOperatorCharacters) == std::string::npos) {
    if (expression.starts_with('&')) expression.erase(0, 1);
    carrier = FindParameter(expression, scope);
  }
  if (carrier) {
    // A declared parameter is evaluated from the scope it belongs to, where a hidden one takes the
    // scope of the field.
    Evaluate(*carrier, HomeScope(*carrier));
  } else {
    // Also reached by a lone name that is not found; its evaluation then deals with the unresolved
    // name.
    carrier = &AddHiddenParameter(std::move(expression), integer, scope);
    // Set around this evaluation so that ReportFailure can note the field, and cleared after it so
    // that no later failure is given this one.
    evaluated_field_ = field.empty() ? std::string_view(use.attribute_name.text()) : field;
    Evaluate(*carrier, scope);
    evaluated_field_.clear();
  }
  if (use.entity_id != 0) carrier->uses.push_back(use);
  // From here the field's text names the parameter that carries its value, in place of the
  // expression.
  text = carrier->name;
  return carrier->IsNumber() ? carrier->value : 0;
}

Parameter& zwParameterEvalHandler::AddHiddenParameter(std::string expression, bool integer,
                                                      uint32_t scope) {
  const uint32_t id = NextEntityCount(kParameterEntityType);
  // If a deck already uses the name, more letters go in front: N_7 becomes NN_7 and so on until it
  // is free.
  std::string name = Printf("N_%u", id);
  while (FindParameter(name, scope)) name.insert(name.begin(), 'N');
  Parameter& record = store_.Add(
      {.id = id,
       .name = std::move(name),
       .type = integer ? ParameterType::kIntegerExpression : ParameterType::kRealExpression,
       .expression = std::move(expression),
       .is_expression = true,
       .carries_field = true},
      ParameterStore::Filing::kUnscoped);
  PlaceRecordAtCurrentLine(record);
  return record;
}

const Parameter* zwParameterEvalHandler::Resolve(std::string_view name, uint32_t include_id) {
  const uint32_t scope = ScopeOfInclude(include_id);
  Parameter* record = FindParameter(name, scope);
  // A record that is there but not defined stands for a name without a declaration and counts as
  // not found.
  if (!record || !record->defined) return nullptr;
  // A value is final, so it must not be worked out while one of its inputs may still come.
  if (!declarations_ended_ && DependsOnUndeclaredName(*record, scope)) return nullptr;
  Evaluate(*record, scope);
  // The record is returned even if its evaluation failed, so callers have to look at `failed`.
  return record;
}

bool zwParameterEvalHandler::DependsOnUndeclaredName(Parameter& record, uint32_t scope) const {
  if (!AwaitsEvaluation(record)) return false;
  std::vector<Parameter*> to_visit = {&record};
  // Keeps a cycle from being walked forever, and an input that several expressions share from
  // being read twice.
  boost::unordered_flat_set<const Parameter*> seen = {&record};
  while (!to_visit.empty()) {
    const Evaluation evaluation(*to_visit.back(), EngineText(to_visit.back()->expression));
    to_visit.pop_back();
    for (const std::string& name : evaluation.names) {
      Parameter* needed = FindParameter(name, scope);
      // A known record counts when it is not defined, an unknown name when it is no built-in one.
      // Built-in names need no declaration.
      if (needed ? !needed->defined : !IsBuiltIn(name)) return true;
      // An input that already has its value is final, so its own names are not followed.
      if (needed && AwaitsEvaluation(*needed) && seen.insert(needed).second) {
        to_visit.push_back(needed);
      }
    }
  }
  return false;
}

void zwParameterEvalHandler::FinishRead() {
  EndDeclarations();
  for (Parameter& record : store_.records()) Evaluate(record, HomeScope(record));
  // Has to follow the evaluation. BindReferencedName takes a waiting message as a sign that the
  // missing name will be told, and this call empties those messages.
  ReportPlaceholders();
  for (const Parameter& record : store_.records()) {
    for (const ParameterUse& use : record.uses) {
      // Done after the evaluation, so that the targets receive the final values.
      if (use.write_back && use.write_back_target) *use.write_back_target = record.GetIntValue();
    }
  }
  // The list is emptied as it is taken. By now the readers have had the whole read to name the
  // fields.
  for (const FieldFailure& failure : std::exchange(field_failures_, {})) {
    ReportFieldFailure(failure);
  }
  // Set last: until then evaluation records the uses of names and holds back the failures of
  // fields. After it, a field's failure is sent at once.
  read_finished_ = true;
}

void zwParameterEvalHandler::ReportPlaceholders() {
  boost::unordered_flat_set<uint32_t> user_ids;
  for (Parameter& record : store_.records()) {
    if (record.defined) continue;
    // Taking the text out of the record keeps the message from being sent twice.
    if (!record.message.empty())
      SendAt(record, MessageLevel::kError, std::exchange(record.message, {}));
    for (const ParameterUse& use : record.uses) {
      if (use.entity_type == kParameterEntityType) user_ids.insert(use.entity_id);
    }
  }
  // A second pass, because a user may stand before the undeclared name in the store, and all ids
  // must be gathered before the marks are set.
  for (Parameter& record : store_.records()) {
    if (user_ids.contains(record.id)) record.unresolved = true;
  }
}

}  // namespace quarion
