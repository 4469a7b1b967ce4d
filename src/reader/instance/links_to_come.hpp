#pragma once

#include <cstddef>
#include <string_view>

#include "reader/instance/parameter.hpp"
#include "runtime/text/string_map.hpp"

namespace quarion {

class NOXPreObject;

/// The references still to link after a read, by the parameter's name as the fields give it: a
/// name may be linked from a million fields, and its list of links then grows once to hold them
/// rather than doubling. A name that stands for records of several scopes leaves room to spare.
class LinksToCome {
 public:
  /// Counts the references of the instance's id, its fields and its sub-objects.
  void Count(const NOXPreObject& instance);

  /// Links `use` to `record`, with room for the references to `name` still to come.
  ParameterUse& Link(Parameter& record, std::string_view name, ParameterUse use);

 private:
  void CountOne(std::string_view name);

  StringMap<std::size_t> counts_;
};

}  // namespace quarion
