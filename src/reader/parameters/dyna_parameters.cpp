/*
 * Keeps the record of each parameter name as a deck is read, whether the name is declared first or
 * referred to first. A reference to a name not yet declared makes a record with `defined` false,
 * and a later declaration fills that same record, so pointers taken earlier stay good. A second
 * declaration is refused or overwrites the record according to the duplicate policy. The caller of
 * `Declare` sets the type, value or expression afterwards, so whatever must survive of the earlier
 * definition is copied before the record is returned. Names met while expressions are evaluated
 * come in through the overrides at the end.
 */
#include "reader/parameters/dyna_parameters.hpp"

#include "reader/instance/pre_object.hpp"
#include "reader/parameters/fortran_expression.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/format.hpp"

namespace quarion {
namespace {

using Filing = ParameterStore::Filing;

/// The attribute number under which a use by another parameter's expression is listed.
constexpr uint32_t kExpressionAttribute = 7002;

// The policy is held as a plain int, so it may be a number not listed here. Such a number, 4 for
// instance, accepts the second declaration and tells nothing.
enum DuplicatePolicy {
  kWarnAndIgnore = 1,
  kWarnAndAccept = 2,
  kErrorAndIgnore = 3,
  kIgnore = 5,
};

MessagePlace MessagePlaceOf(const zwParameterEvalHandler::Place& place) {
  return {.fileName = place.path, .line = place.line_number};
}

}  // namespace

// The base class's text is made first and the Fortran rewriting works on its result, so the
// rewriter sees that text and not the expression as the deck wrote it.
std::string tqDynaParamEvaluationImplHandler::EngineText(std::string_view expression) const {
  return RewriteFortranExpression(zwParameterEvalHandler::EngineText(expression));
}

tqDynaParamEvaluationImplHandler::Declaration tqDynaParamEvaluationImplHandler::Declare(
    std::string_view name, uint32_t include_id, bool local, bool redefinable) {
  Parameter* earlier = FindEarlierDeclaration(name, include_id, local);
  std::optional<Redefinition> redefinition;
  // A record that is not `defined` is a placeholder, so filling it is a first declaration and the
  // policy has no say.
  if (earlier && earlier->defined) {
    if (!earlier->redefinable) {
      const int policy = duplicate_policy_;
      if (policy == kWarnAndIgnore || policy == kWarnAndAccept || policy == kErrorAndIgnore) {
        // Copied by value, because the caller overwrites the type, value and texts of this same
        // record before it compares the two definitions.
        redefinition = Redefinition{.name = earlier->name,
                                    .type = earlier->type,
                                    .value = earlier->value,
                                    .text = earlier->text,
                                    .expression = earlier->expression,
                                    .place = PlaceOf(*earlier),
                                    .include_id = earlier->include_id,
                                    .policy = policy,
                                    .accepted = AcceptsDuplicate()};
      }
      // With no record the caller still reads past the definition but stores nothing. Policies 1
      // and 3 hand back a redefinition to tell; policy 5 leaves it empty.
      if (!AcceptsDuplicate()) return {.redefinition = std::move(redefinition)};
    }
  } else if (local) {
    WarnOfSimilarName(name, include_id);
  }
  if (earlier) {
    // The fields read so far keep the definition that was in force where they stand.
    if (earlier->defined) {
      // Must be worked out before `evaluated` is cleared below. A plain number 5 is kept as 5 with
      // a value; an expression not yet evaluated, a failed record or a text is kept as having
      // none.
      const bool known = !earlier->failed && earlier->IsNumber() &&
                         (!earlier->is_expression || earlier->evaluated);
      earlier->replaced.push_back({.value = earlier->value, .has_value = known});
    }
    // `HomeScope` returns this id, so the record's home scope moves to the include of the new
    // declaration, while its `scope` member stays as it was.
    earlier->include_id = include_id;
    earlier->defined = true;
    earlier->evaluated = false;
    // Once redefinable, a record stays so, even if a later declaration of the name does not ask
    // for it.
    earlier->redefinable = earlier->redefinable || redefinable;
    PlaceRecordAtCurrentLine(*earlier);
    return {.record = earlier, .redefinition = std::move(redefinition)};
  }
  // The type is left for the caller to set from the type letter. `is_new` tells it to attach the
  // gathered comments, and that no earlier record needs resolving again.
  Parameter& record = store().Add({.id = NextEntityCount(kParameterEntityType),
                                   .include_id = include_id,
                                   .scope = include_id,
                                   .name = std::string(name),
                                   .local = local,
                                   .redefinable = redefinable},
                                  local ? Filing::kInScope : Filing::kUnscoped);
  PlaceRecordAtCurrentLine(record);
  return {.record = &record, .is_new = true, .redefinition = std::nullopt};
}

// A global name is matched by the store, which ignores letter case. A local one must also agree in
// spelling: with "ABC" in the include, a local "abc" finds nothing here and gets a record of its
// own.
Parameter* tqDynaParamEvaluationImplHandler::FindEarlierDeclaration(std::string_view name,
                                                                    uint32_t include_id,
                                                                    bool local) const {
  if (!local) return store().FindGlobal(name);
  for (Parameter* record : store().InScope(name, include_id)) {
    if (record->name == name) return record;
  }
  return nullptr;
}

// Local names that differ only in letter case are both kept, though look-ups find just the first.
void tqDynaParamEvaluationImplHandler::WarnOfSimilarName(std::string_view name,
                                                         uint32_t include_id) const {
  // `Declare` comes here only when it found no defined record of this exact spelling, so a defined
  // one in this list differs in letter case. Placeholders are passed over, as the deck has not
  // declared them. The first match ends the search, giving one warning for each declaration.
  for (const Parameter* record : store().InScope(name, include_id)) {
    if (!record->defined) continue;
    const Place place = CurrentPlace();
    SendHostMessageAt(MessageLevel::kWarning, MessagePlaceOf(place),
                      Printf("Parameter %s is found to have same name with already defined "
                             "parameter %s.",
                             name, record->name),
                      "Renaming is recommended.");
    return;
  }
}

bool tqDynaParamEvaluationImplHandler::AcceptsDuplicate() const {
  const int policy = duplicate_policy_;
  return policy != kWarnAndIgnore && policy != kErrorAndIgnore && policy != kIgnore;
}

Parameter& tqDynaParamEvaluationImplHandler::AddPlaceholder(std::string_view name, bool integer,
                                                            bool negated, Filing filing) {
  return AddPlaceholderAt(CurrentPlace(), name, integer, negated, filing);
}

Parameter& tqDynaParamEvaluationImplHandler::AddPlaceholderAt(const Place& place,
                                                              std::string_view name, bool integer,
                                                              bool negated, Filing filing) {
  // The message is composed now, while the place of the reference is at hand; a later declaration
  // moves the record to its own line.
  Parameter& record =
      store().Add({.id = NextEntityCount(kParameterEntityType),
                   .include_id = place.include_count,
                   .scope = place.include_count,
                   .name = std::string(name),
                   .type = integer ? ParameterType::kInteger : ParameterType::kReal,
                   .value = negated ? 1.0 : 0.0,
                   .defined = false,
                   .message = Printf("Parameter with name %s, referred in real field on line %u "
                                     "for file %s, not found in the model.",
                                     name, place.line_number, place.path)},
                  filing);
  PlaceRecord(record, place.path, place.line_number, place.copy);
  return record;
}

Parameter& tqDynaParamEvaluationImplHandler::DeriveNegatedParameter(std::string_view name,
                                                                    bool integer, double value,
                                                                    uint32_t include_id) {
  // Keyed by the record and not by the name, so "-&abc" and "-&ABC" share one derived parameter
  // when both find the same record. The reference into the flat map holds only while nothing is
  // inserted, so no entry may be added before it is assigned below.
  Parameter*& derived = negations_[FindParameter(name, include_id)];
  if (derived) return *derived;
  std::string derived_name;
  // Passes over numbers whose name is already taken: if NPar_1 is found, the new record becomes
  // NPar_2.
  do {
    derived_name = Printf("NPar_%u", next_negation_number_++);
  } while (FindParameter(derived_name, kNoScope));
  derived = &store().Add(
      {.id = NextEntityCount(kParameterEntityType),
       .include_id = include_id,
       .name = std::move(derived_name),
       .type = integer ? ParameterType::kIntegerExpression : ParameterType::kRealExpression,
       .expression = "-&" + std::string(name),
       .is_expression = true,
       .negation_derived = true},
      Filing::kUnscoped);
  PlaceRecordAtCurrentLine(*derived);
  // The value comes in already negated and is stored as given; negating it here would undo the
  // sign.
  derived->SetValue(value);
  return *derived;
}

// Takes the first record of the name in whatever letter case, without the exact comparison that
// `FindEarlierDeclaration` makes for local names.
Parameter* tqDynaParamEvaluationImplHandler::FindParameterInScope(std::string_view name,
                                                                  uint32_t scope) const {
  const std::span<Parameter* const> records = store().InScope(name, scope);
  return records.empty() ? nullptr : records.front();
}

void tqDynaParamEvaluationImplHandler::OnUnresolvedName(const std::string& name,
                                                        const Parameter& user) {
  // The name stands in the user's expression, wherever the value is first asked for.
  const Place place = PlaceOf(user);
  // The placeholder takes the user's number type and the place of its expression, since the line
  // being read may be far past it. Its general message, which speaks of a real field, is replaced
  // in both branches below.
  Parameter& record = AddPlaceholderAt(place, name, user.IsInteger(), false, Filing::kInScope);
  // The parameter that carries a field's expression is the reader's, and means nothing to the deck.
  if (user.carries_field) {
    // A reader may name the field with its entity, "field X of *NODE 1".
    const std::string_view named = evaluated_field();
    // Gives "a field" for no name, "the field X" for "X", and "the field X of *NODE 1" for "field
    // X of *NODE 1", so the word is not doubled.
    const std::string field = named.empty()                 ? std::string("a field")
                              : named.starts_with("field ") ? "the " + std::string(named)
                                                            : "the field " + std::string(named);
    record.message = Printf(
        "Parameter with name %s, referred in the expression <%s> of %s on line %u for file %s, "
        "not found in the model%s.",
        name, user.expression, field, place.line_number, place.path,
        // Each field that names the name loses its card, not only this one.
        evaluated_consequence().empty() ? std::string_view() : kLeavesEachInstanceOut);
  } else {
    // Here the user is a parameter, so its own name tells where to look.
    record.message = Printf(
        "Parameter with name %s, referred in the expression %s of parameter %s on line %u for "
        "file %s, not found in the model.",
        name, user.expression, user.name, place.line_number, place.path);
  }
}

// The name is looked up from the scope passed in, so the use is listed on the record visible from
// there, which may differ from a record of the same name in another include.
void tqDynaParamEvaluationImplHandler::RecordParameterUse(const std::string& name,
                                                          const Parameter& user, uint32_t scope) {
  AddUseByParameter(FindParameter(name, scope), user, kExpressionAttribute);
}

}  // namespace quarion
