/*
 * Counts how often each parameter name is referred to and uses up those counts as `Link` adds uses
 * to a record. `Count` must run first for the room to fit; a name it never met is linked all the
 * same.
 */
#include "reader/instance/links_to_come.hpp"

#include <string>
#include <utility>
#include <vector>

#include "reader/instance/pre_object.hpp"

namespace quarion {

void LinksToCome::Count(const NOXPreObject& instance) {
  if (instance.HasIdParameter()) CountOne(instance.GetIdParameterName());
  instance.GetAttributeParameters().ForEach(
      [&](const ParameterBindings::Binding& binding) { CountOne(binding.name); });
  for (const PreObjectPtr& sub_object : instance.GetSubObjects()) Count(*sub_object);
}

ParameterUse& LinksToCome::Link(Parameter& record, std::string_view name, ParameterUse use) {
  std::size_t to_come = 0;
  if (const auto count = counts_.find(name); count != counts_.end() && count->second != 0) {
    to_come = --count->second;
  }
  std::vector<ParameterUse>& uses = record.uses;
  // With 3 uses counted and an empty list, the first call reserves 1 + 2 places and the next two
  // find room.
  if (to_come != 0 && uses.size() == uses.capacity()) uses.reserve(uses.size() + 1 + to_come);
  return uses.emplace_back(std::move(use));
}

void LinksToCome::CountOne(std::string_view name) {
  if (const auto count = counts_.find(name); count != counts_.end()) {
    ++count->second;
  } else {
    counts_.emplace(std::string(name), 1);
  }
}

}  // namespace quarion
