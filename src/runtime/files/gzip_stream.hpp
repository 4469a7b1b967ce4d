#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/input_stream.hpp"
#include "runtime/platform/read_only_file.hpp"

namespace quarion {

/// The inflated contents of a gzip file. Going back is cheap: the latest bytes stay in a window,
/// and anything older is inflated again from the nearest checkpoint rather than from the start.
///
/// Damaged or truncated data ends the stream as `Failed`.
class GzipStream final : public InputStream {
 public:
  /// Throws `std::runtime_error` when the file cannot be opened.
  explicit GzipStream(const std::string& path);
  ~GzipStream() override;

  std::size_t ReadBlock(std::span<char> bytes) override { return Read(bytes, false); }
  std::size_t ReadLine(std::span<char> bytes) override { return Read(bytes, true); }
  bool AtEnd() const override { return met_end_; }
  bool Failed() const override { return failed_; }
  std::int64_t LogicalPosition() const override { return position_; }
  int SetPosition(std::int64_t offset) override;
  std::optional<std::int64_t> Size() const override { return std::nullopt; }

 private:
  class Inflater;

  std::size_t Read(std::span<char> bytes, bool stop_after_line);

  /// The bytes at the position, as far as the window goes; empty at the end of the data.
  std::string_view Available();
  void RestartNear(std::int64_t offset);
  bool ExtendWindow();

  ReadOnlyFile file_;
  std::unique_ptr<Inflater> inflater_;
  std::vector<std::unique_ptr<Inflater>> checkpoints_;  // By inflated offset.

  std::vector<char> window_;  // Its first `filled_` bytes end at the inflater's offset.
  std::size_t filled_ = 0;
  std::int64_t position_ = 0;
  bool met_end_ = false;
  bool failed_ = false;
};

/// Whether the file has the gzip magic at `offset`.
bool HasGzipMagic(const ReadOnlyFile& file, std::int64_t offset = 0);

}  // namespace quarion
