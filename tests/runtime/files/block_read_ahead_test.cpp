#include "runtime/files/block_read_ahead.hpp"

#include <gtest/gtest.h>

#include <string>

#include "runtime/files/file_handle.hpp"
#include "support/environment.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

std::string Bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return bytes;
}

// The blocks come in the order they are asked for, whole until the end of the file, plain or
// gzip, and the caller may seek between a take and the next post, whether the two sides sleep
// between hand-overs or look for each other first.
TEST(BlockReadAhead, GivesTheFileBlockByBlockAndAShortLastBlock) {
  const test::ScratchDirectory directory;
  const test::ScopedVariable cache("VEXLOR_INF_CACHE_DIRECTORY", directory.path());
  const std::string bytes = Bytes(1'000'003);
  for (const bool spins : {false, true})
    for (const std::string& contents : {bytes, test::Gzipped(bytes)}) {
      SCOPED_TRACE(spins ? "spins" : "sleeps");
      const FileHandle file = OpenDeckFile(directory.Write("deck", contents));
      ASSERT_NE(file, nullptr);
      BlockReadAhead read_ahead(file.get(), spins);
      std::string block(65536, '\0');
      std::string read;
      while (true) {
        read_ahead.Post(block.data(), block.size());
        const BlockReadAhead::Result result = read_ahead.Take();
        EXPECT_FALSE(result.failed);
        read.append(block.data(), result.count);
        if (result.count < block.size()) break;
      }
      EXPECT_EQ(read, bytes);

      const std::int64_t offset = 12345;
      ASSERT_EQ(fsetpos(file.get(), &offset), 0);
      read_ahead.Post(block.data(), 10);
      EXPECT_EQ(read_ahead.Take().count, 10u);
      EXPECT_EQ(block.substr(0, 10), bytes.substr(12345, 10));
    }
}

TEST(BlockReadAhead, EndsWithARequestInFlight) {
  const test::ScratchDirectory directory;
  const FileHandle file = OpenDeckFile(directory.Write("deck", Bytes(4'000'000)));
  std::string block(4'000'000, '\0');
  for (int i = 0; i < 20; ++i) {
    BlockReadAhead read_ahead(file.get(), i % 2 == 0);
    const std::int64_t start = 0;
    fsetpos(file.get(), &start);
    read_ahead.Post(block.data(), block.size());
  }
}

}  // namespace
}  // namespace quarion
