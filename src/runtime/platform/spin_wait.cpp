#include "runtime/platform/spin_wait.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <thread>

#include "runtime/platform/environment.hpp"

namespace quarion {
namespace {

/// The threads that want a processor now, the asker among them, as the system counts them
/// ("running/total" of /proc/loadavg); none where it does not tell.
std::optional<double> RunnableNow() {
  std::FILE* const file = std::fopen("/proc/loadavg", "r");
  if (file == nullptr) return std::nullopt;
  double loads[3];
  unsigned runnable = 0;
  unsigned total = 0;
  const int read =
      std::fscanf(file, "%lf %lf %lf %u/%u", &loads[0], &loads[1], &loads[2], &runnable, &total);
  std::fclose(file);
  if (read != 5) return std::nullopt;
  return static_cast<double>(runnable);
}

/// The processors idle both over the last minute and now: the load average lags a burst of work
/// by tens of seconds, in which a thread that spins takes a processor that another wants.
double IdleNow() {
  const double idle = IdleProcessors().value_or(0);
  const std::optional<double> runnable = RunnableNow();
  if (!runnable) return idle;
  const double processors = std::thread::hardware_concurrency();
  // The asker wants its own processor.
  return std::min(idle, std::max(0.0, processors - (*runnable - 1)));
}

}  // namespace

bool AreProcessorsIdle(double count) {
  using Clock = std::chrono::steady_clock;
  // The idle processors as last looked at, and when: a race between two lookers costs one more
  // look at the load, nothing else.
  static std::atomic<double> idle{0};
  static std::atomic<std::int64_t> looked_at{0};
  const std::int64_t now = Clock::now().time_since_epoch().count();
  const std::int64_t last = looked_at.load(std::memory_order_relaxed);
  if (last == 0 || now - last >= std::chrono::nanoseconds(std::chrono::seconds(1)).count()) {
    idle.store(IdleNow(), std::memory_order_relaxed);
    looked_at.store(now, std::memory_order_relaxed);
  }
  return idle.load(std::memory_order_relaxed) >= count;
}

}  // namespace quarion
