#include "expr/bridges/reply_reader.hpp"

#include <cmath>

#include "runtime/platform/environment.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

constexpr double kDefaultSeconds = 300;

double TimeoutSeconds() {
  const std::optional<std::string> text = FindEnvironment(kBridgeTimeoutSetting);
  const std::optional<double> seconds = text ? ParseReal(*text) : std::nullopt;
  return seconds && *seconds >= 0 && std::isfinite(*seconds) ? *seconds : kDefaultSeconds;
}

}  // namespace

std::optional<std::chrono::milliseconds> BridgeTimeout() {
  const double seconds = TimeoutSeconds();
  if (seconds == 0) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(seconds * 1000)));
}

std::string BridgeTimeoutMessage(std::string_view who) {
  return Printf("%s did not answer within %g s (%s)", who, TimeoutSeconds(), kBridgeTimeoutSetting);
}

}  // namespace quarion
