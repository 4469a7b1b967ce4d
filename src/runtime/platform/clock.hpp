#pragma once

#include <ctime>

namespace quarion {

/// A moment, by default the present one, in the local time zone.
std::tm LocalTime(std::time_t moment = std::time(nullptr));

}  // namespace quarion
