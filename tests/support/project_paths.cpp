/*
 * Joins relative paths to root directories fixed at compile time, and exports some of them as
 * environment variables.
 */
#include "support/project_paths.hpp"

#include <cstdlib>

namespace quarion::test {

std::string SourcePath(std::string_view relative) {
  return std::string(QUARION_SOURCE_DIR "/").append(relative);
}

std::string BuildPath(std::string_view relative) {
  return std::string(QUARION_BUILD_DIR "/").append(relative);
}

void UseBundledConfiguration() {
  // The final 1 makes setenv replace a value already inherited from the shell.
  setenv("QRN_CFG_PATH", SourcePath("data").c_str(), 1);
  setenv("TQ_MSG_DIR", SourcePath("data/messages").c_str(), 1);
  setenv("TQ_KD_CFG_DIR", SourcePath("data/config/CFG").c_str(), 1);
  setenv("TQ_KD_UNITS_DIR", SourcePath("data/config/CFG/UNITS").c_str(), 1);
}

}  // namespace quarion::test
