#include "expr/calls/unit_scaling.hpp"

#include "expr/functions/host_hooks.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

bool UnitScalingEnabled() {
  static const bool enabled = ParseUnitScaling(UnitScalingSetting());
  return enabled;
}

std::optional<std::string> UnitScalingSetting() {
  const std::string name = "ZW_UNIT_SCALING";
  const std::optional<std::string> hooked = AskHook(GetEnvironmentHooks().primary, name);
  return hooked && !hooked->empty() ? hooked : FindEnvironment(name);
}

bool ParseUnitScaling(const std::optional<std::string>& setting) {
  return !setting || EqualsIgnoringCase(*setting, "true") || LeadingInt(*setting) != 0;
}

}  // namespace quarion
