/*
 * Builds the settings of the file layer by laying environment variables over the defaults. Sizes
 * are capped and must be positive, and a list of program names can switch buffering off. Delayed
 * destruction is taken from the startup settings instead.
 */
#include "runtime/files/file_settings.hpp"

#include <algorithm>

#include "runtime/host/startup.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// A size that is not positive would make no progress, so it leaves the default.
void ReadSize(const char* name, std::size_t most, std::size_t& size) {
  if (const int value = GetEnvironmentInt(name, 0); value > 0) {
    size = std::min<std::size_t>(value, most);
  }
}

}  // namespace

bool IsApplicationListed(std::string_view list, std::string_view program) {
  const std::string path = ToUpper(program);
  return std::ranges::any_of(Split(list, ';'), [&](std::string_view item) {
    // An item that is empty after trimming has to be skipped, because every path ends with the
    // empty string and a stray ';' would match any program.
    const std::string name = ToUpper(Trim(item, " \"\t\r"));
    return !name.empty() && path.ends_with(name) && path.find(name) + name.size() == path.size();
  });
}

FileSettings FileSettings::FromEnvironment() {
  FileSettings settings;
  const bool disabled =
      IsApplicationListed(GetEnvironment("VEXLOR_ZW_FILE_DISABLE_APP"), ExecutablePath());
  // The list only supplies the default: an explicit 1 keeps buffering on for a listed program, and
  // an explicit 0 turns it off for any other.
  settings.buffered = GetEnvironmentInt("VEXLOR_ZW_FILE_SUPPORT", disabled ? 0 : 1) == 1;

  ReadSize("VEXLOR_FILE_NUM_ASYNC_OPER", 64, settings.stream_count);
  ReadSize("VEXLOR_FILE_BUFFERING_SIZE", 1 << 26, settings.stream_size);
  ReadSize("VEXLOR_FILE_MIN_BUFFERING_SIZE", 1 << 26, settings.granule);
  settings.pattern_change_limit =
      GetEnvironmentInt("VEXLOR_FILE_ATTR_CHANGE_LIMIT", settings.pattern_change_limit);
  settings.synchronous = GetEnvironmentInt("VEXLOR_FILE_IO_SYNCHRONOUS", 0) == 1;
  // -1 marks an unset variable, since 0 is a real choice, kNone, that overrides the open mode.
  if (const int pattern = GetEnvironmentInt("VEXLOR_FILE_ACCESS_PATTERN", -1); pattern >= 0) {
    settings.access_pattern = static_cast<AccessPattern>(pattern);
  }
  settings.throttle = GetEnvironmentInt("VEXLOR_FILE_THROTTLE_SPEED", 0);
  settings.delay_destruction = GetStartupSettings().delay_file_destruction;
  // Any non-empty text lifts the time limit, even "0".
  if (!GetEnvironment("VEXLOR_SLOW_NETWORK").empty()) settings.timeout.reset();
  return settings;
}

}  // namespace quarion
