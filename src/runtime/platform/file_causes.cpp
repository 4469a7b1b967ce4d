/*
 * Reads whole files and puts a failure into words. When the open fails, ReadWholeFile calls
 * WhyUnreadable, which tries the path again to find the cause; ReadTextFile changes the line ends
 * of what ReadWholeFile gives. The cause travels in errno, which is cleared before the steps that
 * it is to explain.
 */
#include "runtime/platform/file_causes.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/platform/file_system.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

std::string WhyUnreadable(const std::string& path) {
  errno = 0;
  const std::optional<FileStatus> status = GetFileStatus(path);
  if (!status) {
    if (errno == ENOENT) return "there is no such file";
    if (errno == ENOTDIR) return "a folder of its path is a file";
    return errno != 0 ? std::strerror(errno) : "the system gave no cause";
  }
  if (status->is_directory) return "it is a folder";
  errno = 0;
  if (OpenFile(path, "rb")) return "";
  if (errno == EACCES) return "permission to read it is denied";
  return errno != 0 ? std::strerror(errno) : "the system gave no cause";
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& cause) {
  const FileStream stream = OpenFile(path, "rb");
  if (!stream) {
    cause = WhyUnreadable(path);
    // The second try can succeed where the first failed, as when the file appeared in between.
    if (cause.empty()) cause = "it did not open";
    return std::nullopt;
  }
  std::setvbuf(stream.get(), nullptr, _IONBF, 0);

  // One byte more than the size, so that the first read usually meets the end. Pipes have no size.
  std::string bytes(StreamSize(stream.get()) + 1, '\0');
  std::size_t filled = 0;
  while (true) {
    errno = 0;
    filled += std::fread(bytes.data() + filled, 1, bytes.size() - filled, stream.get());
    // A short count means the end or an error, which ferror tells apart below. A full buffer may
    // hide more: a pipe starts with 1 byte, then grows to 2 + BUFSIZ.
    if (filled < bytes.size()) break;
    bytes.resize(2 * filled + BUFSIZ);
  }
  if (std::ferror(stream.get())) {
    cause = "reading it failed after byte " + std::to_string(filled) + " (" +
            (errno != 0 ? std::strerror(errno) : "the system gave no cause") + ")";
    return std::nullopt;
  }
  bytes.resize(filled);
  return bytes;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string& cause) {
  std::optional<std::string> text = ReadWholeFile(path, cause);
  if (text && Contains(*text, "\r")) *text = Replaced(*text, "\r\n", "\n");
  return text;
}

}  // namespace quarion
