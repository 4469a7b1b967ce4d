#pragma once

#include <cstdint>

namespace quarion {

/// Days since 1 January of year 0, in a calendar without leap days. A month that does not exist
/// counts as January.
constexpr std::uint32_t DayNumber(std::uint32_t day, std::uint32_t month, std::uint32_t year) {
  constexpr std::uint32_t kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return day - 1 + 365 * year + (month >= 1 && month <= 12 ? kDaysBefore[month - 1] : 0);
}

}  // namespace quarion
