#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quarion {

/// A regular file that is read by offset, so that several threads may read it at once.
class ReadOnlyFile {
 public:
  enum class Hint { kNone, kSequential, kRandom };

  /// Throws `std::runtime_error` with the system's text when `path` is no readable regular file.
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  /// The size when the file was opened.
  std::int64_t size() const { return size_; }

  /// Fills `bytes` from `offset` on. Returns how many came: fewer at the end or on an error.
  std::size_t Read(std::span<char> bytes, std::int64_t offset) const;

  /// Has the system start reading a range, without waiting for it.
  void Prefetch(std::int64_t offset, std::int64_t length) const;

  void Advise(Hint hint) const;

 private:
  int descriptor_;
  std::int64_t size_ = 0;
};

}  // namespace quarion
