/*
 * Reads the environment once, while the library is being loaded, and hands out that one snapshot,
 * so later changes to the variables have no effect.
 */
#include "runtime/host/startup.hpp"

#include "runtime/platform/environment.hpp"

namespace quarion {

StartupSettings StartupSettings::FromEnvironment() {
  StartupSettings settings;
  settings.assemblies_duplicate_parts = FindEnvironment("LM_ASSEM_DUPLICATE_PARTS").has_value();
  // Unset counts as 1 and gives false; a value of 0 or 2 gives true.
  settings.delay_file_destruction = GetEnvironmentInt("VEXLOR_FILE_DELAY_DESTRUCT", 1) != 1;
  settings.zml_eval_enabled = !GetEnvironment("WQ_ZML_EVAL_ENABLED").empty();
  // The first variable that is not empty wins, so TMP goes before TEMPDIR; with none set, the
  // directory stays empty.
  for (const char* name : {"TMP", "TEMP", "TMPDIR", "TEMPDIR"}) {
    settings.result_cache_directory = GetEnvironment(name);
    if (!settings.result_cache_directory.empty()) break;
  }
  return settings;
}

const StartupSettings& GetStartupSettings() {
  static const StartupSettings settings = StartupSettings::FromEnvironment();
  return settings;
}

// Fixes the settings while the library is loaded, whichever code asks for them first.
[[maybe_unused]] static const StartupSettings& g_settings_at_load = GetStartupSettings();

}  // namespace quarion
