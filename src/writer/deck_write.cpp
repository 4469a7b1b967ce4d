#include "writer/deck_write.hpp"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "descriptor/units/units.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

BeginUnits BeginUnitsOf(const std::array<std::string_view, 3>& units) {
  constexpr const char* kDimensions[] = {"MASS", "LENGTH", "TIME"};
  BeginUnits begin;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::string unit(Trim(units[i]));
    begin.text += (i == 0 ? "" : " ") + unit;
    double& factor = begin.factors[i];
    if (kdIsNumber(unit)) {
      factor = std::strtod(unit.c_str(), nullptr);
    } else {
      factor = kdUnitValue(kdDimensionIndex(kDimensions[i]), unit).factor;
    }
  }
  return begin;
}

bool AreSameUnits(const BeginUnits& first, const BeginUnits& second) {
  if (first.text == second.text) return true;
  for (std::size_t i = 0; i < first.factors.size(); ++i) {
    if (first.factors[i] == 0 || !kdUnitValuesEqual({first.factors[i]}, {second.factors[i]})) {
      return false;
    }
  }
  return true;
}

void SharedParameterNames::Add(const Parameter& parameter) {
  if (!parameter.defined || parameter.negation_derived) return;
  if (!first_.try_emplace(parameter.name, &parameter).second) shared_.insert(parameter.name);
}

const Parameter* SharedParameterNames::WrittenInsteadOf(const Parameter& parameter) const {
  const auto first = first_.find(parameter.name);
  return first == first_.end() || first->second == &parameter ? nullptr : first->second;
}

bool SharedParameterNames::IsAmbiguous(std::string_view name, std::uint32_t scope) const {
  return shared_.contains(name) && first_.find(name)->second->scope != scope;
}

bool SharedParameterNames::NamesAmbiguous(std::string_view expression, std::uint32_t scope) const {
  for (std::size_t at = 0; at < expression.size();) {
    const auto is_name = [&](std::size_t i) {
      const auto c = static_cast<unsigned char>(expression[i]);
      return std::isalnum(c) || c == '_';
    };
    if (!is_name(at)) {
      ++at;
      continue;
    }
    const std::size_t begin = at;
    while (at < expression.size() && is_name(at)) ++at;
    if (IsAmbiguous(expression.substr(begin, at - begin), scope)) return true;
  }
  return false;
}

Parameter WrittenParameter(const Parameter& parameter, const SharedParameterNames& names) {
  Parameter written = parameter;
  if ((parameter.is_expression || parameter.type == ParameterType::kRealExpression ||
       parameter.type == ParameterType::kIntegerExpression) &&
      names.NamesAmbiguous(parameter.expression, parameter.scope)) {
    written.is_expression = false;
    written.expression.clear();
    written.type = parameter.IsInteger() ? ParameterType::kInteger : ParameterType::kReal;
  }
  return written;
}

PreObjectPtr WithoutAmbiguousParameters(const NOXPreObject& instance,
                                        const SharedParameterNames& names) {
  std::vector<NOXPreObject::Field> fields;
  instance.GetAttributeParameters().ForEach([&](const ParameterBindings::Binding& binding) {
    if (names.IsAmbiguous(binding.name, instance.GetSubmodelId())) {
      fields.emplace_back(binding.attribute, binding.row);
    }
  });
  if (fields.empty()) return nullptr;
  PreObjectPtr copy = CreatePreObject(instance.GetKernelFullType(), instance.GetInputFullType(),
                                      instance.GetTitle(), instance.GetId(), instance.GetUnitId());
  copy->CopyFrom(instance);
  copy->SetAuxString(instance.GetAuxString());
  copy->SetIncludeId(instance.GetIncludeId());
  copy->SetSubmodelId(instance.GetSubmodelId());
  for (const auto& [name, row] : fields) copy->ReplaceAttributeParameter({}, name, row);
  return copy;
}

const BeginUnits* DeckWrite::TakeBegin(BeginUnits units) {
  if (!units_) {
    units_ = std::move(units);
    return nullptr;
  }
  return &*units_;
}

}  // namespace quarion
