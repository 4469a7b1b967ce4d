/*
 * Inflates a gzip file into a cache directory under a name derived from the file's path and state.
 * An unchanged file thus leads to the same name and its copy is reused, while a changed one gets a
 * new name. The data goes to a draft that is renamed only once it is complete and closed. Damaged
 * data is reported apart from a copy that could not be made, because callers treat the two
 * differently.
 */
#include "runtime/files/inflated_copy.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "runtime/files/gzip_stream.hpp"
#include "runtime/platform/clock.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion {
namespace {

std::string TemporaryBaseDirectory() {
  const std::string chosen = path_to_forward_slashes(GetEnvironment("VEXLOR_INF_CACHE_DIRECTORY"));
  // A chosen directory that is missing is created; if that fails, the usual temporary directories
  // are tried instead.
  if (!chosen.empty() && (PathExists(chosen) || MakeDirectory(chosen))) return chosen;
  for (const char* name : {"TMP", "TEMP", "TMPDIR", "TEMPDIR"}) {
    const std::string directory = path_to_forward_slashes(GetEnvironment(name));
    if (PathExists(directory)) return directory;
  }
  return SystemTemporaryDirectory();
}

/// Such as "WedJan020203551980".
std::string TimeStamp(std::time_t moment) {
  constexpr std::string_view kDays = "SunMonTueWedThuFriSat";
  constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const std::tm time = LocalTime(moment);
  // Each name takes three letters, so weekday 3 starts at 9 and gives "Wed".
  return Printf("%s%s%02d%02d%02d%02d%d", kDays.substr(3 * time.tm_wday, 3),
                kMonths.substr(3 * time.tm_mon, 3), time.tm_mday, time.tm_hour, time.tm_min,
                time.tm_sec, time.tm_year + 1900);
}

/// FNV-1a, which unlike `std::hash` is the same in every process.
std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
  return hash;
}

// Without a status, or if the file is not regular or belongs to someone else, the answer is no,
// and the caller makes a new copy rather than read that one.
bool IsOwnFile(const std::string& path) {
  const std::optional<FileStatus> status = GetLinkStatus(path);
  return status && status->is_regular && status->is_own;
}

InflateResult Inflate(GzipStream& source, FileStream target) {
  std::vector<char> block(256 << 10);
  while (const std::size_t count = source.ReadBlock(block)) {
    if (std::fwrite(block.data(), 1, count, target.get()) != count) return InflateResult::kNoCopy;
  }
  // Checked before anything about storing, so that damaged data is never reported as merely
  // lacking a copy.
  if (source.Failed()) return InflateResult::kDamaged;
  // Buffered bytes may fail to reach the disk only at closing, so the result of fclose decides. A
  // position of 0 means that the data was empty.
  const bool stored = std::fclose(target.release()) == 0 && source.LogicalPosition() > 0;
  return stored ? InflateResult::kReady : InflateResult::kNoCopy;
}

}  // namespace

std::string InflateCacheDirectory() {
  const std::string base = TemporaryBaseDirectory();
  return PathExists(base + "/.vexlor") ? base + "/.vexlor" : base;
}

std::string InflatedCopyName(const std::string& gzip_path) {
  const ReadOnlyFile file(gzip_path);
  const FileStatus status = GetFileStatus(gzip_path).value_or(FileStatus());
  std::array<char, 8> checksum_and_length = {};
  // A gzip file ends with a checksum and the inflated length, four bytes each, which can reveal
  // new contents even if size and time are the same. For a file under 8 bytes the offset is held
  // at 0.
  file.Read(checksum_and_length, std::max<std::int64_t>(file.size() - 8, 0));
  const std::uint64_t identity = Fingerprint(
      Printf("%s %d %d %s", CanonicalPath(gzip_path), status.size, status.modified_nanoseconds,
             std::string_view(checksum_and_length.data(), checksum_and_length.size())));

  const std::string base = GetBaseNameNoExt(gzip_path);
  // At most 128 characters of the base name are used, so with a four-digit year the name has no
  // more than 18 + 1 + 16 + 1 + 128 = 164.
  return Printf("%s/%s_%016x%s%.128s", InflateCacheDirectory(), TimeStamp(status.modified_seconds),
                identity, base.empty() ? "" : "_", base);
}

InflateResult InflateGzipToFile(const std::string& gzip_path, const std::string& target) {
  if (IsOwnFile(target)) return InflateResult::kReady;

  // The copy gets its name only when complete, so nobody ever finds half of one.
  GzipStream source(gzip_path);
  CreatedFile draft = CreateUniqueFile(target + ".");
  if (!draft.stream) return InflateResult::kNoCopy;
  // Inflate takes over the stream and closes it on every path, so the draft is no longer open when
  // it is renamed or deleted.
  const InflateResult result = Inflate(source, std::move(draft.stream));
  if (result == InflateResult::kReady && RenameFile(draft.path, target)) return result;
  DeleteFileByName(draft.path);
  return result == InflateResult::kDamaged ? result : InflateResult::kNoCopy;
}

}  // namespace quarion
