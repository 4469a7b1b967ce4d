/*
 * Gives tests a temporary directory that lives as long as its object, plus helpers that read files
 * back and turn text into other line endings or gzip data. The helpers work on whole strings in
 * memory, and their results can be passed to Write. File and compression failures surface as
 * std::runtime_error, except during cleanup.
 */
#include "support/scratch_directory.hpp"

#define ZLIB_CONST
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quarion::test {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() : path_(fs::temp_directory_path() / "quarion-test-XXXXXX") {
  // mkdtemp overwrites the six X characters in place, so path_ then holds the real directory name.
  if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("cannot create " + path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The error_code overload reports failure without a filesystem exception, which must not escape
  // a destructor.
  fs::remove_all(path_, ignored);
}

std::string ScratchDirectory::PathOf(std::string_view name) const { return fs::path(path_) / name; }

std::string ScratchDirectory::Write(std::string_view name, std::string_view bytes) const {
  const fs::path file = PathOf(name);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Flushing before the test makes a failed write show up here rather than at close.
  if (!(out << bytes << std::flush)) throw std::runtime_error("cannot write " + file.string());
  return file;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

std::string WithMixedLineEnds(std::string_view text) {
  constexpr std::string_view kEnds[] = {"\r", "\r\n", "\n\r", "\n"};
  std::string result;
  std::size_t count = 0;
  for (char c : text) {
    if (c == '\n') {
      // Cycles through the four endings, so the fifth newline gets "\r" again.
      result += kEnds[count++ % std::size(kEnds)];
    } else {
      result += c;
    }
  }
  return result;
}

std::string WithCrLf(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

std::string Gzipped(std::string_view bytes) {
  // 15 is the largest window; adding 16 asks zlib for a gzip wrapper.
  constexpr int kGzipWindowBits = 15 + 16;
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
  // Sized to the worst case, so a single Z_FINISH call can complete the stream.
  std::string result(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
  stream.avail_in = bytes.size();
  stream.next_out = reinterpret_cast<Bytef*>(result.data());
  stream.avail_out = result.size();
  const int status = deflate(&stream, Z_FINISH);
  result.resize(stream.total_out);
  deflateEnd(&stream);
  // Checked after deflateEnd so that throwing does not leak the stream state.
  if (status != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return result;
}

}  // namespace quarion::test
