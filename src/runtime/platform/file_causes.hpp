#pragma once

#include <optional>
#include <string>

// Why a file did not open or could not be read, in the words that messages give after a colon.
// Nothing here throws.

namespace quarion {

/// Why `path` does not open for reading: "there is no such file", "it is a folder", "permission to
/// read it is denied", or the system's own cause. Empty when it opens.
std::string WhyUnreadable(const std::string& path);

/// The bytes of a file, as `ReadWholeFile` gives them; on a failure `cause` says what failed, the
/// open or a read, and why.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& cause);

/// The same with every CR LF turned into LF, as `ReadTextFile`.
std::optional<std::string> ReadTextFile(const std::string& path, std::string& cause);

}  // namespace quarion
