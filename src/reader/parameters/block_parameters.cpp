/*
 * Recognises block parameter keywords and gives the evaluation handler its rules for declaring,
 * finding and reporting parameters by scope. A keyword line is classified by its prefix into a
 * type and a local flag. The duplicate check only warns and returns its verdict, and Declare files
 * whatever record it is handed, so a caller that wants the first definition kept must check before
 * it declares. Scope numbers and reports of missing names go through optional hooks.
 */
#include "reader/parameters/block_parameters.hpp"

#include <algorithm>

#include "runtime/host/reader_host.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// The closing slash keeps the prefixes apart, so their order doesn't matter: a line with
// "/PARAMETER/GLOBAL/REAL_EXPR/" doesn't start with "/PARAMETER/GLOBAL/REAL/".
constexpr BlockParameterForm kForms[] = {
    {"/PARAMETER/GLOBAL/REAL/", ParameterType::kReal, false},
    {"/PARAMETER/GLOBAL/INTEGER/", ParameterType::kInteger, false},
    {"/PARAMETER/GLOBAL/REAL_EXPR/", ParameterType::kRealExpression, false},
    {"/PARAMETER/GLOBAL/INT_EXPR/", ParameterType::kIntegerExpression, false},
    {"/PARAMETER/GLOBAL/TEXT/", ParameterType::kText, false},
    {"/PARAMETER/LOCAL/REAL/", ParameterType::kReal, true},
    {"/PARAMETER/LOCAL/INTEGER/", ParameterType::kInteger, true},
    {"/PARAMETER/LOCAL/REAL_EXPR/", ParameterType::kRealExpression, true},
    {"/PARAMETER/LOCAL/INT_EXPR/", ParameterType::kIntegerExpression, true},
    {"/PARAMETER/LOCAL/TEXT/", ParameterType::kText, true},
};

/// The attribute number under which a use by another parameter's expression is listed.
constexpr uint32_t kExpressionAttribute = 5859;

}  // namespace

BlockParameterForm ClassifyBlockParameterKeyword(std::string_view line) {
  for (const BlockParameterForm& form : kForms) {
    if (StartsWithIgnoringCase(line, form.prefix)) return form;
  }
  return {};
}

bool tqQuarionParamEvaluationImplHandler::CheckBlockParameterDuplicate(
    std::string_view name, uint32_t scope, bool local, uint32_t line_number,
    std::string_view file_name) const {
  const Parameter* first = nullptr;
  // A local definition clashes only with another local one in the same scope, so it may stand
  // beside a global of that name. A global one clashes with whatever FindParameter gives for the
  // scope.
  if (local) {
    const std::span<Parameter* const> records = store().InScope(name, scope);
    const auto found = std::ranges::find_if(records, &Parameter::local);
    if (found != records.end()) first = *found;
  } else {
    first = FindParameter(name, scope);
  }
  if (first) {
    // The first stays: what it holds is what every field that names it takes.
    const Place place = PlaceOf(*first);
    // A first definition with file 0 has no place to quote, so the message then ends after the
    // name of the duplicate's file.
    const std::string where =
        first->file != 0 ? Printf(
                               ": the first definition, at line %u of %s, is kept, and the "
                               "fields that name %s take its value",
                               place.line_number, place.path, name)
                         : std::string();
    SendHostMessageAt(MessageLevel::kWarning, {.fileName = file_name, .line = line_number},
                      Printf("Duplicate Parameter with name %s found on line %u, for file %s%s",
                             name, line_number, file_name, where),
                      "Second Parameter definition will be ignored.");
  }
  return first != nullptr;
}

Parameter& tqQuarionParamEvaluationImplHandler::Declare(Parameter record) {
  if (record.id == 0) record.id = NextEntityCount(kParameterEntityType);
  // Derived from the type, so a value that the caller set is overwritten.
  record.is_expression = record.type == ParameterType::kRealExpression ||
                         record.type == ParameterType::kIntegerExpression;
  return store().Add(std::move(record), ParameterStore::Filing::kInScope);
}

Parameter* tqQuarionParamEvaluationImplHandler::FindParameterInScope(std::string_view name,
                                                                     uint32_t scope) const {
  const std::span<Parameter* const> records = store().InScope(name, scope);
  if (records.empty()) return nullptr;
  // A local record wins over the others of its scope wherever it stands in the list; without one,
  // the last in the list is taken.
  const auto local = std::ranges::find_if(records, &Parameter::local);
  return local != records.end() ? *local : records.back();
}

// Without the hook every include falls in scope 0.
uint32_t tqQuarionParamEvaluationImplHandler::ScopeOfInclude(uint32_t include_id) const {
  return hooks_.scope_of_include ? hooks_.scope_of_include(include_id) : 0;
}

// The name stands in the user's expression, wherever the value is first asked for.
void tqQuarionParamEvaluationImplHandler::OnUnresolvedName(const std::string& name,
                                                           const Parameter& user) {
  // Without the hook the name goes unreported here; with it, a user of file 0 is reported with an
  // empty place.
  if (!hooks_.report_not_found) return;
  const Place place = PlaceOf(user);
  hooks_.report_not_found(
      name, user.file != 0 ? MessagePlace{.fileName = place.path, .line = place.line_number}
                           : MessagePlace{});
}

// Only what the main deck can see lists its uses by expressions.
void tqQuarionParamEvaluationImplHandler::RecordParameterUse(const std::string& name,
                                                             const Parameter& user, uint32_t) {
  AddUseByParameter(FindParameter(name, 0), user, kExpressionAttribute);
}

}  // namespace quarion
