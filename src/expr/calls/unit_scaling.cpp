#include "expr/calls/unit_scaling.hpp"

#include "runtime/platform/environment.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

bool UnitScalingEnabled() {
  static const bool enabled = ParseUnitScaling(FindEnvironment("ZW_UNIT_SCALING"));
  return enabled;
}

bool ParseUnitScaling(const std::optional<std::string>& setting) {
  return !setting || EqualsIgnoringCase(*setting, "true") || LeadingInt(*setting) != 0;
}

}  // namespace quarion
