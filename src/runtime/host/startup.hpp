#pragma once

#include <array>
#include <string>
#include <string_view>

// Constants shared between layers, and the settings that are fixed when the library is loaded.

namespace quarion {

inline constexpr std::array kSupportedBlockVersions = {
    51,   90,   100,  110,  120,  130,  140,  2017, 2018,
    2019, 2020, 2021, 2022, 2023, 2024, 2025, 2026, 2612,
};

inline constexpr std::array kSupportedDynaVersions = {51,  61,  71,  80,  93,  101,
                                                      112, 120, 131, 140, 141, 150};

/// The name of the attribute that holds a unit.
inline constexpr std::string_view kUnitAttributeName = "ZWUnit";

struct StartupSettings {
  static StartupSettings FromEnvironment();

  bool assemblies_duplicate_parts = false;  ///< `LM_ASSEM_DUPLICATE_PARTS` exists.
  bool delay_file_destruction = false;      ///< `VEXLOR_FILE_DELAY_DESTRUCT` is not 1.
  bool zml_eval_enabled = false;            ///< `WQ_ZML_EVAL_ENABLED` is not empty.
  std::string result_cache_directory;       ///< `TMP`, `TEMP`, `TMPDIR` or `TEMPDIR`; may be empty.
};

/// The settings as they were when the library was loaded.
const StartupSettings& GetStartupSettings();

}  // namespace quarion
