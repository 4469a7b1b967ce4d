#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "runtime/files/file_settings.hpp"

namespace quarion {

class ReadOnlyFile;

/// An open file of any of the layers: buffered, standard or gzip.
class InputStream {
 public:
  virtual ~InputStream() = default;

  /// Fills `bytes` and returns how many came: fewer at the end of the data, or once `Failed`.
  virtual std::size_t ReadBlock(std::span<char> bytes) = 0;

  /// As `ReadBlock`, but stops after a line end.
  virtual std::size_t ReadLine(std::span<char> bytes) = 0;

  virtual bool AtEnd() const = 0;
  virtual bool Failed() const = 0;

  /// The offset of the next byte that a read will give.
  virtual std::int64_t LogicalPosition() const = 0;

  /// Returns 0, or the layer's code for a refusal.
  virtual int SetPosition(std::int64_t offset) = 0;

  /// Nothing when only reading to the end would tell.
  virtual std::optional<std::int64_t> Size() const = 0;

  virtual void SetAccessPatternFlags(AccessPattern) {}

  /// The bytes behind the stream where they are those of a plain file, which any thread may read
  /// at any offset at once with the others (ReadOnlyFile::Read); null for a stream that is read
  /// only in turn, as gzip is. Such reads neither move the stream nor pass through its buffers.
  virtual const ReadOnlyFile* PlainFile() const { return nullptr; }
};

}  // namespace quarion
