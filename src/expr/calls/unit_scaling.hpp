#pragma once

#include <optional>
#include <string>

namespace quarion {

/// Whether calls convert their arguments to the expected units. ZW_UNIT_SCALING decides, once.
bool UnitScalingEnabled();

/// ZW_UNIT_SCALING as the host's hook gives it or, when that has no text, as the environment does.
std::optional<std::string> UnitScalingSetting();

/// On when unset, when "true" in any case, or when it begins with an integer other than 0.
bool ParseUnitScaling(const std::optional<std::string>& setting);

}  // namespace quarion
