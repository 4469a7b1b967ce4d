#pragma once

// What every fuzz target shares: the bundled configuration, and a scratch file that holds the
// current input, since the readers take paths.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "quarion/reader.h"

namespace quarion::fuzz {

inline std::string SourcePath(std::string_view relative) {
  return std::string(QUARION_SOURCE_DIR) + "/" + std::string(relative);
}

/// Points the library at the bundled tree and keeps input from running programs or writing files.
inline void UseBundledConfiguration() {
  setenv("QRN_CFG_PATH", SourcePath("data").c_str(), 1);
  setenv("TQ_MSG_DIR", SourcePath("data/messages").c_str(), 1);
  setenv("TQ_KD_CFG_DIR", SourcePath("data/config/CFG").c_str(), 1);
  setenv("TQ_KD_UNITS_DIR", SourcePath("data/config/CFG/UNITS").c_str(), 1);
  unsetenv("QRN_TRUST_INPUT");
}

/// For the deck targets: the bundled tree, loaded as the starter loads it before its first deck.
inline void StartReader() {
  UseBundledConfiguration();
  int missing = 0;
  const int version = 2612;
  TQ_READER_VARIABLES(&missing, &version);
}

/// A private folder for the run's files, removed with its contents at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quarion-fuzz-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }

  /// Writes `data` to the named file of the folder and gives its path.
  std::string Write(std::string_view name, const std::uint8_t* data, std::size_t size) const {
    std::string path = path_ + "/" + std::string(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
  }

 private:
  std::string path_;
};

inline const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

}  // namespace quarion::fuzz
