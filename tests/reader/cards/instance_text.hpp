/*
 * Renders an instance as one line of text that tests can compare, and supplies fixed parameters
 * for names to resolve to. InstanceText goes through the scalars and arrays of each table type,
 * has ValueText write the values, then adds the parameter bindings. One sorted set gathers the
 * items, so the text does not depend on storage order, and identical items show once.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "reader/instance/parameter.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"

namespace quarion::test {

template <typename T>
std::string ValueText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
  if constexpr (std::is_same_v<T, int>) return Printf("%d", value);
  // The suffix keeps an unsigned 7, written 7u, apart from an int 7.
  if constexpr (std::is_same_v<T, std::uint32_t>) return Printf("%uu", value);
  // Reals that differ only beyond twelve significant digits give the same text.
  if constexpr (std::is_same_v<T, double>) return Printf("%.12g", value);
  if constexpr (std::is_same_v<T, std::string>) return "'" + value + "'";
  if constexpr (std::is_same_v<T, ObjectRef>) return Printf("#%u", value.id());
}

/// Every attribute and parameter reference in order of name: "F=-3 F~-&P OS=[#3,#4] S='a' U=7u".
inline std::string InstanceText(const NOXPreObject& instance) {
  std::set<std::string> items;
  for (const TableType type : kTableTypes) {
    VisitTableType(type, [&]<typename T>() {
      for (int at = 0; at < instance.GetNbValues(TableKind::kScalar, type); ++at) {
        items.insert(instance.GetValueName(TableKind::kScalar, type, at) + "=" +
                     ValueText<T>(instance.GetAt<T>(at)));
      }
      for (int at = 0; at < instance.GetNbValues(TableKind::kArray, type); ++at) {
        std::string elements;
        for (const auto& value : instance.GetArrayAt<T>(at)) elements += "," + ValueText<T>(value);
        // Elements ",#3,#4" lose their first comma and give "[#3,#4]"; an empty array gives "[]".
        items.insert(instance.GetValueName(TableKind::kArray, type, at) + "=[" +
                     elements.erase(0, 1) + "]");
      }
    });
  }
  instance.GetAttributeParameters().ForEach([&](const ParameterBindings::Binding& binding) {
    // A negative row writes no index; a negated P at row 2 of F gives "F[2]~-&P".
    items.insert(binding.attribute + (binding.row < 0 ? "" : Printf("[%d]", binding.row)) + "~" +
                 (binding.negated ? "-&" : "&") + std::string(binding.name));
  });
  std::string text;
  for (const std::string& item : items) text += " " + item;
  return text.erase(0, 1);
}

/// The integer P = 3, the real R = 1.5 and the text W = "web", in every include file.
struct SampleParameters : ParameterSource {
  const Parameter* Resolve(std::string_view name, std::uint32_t include_id) override {
    // Recorded before the lookup, so a name that is not found leaves its include id too.
    last_include_id = include_id;
    const auto found = declared.find(std::string(name));
    // The pointer leads into the map and holds until that entry is erased or the map goes.
    return found != declared.end() ? &found->second : nullptr;
  }

  std::map<std::string, Parameter> declared = {
      {"P", {.type = ParameterType::kInteger, .value = 3}},
      {"R", {.type = ParameterType::kReal, .value = 1.5}},
      {"W", {.type = ParameterType::kText, .text = "web"}},
  };
  std::uint32_t last_include_id = 0;
};

}  // namespace quarion::test
