/*
 * Decides how a path is read and wraps the chosen stream in a handle. Plain files go to the
 * buffered layer or, with buffering off, to a standard stream. Gzip files are read through an
 * inflated copy where possible, and otherwise inflated as they are read. Exceptions end here as a
 * null handle, and separate functions find out afterwards what was wrong with a file.
 */
#include "runtime/files/open_file.hpp"

#include <exception>

#include "runtime/files/file_handle.hpp"
#include "runtime/files/gzip_stream.hpp"
#include "runtime/files/inflated_copy.hpp"
#include "runtime/files/open_failure.hpp"
#include "runtime/files/standard_stream.hpp"
#include "runtime/platform/file_causes.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion {
namespace {

// Compared with the compressed size: a gzip file of exactly 100 MiB is already read directly.
constexpr std::int64_t kLargestCopiedGzip = (100 << 20) - 1;

/// Null on failure. Whatever the mode says, a file is only ever opened for reading.
zwFileExt* zwLayerOpen(zwFileManager& manager, const std::string& path, std::string_view mode,
                       bool is_inflated_copy) try {
  if (manager.settings().buffered) {
    std::string binary_mode(mode);
    // Forces binary reading but keeps later letters, which may choose the access pattern: "rtS"
    // becomes "rbS".
    if (binary_mode.size() > 1) binary_mode[1] = 'b';
    return new zwFileExt(manager, manager.Open(path, binary_mode, is_inflated_copy));
  }
  FileStream stream = OpenFile(path, "rb");
  return stream ? new zwFileExt(std::make_unique<StandardStream>(std::move(stream))) : nullptr;
} catch (const std::exception&) {
  return nullptr;
}

}  // namespace

zwFileExt* OpenWithManager(zwFileManager& manager, std::string_view given_path,
                           std::string_view mode, bool use_inflated_copy,
                           FileTypeEnum type) noexcept try {
  if (type != kDetectFileType && type != kPlainFile && type != kGzipFile) return nullptr;
  const std::string path = path_to_forward_slashes(given_path);
  const ReadOnlyFile file(path);
  // The contents decide, not the requested type: kGzipFile without the magic is opened as plain.
  // Only kPlainFile skips the test, and then gives the compressed bytes as they are.
  if (type == kPlainFile || !HasGzipMagic(file)) return zwLayerOpen(manager, path, mode, false);

  if (use_inflated_copy && file.size() <= kLargestCopiedGzip) {
    const std::string copy = InflatedCopyName(path);
    const InflateResult result = InflateGzipToFile(path, copy);
    // Reading the gzip file directly would meet the same damage partway, so it is refused at once.
    // Without a copy, damage shows only when a read fails.
    if (result == InflateResult::kDamaged) return nullptr;
    if (result == InflateResult::kReady) {
      // If the finished copy does not open, the gzip file itself is still there to be read below.
      if (zwFileExt* handle = zwLayerOpen(manager, copy, mode, true)) return handle;
    }
  }
  return new zwFileExt(std::make_unique<GzipStream>(path));
} catch (const std::exception&) {
  return nullptr;
}

bool IsDamagedGzipFile(const std::string& given_path) noexcept try {
  const std::string path = path_to_forward_slashes(given_path);
  if (!HasGzipMagic(ReadOnlyFile(path))) return false;
  GzipStream stream(path);
  std::string block(1 << 20, '\0');
  while (stream.ReadBlock(block) > 0) {
  }
  // ReadBlock gives 0 both at a proper end and at damage, and only Failed tells them apart.
  return stream.Failed();
} catch (const std::exception&) {
  // A file that cannot be opened or examined is not reported as damaged.
  return false;
}

std::string WhyDeckFileDidNotOpen(const std::string& given_path) {
  // Converted just as for opening, so that the cause found is that of the same path.
  const std::string path = path_to_forward_slashes(given_path);
  std::string cause = WhyUnreadable(path);
  // It opens now: it may have come since, or the open failed for a cause that did not last.
  return cause.empty() ? "it did not open when it was read, though it opens now" : cause;
}

}  // namespace quarion
