#pragma once

#include <string>
#include <string_view>

#include "runtime/text/path_text.hpp"

// Questions about the paths in decks and descriptor trees that need a look at the disk.

namespace quarion {

/// False when the path begins with a separator or with a directory that exists.
bool IsRelativePath(std::string_view path);

enum class FileAccessMode { kMissing = -1, kExists = 0, kWritable = 2, kReadable = 4 };

/// What can be done with `path`, sought in the directory of `base_file` unless that is empty.
FileAccessMode GetFileAccessMode(std::string_view base_file, std::string_view path);

/// Whether a probe file can be created there. No existing file is touched.
bool CanWriteInDirectory(std::string_view directory);

/// `KD_TMP_DIR` as the first call found it, else "/tmp" after a warning. Throws `QE_Error_t` when
/// the directory cannot be written.
std::string GetTemporaryDirectory();

}  // namespace quarion
