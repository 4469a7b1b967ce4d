// Result types group the data types of a plug-in file by their base name: "Stress (top)" and
// "Stress (bottom)" are the result type Stress with two sub-names.

#include <algorithm>
#include <cctype>

#include "results/core/vector_file_control.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "results/plugins/plugin_queries.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

// Gives null when the control's reader data is not that of a plug-in file, which is how the
// functions below tell such files from others. Each successful fetch also applies the plot cache
// flag.
_FEReaderPrivateData* PluginData(VectorFileControl& control) {
  auto* data = dynamic_cast<_FEReaderPrivateData*>(control.GetReaderData());
  if (data != nullptr) ApplyPlotCacheFlag(*data);
  return data;
}

// A missing subcase and a subcase without a separator of its own both fall back to "|".
std::string Separator(_FEReaderPrivateData& data) {
  PluginSubcase* subcase = data.Subcase();
  const char* separator = subcase != nullptr ? subcase->GetScalarSetSeparator() : nullptr;
  return separator != nullptr ? separator : "|";
}

/// Takes a last "(...)" other than "(Time History)" off the name; the text inside, or empty.
std::string CutLastParenthesis(std::string& name) {
  // For "Stress (top)" open is 7 and close is 11: the name becomes "Stress" and "top" is returned.
  // Without a closing parenthesis the text runs to the end of the name.
  const std::size_t open = name.rfind('(');
  if (open == std::string::npos) return {};
  const std::size_t close = name.find(')', open);
  const std::string part = name.substr(open, close == std::string::npos ? close : close - open + 1);
  if (part == "(Time History)") return {};
  std::string inside = name.substr(open + 1, close == std::string::npos ? close : close - open - 1);
  // "()" leaves the name whole, so an empty answer means that nothing was cut.
  if (inside.empty()) return {};
  name.erase(open);
  if (!name.empty() && name.back() == ' ') name.pop_back();
  return inside;
}

bool IsRecordName(const _FEReaderPrivateData& data, const std::string& name) {
  return std::any_of(data.records.begin(), data.records.end(), [&](const auto& record) {
    return record->name != nullptr && *record->name == name;
  });
}

}  // namespace

// Built on the first call and kept in the reader data, so later calls return the same list. The
// records must be complete before that first call, since a set whose name matches no record is
// left out for good.
const std::vector<PluginResultType>* BuildPluginResultTypeList(VectorFileControl& control) {
  _FEReaderPrivateData* data = PluginData(control);
  if (data == nullptr) return nullptr;
  if (data->resultTypes) return &*data->resultTypes;
  std::vector<PluginResultType>& types = data->resultTypes.emplace();
  const std::string separator = Separator(*data);
  for (rxHistorySet* set : data->sets) {
    if (set == nullptr || set->name.empty()) continue;
    std::string name = set->name;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // Relies on HasSingleComponent being true only for names that contain the separator; erase
    // would throw on npos.
    if (HasSingleComponent(set, separator)) name.erase(name.find(separator));
    std::string sub_name;
    // The whole name is tried first, so a record whose own name ends in parentheses keeps them.
    // Only then is the last group cut and the rest looked up; a set that fails both times gives no
    // type.
    if (!IsRecordName(*data, name)) {
      sub_name = CutLastParenthesis(name);
      if (!IsRecordName(*data, name)) continue;
    }
    const auto known = std::find_if(types.begin(), types.end(),
                                    [&](const PluginResultType& type) { return type.name == name; });
    // Further sets of a known type add only a new sub-name; the entity name stays that of the
    // first set.
    if (known != types.end()) {
      if (!sub_name.empty() && std::find(known->subNames.begin(), known->subNames.end(),
                                         sub_name) == known->subNames.end()) {
        known->subNames.push_back(sub_name);
      }
      continue;
    }
    PluginResultType type{name, EntityTypeName(set->entityType), {}};
    if (!sub_name.empty()) type.subNames.push_back(sub_name);
    types.push_back(std::move(type));
  }
  return &types;
}

std::vector<std::string> GetPluginResultTypeEntities(VectorFileControl& control) {
  std::vector<std::string> entities;
  if (const auto* types = BuildPluginResultTypeList(control)) {
    for (const PluginResultType& type : *types) entities.push_back(type.entityName);
  }
  return entities;
}

// The result type is an index into the list above, and one past its end gives null. Each type's
// components are collected once and kept under that index.
const std::vector<std::string>* GetPluginResultTypeComponents(VectorFileControl& control,
                                                              std::uint32_t result_type) {
  const auto* types = BuildPluginResultTypeList(control);
  if (types == nullptr || result_type >= types->size()) return nullptr;
  // Cannot be null here: the list exists only when the same cast succeeded.
  _FEReaderPrivateData& data = *PluginData(control);
  if (const auto built = data.resultTypeComponents.find(result_type);
      built != data.resultTypeComponents.end()) {
    return &built->second;
  }
  const std::string& wanted = (*types)[result_type].name;
  // The entry is created before the search, so a type without components is remembered as an empty
  // list.
  std::vector<std::string>& list = data.resultTypeComponents[result_type];
  const std::string separator = Separator(data);
  for (rxHistorySet* set : data.sets) {
    if (set == nullptr) continue;
    std::string name = set->name;
    const std::size_t cut = name.find(separator);
    const bool scalar = cut != std::string::npos;
    if (scalar) name.erase(cut);
    // Case is ignored because the type's name had its first letter raised while the set's name has
    // not.
    if (!EqualsIgnoringCase(name, wanted)) CutLastParenthesis(name);
    if (!EqualsIgnoringCase(name, wanted)) continue;
    // Scalar sets carry one component each, so the search goes on: with separator "|", "Stress|XX"
    // and "Stress|YY" give XX and YY, duplicates dropped.
    if (scalar) {
      std::string member = set->name.substr(cut + separator.size());
      if (std::find(list.begin(), list.end(), member) == list.end()) list.push_back(member);
      continue;
    }
    // An ordinary set brings all its components at once, so the first match ends the search.
    FEHistorySetCompReader components;
    set->ReadComponents(components);
    list.insert(list.end(), components.names.begin(), components.names.end());
    break;
  }
  return &list;
}

// The control object's result-type lists of a plug-in file.

std::optional<std::vector<std::string>> PluginQueries::ResultTypeNames() {
  const auto* types = BuildPluginResultTypeList(control_);
  if (types == nullptr) return std::nullopt;
  std::vector<std::string> names;
  for (const PluginResultType& type : *types) names.push_back(type.name);
  return names;
}

std::optional<std::vector<std::string>> PluginQueries::ResultTypeEntityNames() {
  if (BuildPluginResultTypeList(control_) == nullptr) return std::nullopt;
  return GetPluginResultTypeEntities(control_);
}

// No value means no plug-in data; an index out of range gives an empty list instead.
std::optional<std::vector<std::string>> PluginQueries::ResultTypeComponentNames(std::uint32_t rt) {
  if (BuildPluginResultTypeList(control_) == nullptr) return std::nullopt;
  const std::vector<std::string>* names = GetPluginResultTypeComponents(control_, rt);
  return names != nullptr ? *names : std::vector<std::string>{};
}

// Runs parallel to ResultTypeNames: element i holds the sub-names of type i, empty when it has
// none.
std::optional<std::vector<std::vector<std::string>>> PluginQueries::ResultTypeMembers() {
  const auto* types = BuildPluginResultTypeList(control_);
  if (types == nullptr) return std::nullopt;
  std::vector<std::vector<std::string>> members;
  for (const PluginResultType& type : *types) members.push_back(type.subNames);
  return members;
}

}  // namespace quarion::results
