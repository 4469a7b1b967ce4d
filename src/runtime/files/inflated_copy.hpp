#pragma once

#include <string>

// A small gzip file is inflated once into a cache directory, and then read like any other file.

namespace quarion {

/// `VEXLOR_INF_CACHE_DIRECTORY`, else the temporary directory; its ".vexlor" folder if it has one.
std::string InflateCacheDirectory();

/// Where the copy of a gzip file belongs. No other file, and no other state of this one, shares
/// the name. Throws `std::runtime_error` when the file cannot be opened.
std::string InflatedCopyName(const std::string& gzip_path);

enum class InflateResult {
  kReady,
  kNoCopy,   ///< The data is empty or could not be stored: read the gzip file directly.
  kDamaged,  ///< The data is corrupt or truncated.
};

/// Makes `target` a complete copy that belongs to the user, unless it is one already.
InflateResult InflateGzipToFile(const std::string& gzip_path, const std::string& target);

}  // namespace quarion
