#include "expr/calls/unit_scaling.hpp"

#include "expr/functions/host_hooks.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

bool UnitScalingEnabled() {
  static const bool enabled =
      ParseUnitScaling(AskHook(GetEnvironmentHooks().primary, "ZW_UNIT_SCALING"));
  return enabled;
}

bool ParseUnitScaling(const std::optional<std::string>& setting) {
  return !setting || EqualsIgnoringCase(*setting, "true") || LeadingInt(*setting) != 0;
}

}  // namespace quarion
