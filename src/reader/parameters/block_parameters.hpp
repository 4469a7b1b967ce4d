#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "reader/parameters/parameter_handler.hpp"

namespace quarion {

/// One form of the /PARAMETER keyword.
struct BlockParameterForm {
  /// What the keyword line begins with; the id follows. Empty for a line of no known form.
  std::string_view prefix;
  ParameterType type = ParameterType::kUnknown;
  bool local = false;
};

/// The form of a /PARAMETER keyword line, whatever its letter case.
BlockParameterForm ClassifyBlockParameterKeyword(std::string_view line);

/// The parameters of a block-format model. Names are case-sensitive and scopes are the unique ids
/// of sub-models, 0 for the main deck. A local parameter is seen in its sub-model and in those
/// nested in it; a global one everywhere.
class tqQuarionParamEvaluationImplHandler final : public zwParameterEvalHandler {
 public:
  /// What the handler needs of a read. Either may be empty, as in a model that was never read.
  struct Hooks {
    /// The scope of the sub-model that owns an include.
    std::function<uint32_t(uint32_t include_id)> scope_of_include;
    /// Issues the reader's message about a reference to an unknown parameter, at a place or, if
    /// that is empty, at the reader's.
    std::function<void(const std::string& name, const MessagePlace& place)> report_not_found;
  };

  tqQuarionParamEvaluationImplHandler() : zwParameterEvalHandler(ParameterStore::Names::kExact) {}

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  /// Whether a declaration would repeat one that it can see: any, for a global declaration; a local
  /// one of the same scope, for a local. If so, says at the given place that it will be ignored.
  bool CheckBlockParameterDuplicate(std::string_view name, uint32_t scope, bool local,
                                    uint32_t line_number, std::string_view file_name) const;

  /// Files a declared parameter in its scope, sets its expression flag from its type, and gives it
  /// a generated id if it has none.
  Parameter& Declare(Parameter record);

 private:
  Parameter* FindParameterInScope(std::string_view name, uint32_t scope) const override;
  uint32_t ScopeOfInclude(uint32_t include_id) const override;
  uint32_t HomeScope(const Parameter& record) const override { return record.scope; }
  void OnUnresolvedName(const std::string& name, const Parameter& user) override;
  void RecordParameterUse(const std::string& name, const Parameter& user, uint32_t scope) override;

  Hooks hooks_;
};

}  // namespace quarion
