/*
 * Offers C-style file functions over a zwFileExt handle, whatever kind of stream stands behind it.
 * Opening goes through one manager for the whole process, made at the first open. Reads pass
 * through one helper that turns an exception into a flag on the handle, which ferror and feof then
 * report. A null handle gives a failure value, or is ignored where there is nothing to return.
 */
#include <cstdio>
#include <exception>

#include "quarion/file.hpp"
#include "runtime/files/open_file.hpp"

namespace {

using quarion::InputStream;

quarion::zwFileManager& ProcessManager() {
  // Never destroyed, because another static object may still close a handle.
  static auto& manager = *new quarion::zwFileManager(quarion::FileSettings::FromEnvironment());
  // Its destructor runs at exit and ends the workers, while the manager itself stays valid for
  // handles closed later still.
  static const struct AtUnload {
    ~AtUnload() { manager.Shutdown(); }
  } at_unload;
  return manager;
}

/// Running out of memory for a buffer is a read error like any other.
std::size_t Read(zwFileExt& file, std::size_t (InputStream::*read)(std::span<char>),
                 std::span<char> bytes) noexcept try {
  return (file.stream.*read)(bytes);
} catch (const std::exception&) {
  // The stream's own Failed may know nothing of the exception, so the handle has to remember it.
  file.read_aborted = true;
  return 0;
}

}  // namespace

zwFileExt* zwfopenExt(const char* path, const char* mode, bool useInflatedCopy, FileTypeEnum type) {
  if (path == nullptr || mode == nullptr) return nullptr;
  return quarion::OpenWithManager(ProcessManager(), path, mode, useInflatedCopy, type);
}

int fclose(zwFileExt* file) {
  if (file == nullptr) return 1;
  delete file;
  return 0;
}

int feof(zwFileExt* file) { return file == nullptr || file->stream.AtEnd() || ferror(file); }

int ferror(zwFileExt* file) {
  return file == nullptr || file->read_aborted || file->stream.Failed();
}

int fgetc(zwFileExt* file) {
  char c;
  if (file == nullptr || Read(*file, &InputStream::ReadLine, {&c, 1}) == 0) return EOF;
  // Without the cast, byte 0xFF would become -1 where char is signed, and look like EOF instead of
  // 255.
  return static_cast<unsigned char>(c);
}

char* fgets(char* buffer, int size, zwFileExt* file) {
  if (file == nullptr || buffer == nullptr || size <= 0) return nullptr;
  const std::size_t count = Read(*file, &InputStream::ReadLine, {buffer, buffer + size - 1});
  // A size of 1 leaves no room to read anything, so a count of 0 then means the end only if feof
  // agrees.
  if (count == 0 && (size > 1 || feof(file))) return nullptr;
  buffer[count] = '\0';
  return buffer;
}

std::size_t fread(void* buffer, std::size_t size, std::size_t count, zwFileExt* file) {
  if (file == nullptr || buffer == nullptr || size == 0 || count > SIZE_MAX / size) return 0;
  // The division drops a partial item: 20 bytes with a size of 8 return 2, though the stream has
  // moved on by 20.
  return Read(*file, &InputStream::ReadBlock, {static_cast<char*>(buffer), size * count}) / size;
}

int fgetpos(zwFileExt* file, std::int64_t* position) {
  if (file == nullptr || position == nullptr) return 1;
  *position = file->stream.LogicalPosition();
  return 0;
}

int fsetpos(zwFileExt* file, const std::int64_t* position) {
  return file == nullptr || position == nullptr ? 1 : file->stream.SetPosition(*position);
}

int fseek(zwFileExt* file, long offset, int origin) {
  if (file == nullptr) return 1;
  std::optional<std::int64_t> base = 0;
  if (origin == SEEK_CUR) base = file->stream.LogicalPosition();
  if (origin == SEEK_END) base = file->stream.Size();
  // A gzip stream has no known size, so SEEK_END is refused there. Subtracting from the maximum
  // tests the sum before it can overflow.
  if (!base || offset > INT64_MAX - *base) return -1;
  return file->stream.SetPosition(*base + offset);
}

long ftell(zwFileExt* file) { return file == nullptr ? 0 : file->stream.LogicalPosition(); }

void rewind(zwFileExt* file) { fseek(file, 0, SEEK_SET); }

void fsetflags(unsigned flags, zwFileExt* file) {
  if (file != nullptr) file->stream.SetAccessPatternFlags(quarion::AccessPattern{flags});
}

std::int64_t zw_fileSize(zwFileExt* file) {
  // 0 stands for an unknown size, as with a gzip stream, as well as for an empty file.
  return file == nullptr ? 0 : file->stream.Size().value_or(0);
}
