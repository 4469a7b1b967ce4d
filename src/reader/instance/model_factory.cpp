/*
 * Answers questions about parameters and earlier instances, with null, zero or empty text where
 * there is no answer. The typed getters all rest on `FindParameter`, which gives null also when
 * the factory has no parameter source. Instance look-ups test the type before they search the
 * table. The registry of texts stands apart from both.
 */
#include "reader/instance/model_factory.hpp"

#include "descriptor/model/type_map.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

// Both bounds are excluded: `kUnknown` and `kEntityMax` themselves are never searched for.
bool IsEntityType(int type) { return type > type_code::kUnknown && type < type_code::kEntityMax; }

}  // namespace

const Parameter* KdModelFactory_t::FindParameter(std::string_view name, uint32_t include_id) const {
  return parameters_ ? parameters_->Resolve(name, include_id) : nullptr;
}

ParameterType KdModelFactory_t::GetParameterType(std::string_view name, uint32_t include_id) const {
  const Parameter* parameter = FindParameter(name, include_id);
  return parameter ? parameter->type : ParameterType::kUnknown;
}

double KdModelFactory_t::GetRealParameterValue(std::string_view name, uint32_t include_id) const {
  const Parameter* parameter = FindParameter(name, include_id);
  return parameter && parameter->IsNumber() ? parameter->value : 0;
}

int KdModelFactory_t::GetIntParameterValue(std::string_view name, uint32_t include_id) const {
  // An absent parameter, or one that is no number, arrives here as 0.
  return TruncateToInt(GetRealParameterValue(name, include_id));
}

std::string_view KdModelFactory_t::GetStringParameterValue(std::string_view name,
                                                           uint32_t include_id) const {
  const Parameter* parameter = FindParameter(name, include_id);
  if (!parameter || parameter->type != ParameterType::kText) return {};
  return parameter->text;
}

NOXPreObject* KdModelFactory_t::FindPreObjectByFullType(std::string_view keyword) const {
  // The keyword itself tells the type, so only that type's list is searched and indexed.
  const int type = GetEntityTypeFromKeyword(keyword);
  return IsEntityType(type) ? table_.FindByKernelFullType(type, keyword) : nullptr;
}

NOXPreObject* KdModelFactory_t::FindPreObjectById(int type, uint32_t id) const {
  return IsEntityType(type) && id != 0 ? table_.FindById(type, id) : nullptr;
}

bool KdModelFactory_t::AddEntry(std::string_view key, Entry texts) {
  return entries_.try_emplace(std::string(key), std::move(texts)).second;
}

KdModelFactory_t::Entry* KdModelFactory_t::FindEntry(std::string_view key) {
  const auto entry = entries_.find(key);
  // The entries of a `std::map` stay in place, so the pointer still holds after more keys are
  // added.
  return entry == entries_.end() ? nullptr : &entry->second;
}

}  // namespace quarion
