/*
 * Serves the parameters of a block model, with the places that use each one as rows of a table.
 * Reading takes attributes straight from the record, whereas a new number is propagated through
 * the model and a new name goes through the store. The search by name keeps an index that it fills
 * as it goes, covering the first indexed_count_ records, so renaming one of these has to drop it.
 * Rows of uses can be set only once "idsmax" has made room for them.
 */
#include "sdi/block/parameter_data.hpp"

#include <algorithm>

#include "reader/block/lines/field_reader.hpp"
#include "runtime/text/strings.hpp"
#include "sdi/block/parameter_propagation.hpp"
#include "sdi/views/record_selection.hpp"

namespace quarion::sdi {
namespace {

// Longer names, titles and expressions are cut to these lengths without an error.
constexpr size_t kMaxNameLength = 10;
constexpr size_t kMaxTitleLength = 255;
constexpr size_t kMaxExpressionLength = 1023;
constexpr uint32_t kTitleKey = 2001;

// The keywords are built from `word` by their initializers, so `word` must stay declared before
// them.
struct Kind {
  ParameterType type;
  std::string word;
  std::string global_keyword = "/PARAMETER/GLOBAL/" + word;
  std::string local_keyword = "/PARAMETER/LOCAL/" + word;
};

/// A word comes before those that are part of it.
std::span<const Kind> Kinds() {
  static const Kind kinds[] = {
      {ParameterType::kRealExpression, "REAL_EXPR"},
      {ParameterType::kReal, "REAL"},
      {ParameterType::kIntegerExpression, "INT_EXPR"},
      {ParameterType::kInteger, "INTEGER"},
      {ParameterType::kText, "TEXT"},
  };
  return kinds;
}

Parameter& RecordOf(HandleRead parameter) { return *parameter.As<Parameter>(); }

bool NamesExpression(std::string_view name) {
  return name == "valueexpression" || name == "Expression";
}

bool NamesText(std::string_view name) { return name == "valuestring" || name == "Text"; }

bool NamesFieldOfUse(std::string_view name) {
  return name == "ids" || name == "datanames" || name == "rows" || name == "columns";
}

// Each branch writes only after the value has proved to be of the type it needs, so a refused
// value leaves the use as it was. "columns" can be read but not set, and ends in false.
bool SetUseValue(ParameterUse& use, std::string_view name, const sdiValue& value) {
  if (name == "datanames") {
    std::string attribute;
    if (!value.GetValue(attribute)) return false;
    use.attribute_name = Symbol(attribute);
    return true;
  }
  if (const auto* row = value.GetValuePtr<uint32_t>(); row && name == "rows") {
    use.index = static_cast<int>(*row);
    return true;
  }
  sdiValueEntity user;
  if (name != "ids" || !value.GetValue(user)) return false;
  // Id, type and keyword change together, since GetUserType goes by the keyword first and would
  // otherwise still name the former user.
  use.entity_id = user.id;
  use.entity_type = user.type.code();
  use.keyword = Symbol(user.type.keyword());
  return true;
}

}  // namespace

std::unique_ptr<SDISelectionData> ParameterData::Select(EntityType type, std::string_view,
                                                        const Filter*) const {
  return SelectRecords<Parameter>(type, model_.parameters.store().records());
}

HandleRead ParameterData::FindByName(EntityType type, std::string_view name,
                                     bool ignore_case) const {
  const ChunkedPool<Parameter>& records = model_.parameters.store().records();
  // Takes in only the records added since the last search, so a run of searches does not read the
  // whole pool each time.
  for (; indexed_count_ < records.size(); ++indexed_count_) {
    by_name_[ToUpper(records[indexed_count_].name)].push_back(&records[indexed_count_]);
  }
  if (const auto namesakes = by_name_.find(ToUpper(name)); namesakes != by_name_.end()) {
    // Names that differ only in case share an entry, in the order of the records. With "Thk" and
    // "THK" stored, "thk" finds the first of them if case is ignored and nothing if it is not.
    for (const Parameter* record : namesakes->second) {
      if (ignore_case || record->name == name) return {type, record};
    }
  }
  return {};
}

HandleRead ParameterData::Create(EntityType type, std::string_view keyword, std::string_view name,
                                 uint32_t id) {
  // The first word contained in the keyword decides, so the order of Kinds() matters:
  // "/PARAMETER/LOCAL/REAL_EXPR" contains "REAL" too and would become a plain real if that came
  // first. A keyword with none of the words makes a real.
  const auto kind =
      std::ranges::find_if(Kinds(), [&](const Kind& each) { return Contains(keyword, each.word); });
  const uint32_t include_id = view_.GetCurrentIncludeId();
  return {type, &model_.parameters.Declare({
                    .id = id,
                    .include_id = include_id,
                    .scope = model_.include_tree.ScopeOf(include_id),
                    .title = std::string(name.substr(0, kMaxTitleLength)),
                    .type = kind != Kinds().end() ? kind->type : ParameterType::kReal,
                    .local = Contains(keyword, "LOCAL"),
                })};
}

const std::string& ParameterData::GetKeyword(HandleRead parameter) const {
  const Parameter& record = RecordOf(parameter);
  const auto kind = std::ranges::find(Kinds(), record.type, &Kind::type);
  // A type that is not in the table gets the keyword of type 0. The others refer to the static
  // table, so the reference outlives the call.
  if (kind == Kinds().end()) return view_.GetKeyword(0);
  return record.local ? kind->local_keyword : kind->global_keyword;
}

uint32_t ParameterData::GetId(HandleRead parameter) const { return RecordOf(parameter).id; }

bool ParameterData::SetId(HandleRead parameter, uint32_t id) {
  RecordOf(parameter).id = id;
  return true;
}

std::string_view ParameterData::ViewName(HandleRead parameter, std::string&) const {
  return RecordOf(parameter).title;
}

bool ParameterData::SetName(HandleRead parameter, std::string_view name) {
  RecordOf(parameter).title = name.substr(0, kMaxTitleLength);
  return true;
}

uint32_t ParameterData::GetIncludeId(HandleRead parameter) const {
  return RecordOf(parameter).include_id;
}

bool ParameterData::GetValue(HandleRead parameter, const AttributeKey& key, sdiValue& value) const {
  const Parameter& record = RecordOf(parameter);
  const std::string_view name = key.name;
  const bool is_text = record.type == ParameterType::kText;
  // A row past the last use matches none of the branches below either, and so ends in false.
  if (NamesFieldOfUse(name) && key.row < record.uses.size()) {
    value = GetUseValue(record.uses[key.row], name);
  } else if (name == "ParName") {
    value = record.name;
  } else if (name == "2001" || key.key == kTitleKey) {
    value = record.title;
  } else if (name == "valueint" || name == "Ivalue" || (name == "value" && record.IsInteger())) {
    // "value" picks the branch of the parameter's own type, while a name that asks for one type
    // always answers: "valueint" of a real parameter gives 0 and true, not a failure.
    value = record.IsInteger() ? record.GetIntValue() : 0;
  } else if (name == "valuedouble" || name == "Rvalue" || (name == "value" && record.IsReal())) {
    value = record.IsReal() ? record.GetRealValue() : 0.0;
  } else if (NamesText(name) || (name == "value" && is_text)) {
    value = is_text ? record.text : std::string();
  } else if (name == "Length") {
    value = static_cast<int>(record.text_length);
  } else if (NamesExpression(name)) {
    value = record.expression;
  } else if (name == "type") {
    value = static_cast<uint32_t>(record.type);
  } else if (name == "idsmax") {
    value = static_cast<int>(record.uses.size());
  } else {
    return false;
  }
  return true;
}

sdiValue ParameterData::GetUseValue(const ParameterUse& use, std::string_view name) const {
  if (name == "ids") return sdiValueEntity(GetUserType(use), use.entity_id);
  if (name == "rows") return static_cast<uint32_t>(use.index);
  if (name == "columns") return static_cast<uint32_t>(use.index2);
  // What is left is "datanames". A unit is known by its attribute id and has a fixed name,
  // whatever name the use holds.
  return use.attribute_id == attribute_key::kUnit ? "unit_ID" : use.attribute_name.text();
}

sdiValueEntityType ParameterData::GetUserType(const ParameterUse& use) const {
  // The keyword tells most about the user and comes first. Without one, the type code is looked up
  // as a group: an unknown group leaves the bare code, and otherwise the type of the id pool goes
  // before the last type of the group.
  if (!use.keyword.text().empty()) {
    return sdiValueEntityType(view_.GetKeyword(view_.GetEntityType(use.keyword.text())));
  }
  const std::optional<EntityType> last = view_.mapper().FindLastTypeOfGroup(use.entity_type);
  if (!last) return use.entity_type;
  const EntityType of_pool = view_.mapper().GetTypeOfIdPool(use.entity_sub_type);
  return of_pool != 0 ? of_pool : *last;
}

bool ParameterData::SetValue(HandleRead parameter, const AttributeKey& key, const sdiValue& value) {
  Parameter& record = RecordOf(parameter);
  if (NamesFieldOfUse(key.name)) {
    return key.row < record.uses.size() && SetUseValue(record.uses[key.row], key.name, value);
  }
  if (key.name == "idsmax") {
    // A value that is no int becomes -1 and is refused. 0 removes all uses, and a smaller count
    // drops the rows at the end.
    const int count = value.GetOr<int>(-1);
    if (count >= 0) record.uses.resize(count);
    return count >= 0;
  }
  // Text never turns into a number: "12" as the "value" of an integer parameter ends in false in
  // SetText.
  if (const auto* text = value.GetValuePtr<std::string>()) return SetText(record, key.name, *text);
  const bool is_number = value.GetValuePtr<int>() || value.GetValuePtr<double>();
  if (!is_number || !record.IsNumber()) return false;
  // The view is told only when the propagation reports a change of instances; the call succeeds
  // either way.
  if (PropagateParameterValue(model_, record, CoerceValueToDouble(value))) view_.InstancesChanged();
  return true;
}

bool ParameterData::SetText(Parameter& record, std::string_view name, std::string_view text) {
  if (NamesExpression(name)) {
    record.expression = text.substr(0, kMaxExpressionLength);
  } else if (name == "ParName") {
    model_.parameters.store().Rename(record, std::string(text.substr(0, kMaxNameLength)));
    // The index still lists the record under its old name, so it is emptied and the next search
    // builds it anew. With 5 records indexed, renaming number 2 drops it; number 7 is not in it
    // yet and will be entered under its new name.
    if (record.sequence_number < indexed_count_) {
      by_name_.clear();
      indexed_count_ = 0;
    }
  } else if (record.type == ParameterType::kText && (NamesText(name) || name == "value")) {
    record.text = text;
    // Kept in step with the text, as "Length" is answered from it.
    record.text_length = static_cast<uint32_t>(text.size());
  } else {
    return false;
  }
  return true;
}

}  // namespace quarion::sdi
