#pragma once

#include <memory>
#include <string>

#include "quarion/file.hpp"

namespace quarion {

struct FileHandleCloser {
  void operator()(zwFileExt* file) const { fclose(file); }
};

using FileHandle = std::unique_ptr<zwFileExt, FileHandleCloser>;

/// Opens a deck or an include file, plain or gzip; null on failure. Large `fread`s are the fast
/// way through it. A short read is the end of the data only if `ferror` is 0.
inline FileHandle OpenDeckFile(const std::string& path, bool use_inflated_copy = true) {
  return FileHandle(zwfopenExt(path.c_str(), "rb", use_inflated_copy, kDetectFileType));
}

/// Whether the file is gzip whose compressed data is corrupt or cut short, which `OpenDeckFile`
/// refuses. Inflates the whole file to find out.
bool IsDamagedGzipFile(const std::string& path) noexcept;

}  // namespace quarion
