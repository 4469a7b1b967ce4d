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

}  // namespace quarion
