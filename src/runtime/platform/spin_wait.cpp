#include "runtime/platform/spin_wait.hpp"

#include <atomic>
#include <cstdint>

#include "runtime/platform/environment.hpp"

namespace quarion {

bool AreProcessorsIdle(double count) {
  using Clock = std::chrono::steady_clock;
  // The idle processors as last looked at, and when: a race between two lookers costs one more
  // look at the load, nothing else.
  static std::atomic<double> idle{0};
  static std::atomic<std::int64_t> looked_at{0};
  const std::int64_t now = Clock::now().time_since_epoch().count();
  const std::int64_t last = looked_at.load(std::memory_order_relaxed);
  if (last == 0 || now - last >= std::chrono::nanoseconds(std::chrono::seconds(1)).count()) {
    idle.store(IdleProcessors().value_or(0), std::memory_order_relaxed);
    looked_at.store(now, std::memory_order_relaxed);
  }
  return idle.load(std::memory_order_relaxed) >= count;
}

}  // namespace quarion
