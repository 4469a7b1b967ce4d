/*
 * Converts through localtime_r into a local struct, so threads share no result buffer.
 */
#include "runtime/platform/clock.hpp"

namespace quarion {

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr) return LocalTime(0);
  return local;
}

}  // namespace quarion
