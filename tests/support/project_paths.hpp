#pragma once

#include <string>
#include <string_view>

namespace quarion::test {

/// The absolute path of a file of the source tree, such as "data" or "examples/decks/plate.qrn".
std::string SourcePath(std::string_view relative);

/// The absolute path of a product of this build, such as "lib/libquarion_reader.so".
std::string BuildPath(std::string_view relative);

/// Points the directory settings (`QRN_CFG_PATH`, `TQ_MSG_DIR`, `TQ_KD_CFG_DIR` and
/// `TQ_KD_UNITS_DIR`) at the bundled configuration tree, for the rest of the process.
void UseBundledConfiguration();

}  // namespace quarion::test
