/*
 * Decodes the primitive fields of a curve stream from a seekable file or a forward-only pipe. The
 * scalar, string and packed reads all end in ReadZbfExact, which throws ZbfFailure when bytes are
 * missing. The public swap, compression and version fields steer the decoding, so they must match
 * the stream before the reads that depend on them. Packed blocks and their skips share ReadPrefix,
 * which keeps both at the same position afterwards.
 */
#include "results/formats/zbf/zbf_stream.hpp"

#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "results/core/text_helpers.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion::results {
namespace {

// Payloads of this size or less are never compressed; from 64 KiB on the prefix has 32 bits.
constexpr std::uint64_t kRawLimit = 32;
constexpr std::uint64_t kLongPrefix = 65536;
// zlib cannot expand data by more than about 1032 times; a larger claim is a corrupt block.
constexpr std::uint64_t kMaxInflation = 1100;

}  // namespace

ZbfStream::ZbfStream(std::FILE* file) : file_(file), is_pipe_(false), size_(StreamSize(file)) {}

ZbfStream::ZbfStream(PipeRead pipe) : pipe_(std::move(pipe)), is_pipe_(true) {}

// Passes without a check for a pipe or an unknown size. The clamp to size_ keeps the subtraction
// from going negative; asking for exactly the remaining bytes succeeds.
void ZbfStream::Require(std::uint64_t bytes) const {
  if (is_pipe_ || size_ < 0) return;
  const std::int64_t at = Tell();
  if (at < 0 || static_cast<std::uint64_t>(size_ - std::min(at, size_)) < bytes) throw ZbfFailure{};
}

void ZbfStream::CheckBlockFits(std::uint64_t bytes) const {
  if (compression == 0 || bytes <= kRawLimit) {
    Require(bytes);
    return;
  }
  if (is_pipe_ || size_ < 0) return;
  const std::int64_t at = Tell();
  const auto remaining = static_cast<std::uint64_t>(size_ - std::min(at, size_));
  // Two bytes is the shortest prefix. With 10 bytes remaining, a claim of up to 10 * 1100 + 64 =
  // 11064 bytes passes.
  if (remaining < 2 || bytes > remaining * kMaxInflation + 64) throw ZbfFailure{};
}

bool ZbfStream::AtEnd() {
  if (is_pipe_) {
    if (peeked_ >= 0) return false;
    char c = 0;
    if (pipe_(&c, 1) != 1) return true;
    // A pipe shows its end only by a read, so the byte is kept for ReadZbfExact to deliver first;
    // repeated calls then consume nothing more.
    peeked_ = static_cast<unsigned char>(c);
    return false;
  }
  const int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

std::int64_t ZbfStream::Tell() const {
  return is_pipe_ ? -1 : static_cast<std::int64_t>(std::ftell(file_));
}

void ZbfStream::Seek(std::int64_t position) {
  // The end itself is a valid target. The explicit bound matters because fseek can succeed beyond
  // the end of a file.
  if (is_pipe_ || position < 0 || (size_ >= 0 && position > size_) ||
      std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) {
    throw ZbfFailure{};
  }
}

void ZbfStream::ReadZbfExact(void* buffer, std::size_t size, std::size_t count) {
  if (size == 0 || count == 0) return;
  if (!is_pipe_) {
    if (std::fread(buffer, size, count, file_) != count) throw ZbfFailure{};
    return;
  }
  auto* bytes = static_cast<char*>(buffer);
  std::size_t n = size * count;
  if (peeked_ >= 0) {
    *bytes++ = static_cast<char>(peeked_);
    peeked_ = -1;
    --n;
  }
  if (n > 0 && pipe_(bytes, n) != n) throw ZbfFailure{};
}

std::uint32_t ZbfStream::ReadPrefix(std::uint64_t bytes) {
  if (bytes >= kLongPrefix) return ReadZbfUInt32();
  // The unsigned cast prevents sign extension: a stored length of 40000 is read as -25536 and
  // becomes 40000 again.
  return static_cast<std::uint16_t>(ReadZbfInt16());
}

// Element bytes stay in stream order, since swap is not applied here.
std::size_t ZbfStream::ReadZbfPacked(void* buffer, std::size_t size, std::size_t count) {
  if (size == 0 || count == 0) return 0;
  const std::uint64_t n = static_cast<std::uint64_t>(size) * count;
  if (compression == 0 || n <= kRawLimit) {
    Require(n);
    ReadZbfExact(buffer, n, 1);
    return count;
  }
  const std::uint32_t stored = ReadPrefix(n);
  // A zero prefix marks a payload stored uncompressed, at its full size.
  if (stored == 0) {
    Require(n);
    ReadZbfExact(buffer, n, 1);
    return count;
  }
  // Both checks come before the resize, so a corrupt length cannot force a large allocation from a
  // file of known size.
  Require(stored);
  if (n > static_cast<std::uint64_t>(stored) * kMaxInflation + 64) throw ZbfFailure{};
  packed_.resize(stored);
  ReadZbfExact(packed_.data(), stored, 1);
  uLongf length = static_cast<uLongf>(n);
  // Inflating to fewer than n bytes is a failure too, so the buffer is never accepted partly
  // filled.
  if (uncompress(static_cast<Bytef*>(buffer), &length, packed_.data(), stored) != Z_OK ||
      length != n) {
    throw ZbfFailure{};
  }
  return count;
}

std::uint8_t ZbfStream::ReadZbfByte() {
  std::uint8_t value = 0;
  ReadZbfExact(&value, 1, 1);
  return value;
}

std::int16_t ZbfStream::ReadZbfInt16() {
  std::int16_t value = 0;
  ReadZbfExact(&value, 2, 1);
  if (swap) swap_element_bytes(&value, 2, 1);
  return value;
}

std::int32_t ZbfStream::ReadZbfInt32() {
  std::int32_t value = 0;
  ReadZbfExact(&value, 4, 1);
  if (swap) swap_element_bytes(&value, 4, 1);
  return value;
}

double ZbfStream::ReadZbfDouble() {
  double value = 0;
  ReadZbfExact(&value, 8, 1);
  if (swap) swap_element_bytes(&value, 8, 1);
  return value;
}

const std::string& ZbfStream::ReadZbfString() {
  std::uint16_t length = static_cast<std::uint16_t>(ReadZbfInt16());
  // Old writers put lengths above 2048 in the other byte order.
  if (version <= 3.0 && length > 2048) length = static_cast<std::uint16_t>(length >> 8 | length << 8);
  text_.assign(length, '\0');
  if (length > 0) ReadZbfPacked(text_.data(), 1, length);
  // Text ends at the first NUL, though the whole stored length has been consumed.
  if (const std::size_t nul = text_.find('\0'); nul != std::string::npos) text_.resize(nul);
  while (!text_.empty() && (text_.back() == ' ' || text_.back() == '\t' || text_.back() == '\r' ||
                            text_.back() == '\n')) {
    text_.pop_back();
  }
  return text_;
}

void ZbfStream::SkipZbfString() {
  std::uint16_t length = static_cast<std::uint16_t>(ReadZbfInt16());
  // Must mirror ReadZbfString, or the skip would end elsewhere: 3072 (0x0C00) becomes 12 (0x000C).
  if (version <= 3.0 && length > 2048) length = static_cast<std::uint16_t>(length >> 8 | length << 8);
  SkipValueBlock(length);
}

void ZbfStream::SkipBytes(std::uint64_t n) {
  if (n == 0) return;
  if (is_pipe_) {
    char chunk[4096];
    while (n > 0) {
      // 10000 bytes are dropped as 4096, 4096 and 1808.
      const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(n, sizeof chunk));
      ReadZbfExact(chunk, part, 1);
      n -= part;
    }
    return;
  }
  Require(n);
  Seek(Tell() + static_cast<std::int64_t>(n));
}

void ZbfStream::SkipValueBlock(std::uint64_t bytes) {
  if (compression != 0 && bytes > kRawLimit) {
    // The prefix is consumed even when it is zero; the full payload then follows and is skipped
    // below.
    if (const std::uint32_t stored = ReadPrefix(bytes); stored != 0) {
      SkipBytes(stored);
      return;
    }
  }
  SkipBytes(bytes);
}

}  // namespace quarion::results
