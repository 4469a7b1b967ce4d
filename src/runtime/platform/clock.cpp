#include "runtime/platform/clock.hpp"

namespace quarion {

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

}  // namespace quarion
