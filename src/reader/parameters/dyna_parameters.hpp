#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "reader/parameters/parameter_handler.hpp"

namespace quarion {

/// The parameters of an LS-DYNA model. Names ignore letter case and scopes are include ids. A name
/// that is referred to before its declaration gets a placeholder, worth 0, which the declaration
/// fills in; `FinishRead` reports the placeholders that are left.
class tqDynaParamEvaluationImplHandler final : public zwParameterEvalHandler {
 public:
  tqDynaParamEvaluationImplHandler()
      : zwParameterEvalHandler(ParameterStore::Names::kIgnoringCase) {}

  /// The value of *PARAMETER_DUPLICATION: what a second declaration of a name does. It is ignored
  /// with a warning (1), an error (3) or silently (5), or accepted with a warning (2) or silently.
  int duplicate_policy() const { return duplicate_policy_; }
  void SetDuplicatePolicy(int policy) { duplicate_policy_ = policy; }

  /// A declaration of a name that the deck defined already, which the policy tells of: the first
  /// definition as it stood before this one, and what the policy does with this one.
  struct Redefinition {
    std::string name;
    ParameterType type = ParameterType::kReal;
    double value = 0;
    std::string text;
    std::string expression;
    /// The first definition's card, and the include that holds it.
    Place place;
    uint32_t include_id = 0;
    int policy = 0;
    /// Whether this definition replaces the first.
    bool accepted = false;
  };
  struct Declaration {
    /// Null when the declaration is to be ignored.
    Parameter* record = nullptr;
    bool is_new = false;
    /// Set where the policy tells of a second definition; the caller tells it, with what the
    /// definition gives.
    std::optional<Redefinition> redefinition;
  };
  /// The record that a declaration in that include is to fill in: a new one, the placeholder of
  /// the name, or the earlier declaration if the policy accepts the second. Tells a name of
  /// another case that stands beside a local one. A `redefinable` one may be declared again
  /// whatever the policy.
  Declaration Declare(std::string_view name, uint32_t include_id, bool local,
                      bool redefinable = false);

  /// Makes the placeholder of a name that `FindParameter` does not find, at the current place. The
  /// caller adds the use. With `Filing::kUnscoped` it is not filed under the latest include.
  Parameter& AddPlaceholder(std::string_view name, bool integer, bool negated = false,
                            ParameterStore::Filing filing = ParameterStore::Filing::kInScope);

  /// The hidden parameter "NPar_<n>" that carries every reference "-&name" of a read; `value` is
  /// already negated. The caller adds the use.
  Parameter& DeriveNegatedParameter(std::string_view name, bool integer, double value,
                                    uint32_t include_id);

  /// `CreateExpressionParameter`, as the field readers call it. A failure of the expression is told
  /// with `consequence` behind its cause: what becomes of the field's card; a name that it lacks,
  /// with the same of each card that names it.
  double EvaluateInlineExpression(std::string& text, bool integer, const ParameterUse& use,
                                  uint32_t include_id, std::string_view field = {},
                                  std::string_view consequence = {}) {
    evaluated_consequence_ = consequence;
    const double value = CreateExpressionParameter(text, integer, use, include_id, field);
    evaluated_consequence_ = {};
    return value;
  }

 private:
  Parameter* FindParameterInScope(std::string_view name, uint32_t scope) const override;
  uint32_t ScopeOfInclude(uint32_t include_id) const override { return include_id; }
  uint32_t HomeScope(const Parameter& record) const override { return record.include_id; }
  void OnUnresolvedName(const std::string& name, const Parameter& user) override;
  void RecordParameterUse(const std::string& name, const Parameter& user, uint32_t scope) override;
  /// Fortran's order of power and sign, and its "D" exponents.
  std::string EngineText(std::string_view expression) const override;
  /// A "D" that no digits follow is an exponent cut short, not the engine's mark of degrees.
  std::string_view ExponentMarks() const override { return "eEdD"; }

  Parameter& AddPlaceholderAt(const Place& place, std::string_view name, bool integer, bool negated,
                              ParameterStore::Filing filing);
  Parameter* FindEarlierDeclaration(std::string_view name, uint32_t include_id, bool local) const;
  void WarnOfSimilarName(std::string_view name, uint32_t include_id) const;
  bool AcceptsDuplicate() const;

  int duplicate_policy_ = 1;
  /// The derived records, by the record that they negate.
  boost::unordered_flat_map<const Parameter*, Parameter*> negations_;
  uint32_t next_negation_number_ = 1;
};

}  // namespace quarion
