#pragma once

#include <ctime>

namespace quarion {

/// A moment, by default the present one, in the local time zone. One that the calendar cannot
/// hold gives the start of 1970.
std::tm LocalTime(std::time_t moment = std::time(nullptr));

}  // namespace quarion
