/*
 * Adapts a C library stream to the InputStream interface, so that position, end and error state
 * are those of the one FileStream it owns.
 */
#pragma once

#include <cstdio>
#include <utility>

#include "runtime/files/input_stream.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion {

/// A file of the standard layer: the C library's stream.
class StandardStream final : public InputStream {
 public:
  explicit StandardStream(FileStream stream) : stream_(std::move(stream)) {}

  std::size_t ReadBlock(std::span<char> bytes) override {
    return std::fread(bytes.data(), 1, bytes.size(), stream_.get());
  }

  std::size_t ReadLine(std::span<char> bytes) override {
    std::size_t stored = 0;
    // The room left is tested before getc, so no byte is taken that cannot be stored. With 4 bytes
    // of room, "abcdef\n" comes as "abcd" and then "ef\n"; no terminating null is added, and 0
    // means end, error or an empty span.
    for (int c = 0; c != '\n' && stored < bytes.size() && (c = std::getc(stream_.get())) != EOF;) {
      bytes[stored++] = static_cast<char>(c);
    }
    return stored;
  }

  // True only after a read has run into the end; taking exactly the last byte does not set it.
  bool AtEnd() const override { return std::feof(stream_.get()) != 0; }
  bool Failed() const override { return std::ferror(stream_.get()) != 0; }
  std::int64_t LogicalPosition() const override { return std::ftell(stream_.get()); }
  int SetPosition(std::int64_t offset) override {
    return std::fseek(stream_.get(), offset, SEEK_SET);
  }
  std::optional<std::int64_t> Size() const override { return StreamSize(stream_.get()); }

 private:
  FileStream stream_;
};

}  // namespace quarion
