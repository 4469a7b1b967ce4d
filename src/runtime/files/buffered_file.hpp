#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/input_stream.hpp"
#include "runtime/files/stream_set.hpp"

namespace quarion {

/// A file of the buffered layer. Its worker reads ahead as far as the way it is read suggests:
/// barely beyond a scattered request, and further and further for a sequential reader.
///
/// A line ends with LF, CR, or one of each in either order.
class zwFile final : public InputStream {
 public:
  /// An 'S', 'R' or 'C' in `mode` chooses the access pattern. Throws `std::runtime_error` when the
  /// file cannot be opened.
  zwFile(const std::string& name, std::string_view mode, const FileSettings& settings);

  std::size_t ReadBlock(std::span<char> bytes) override;
  std::size_t ReadLine(std::span<char> bytes) override;
  bool AtEnd() const override { return LogicalPosition() >= size_; }
  bool Failed() const override { return failed_; }
  std::int64_t LogicalPosition() const override { return position_ - std::ssize(Unconsumed()); }
  int SetPosition(std::int64_t offset) override;
  std::optional<std::int64_t> Size() const override { return size_; }
  const ReadOnlyFile* PlainFile() const override { return &streams_.file(); }

  /// Follows a limited number of changes, and then stays with the default pattern.
  void SetAccessPatternFlags(AccessPattern pattern) override;

  AccessPattern access_pattern() const { return pattern_; }

  /// Starts again at offset 0, as if opened with `mode`.
  void Restart(std::string_view mode);

  void StopWorker() { streams_.StopWorker(); }

 private:
  void ApplyAccessPattern(AccessPattern pattern);

  std::string_view Unconsumed() const { return {line_.data() + consumed_, filled_ - consumed_}; }
  bool FillLineBuffer();
  void DropLineBuffer();

  std::size_t ReadFromPosition(std::span<char> bytes);

  // Each gives a leading part of `bytes`, and nothing only on a failure.
  std::size_t ReadAt(std::span<char> bytes, std::int64_t offset);
  std::size_t ReadDoubleBuffered(std::span<char> bytes, std::int64_t offset);

  std::size_t NextJobSize(std::size_t requested, std::int64_t offset);
  void Post(std::int64_t offset, std::size_t length);

  const FileSettings settings_;
  zwStreamSet streams_;
  const std::int64_t size_;
  std::int64_t position_ = 0;  // Just after the line buffer's data.
  bool failed_ = false;

  AccessPattern pattern_ = AccessPattern::kNone;
  int pattern_changes_ = 0;

  std::size_t job_consumed_ = 0;
  unsigned growth_exponent_ = 0;
  zwReadJob window_;  // Double buffering: the job before the one being read.

  std::vector<char> line_;
  std::size_t filled_ = 0;
  std::size_t consumed_ = 0;
};

}  // namespace quarion
