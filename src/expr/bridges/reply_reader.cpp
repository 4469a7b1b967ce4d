#include "expr/bridges/reply_reader.hpp"

#include <cmath>

#include "expr/functions/host_hooks.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

constexpr double kDefaultSeconds = 300;
// Longer than anyone waits, and short enough for the clock to count to: beyond it, no limit.
constexpr double kLongestSeconds = 1e9;

double TimeoutSeconds() {
  const std::optional<std::string> text = FindSetting(kBridgeTimeoutSetting);
  const std::optional<double> seconds = text ? ParseReal(*text) : std::nullopt;
  return seconds && *seconds >= 0 && std::isfinite(*seconds) ? *seconds : kDefaultSeconds;
}

}  // namespace

std::optional<std::chrono::milliseconds> BridgeTimeout() {
  const double seconds = TimeoutSeconds();
  if (seconds == 0 || seconds > kLongestSeconds) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(seconds * 1000)));
}

std::string BridgeTimeoutMessage(std::string_view who) {
  return Printf("%s did not answer within %g s (%s)", who, TimeoutSeconds(), kBridgeTimeoutSetting);
}

}  // namespace quarion
