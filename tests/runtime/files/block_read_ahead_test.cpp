#include "runtime/files/block_read_ahead.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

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
// between hand-overs or look for each other first, and whether one worker reads a block or several
// share it. After each take the handle stands behind the block, as one read leaves it.
TEST(BlockReadAhead, GivesTheFileBlockByBlockAndAShortLastBlock) {
  const test::ScratchDirectory directory;
  const test::ScopedVariable cache("VEXLOR_INF_CACHE_DIRECTORY", directory.path());
  const std::string bytes = Bytes(1'000'003);
  for (const bool spins : {false, true})
    for (const std::size_t slices : {std::size_t{1}, BlockReadAhead::kMostSlices})
      for (const std::size_t block_size : {65536, 300'001})
        for (const std::string& contents : {bytes, test::Gzipped(bytes)}) {
          SCOPED_TRACE(testing::Message()
                       << (spins ? "spins, " : "sleeps, ") << slices << " slices, blocks of "
                       << block_size << (contents == bytes ? "" : ", gzip"));
          const FileHandle file = OpenDeckFile(directory.Write("deck", contents));
          ASSERT_NE(file, nullptr);
          BlockReadAhead read_ahead(file.get(), spins, slices);
          std::string block(block_size, '\0');
          std::string read;
          while (true) {
            read_ahead.Post(block.data(), block.size());
            const BlockReadAhead::Result result = read_ahead.Take();
            EXPECT_FALSE(result.failed);
            read.append(block.data(), result.count);
            std::int64_t position = 0;
            ASSERT_EQ(fgetpos(file.get(), &position), 0);
            EXPECT_EQ(position, std::ssize(read));
            if (result.count < block.size()) break;
          }
          EXPECT_EQ(read, bytes);

          // From a place within a page, and on with the handle's own read.
          const std::int64_t offset = 12345;
          ASSERT_EQ(fsetpos(file.get(), &offset), 0);
          read_ahead.Post(block.data(), block.size());
          EXPECT_EQ(read_ahead.Take().count, block.size());
          EXPECT_EQ(block, bytes.substr(12345, block.size()));
          char next[10];
          ASSERT_EQ(fread(next, 1, sizeof next, file.get()), sizeof next);
          EXPECT_EQ(std::string_view(next, sizeof next), bytes.substr(12345 + block.size(), 10));
        }
}

// A file cut short after it was opened gives what it still holds, and the block fails: the rest
// is no end of the data.
TEST(BlockReadAhead, FailsABlockOfAFileCutShortSinceItWasOpened) {
  const test::ScratchDirectory directory;
  const std::string bytes = Bytes(1'000'003);
  for (const std::size_t slices : {std::size_t{1}, BlockReadAhead::kMostSlices}) {
    SCOPED_TRACE(testing::Message() << slices << " slices");
    const std::string path = directory.Write("deck", bytes);
    const FileHandle file = OpenDeckFile(path);
    ASSERT_NE(file, nullptr);
    std::filesystem::resize_file(path, 500'000);
    BlockReadAhead read_ahead(file.get(), false, slices);
    std::string block(768 * 1024, '\0');
    read_ahead.Post(block.data(), block.size());
    const BlockReadAhead::Result result = read_ahead.Take();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.count, 500'000u);
    EXPECT_EQ(block.substr(0, result.count), bytes.substr(0, result.count));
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
