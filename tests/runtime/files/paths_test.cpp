/*
 * Checks path classification, access relative to a base file and the write probe, using scratch
 * folders where files must exist.
 */
#include "runtime/files/paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

TEST(Paths, TellRelativeFromAbsolute) {
  for (const char* path : {"", "a.inc", "./a", "..\\a", "no_such_directory/a"}) {
    EXPECT_TRUE(IsRelativePath(path)) << path;
  }
  EXPECT_FALSE(IsRelativePath("/no_such_directory/a"));
}

TEST(Paths, AccessIsTestedBesideTheBaseFile) {
  const test::ScratchDirectory files;
  files.Write("sub/a.inc", "");
  // "main" is not created: its folder alone matters. The backslash has to work as a separator for
  // the file to be found.
  EXPECT_EQ(GetFileAccessMode(files.PathOf("main"), "sub\\a.inc"), FileAccessMode::kWritable);
  EXPECT_EQ(GetFileAccessMode(files.PathOf("main"), "a.inc"), FileAccessMode::kMissing);
}

TEST(Paths, TheWriteProbeLeavesTheDirectoryAsItWas) {
  const test::ScratchDirectory files;
  std::filesystem::create_symlink(files.Write("precious", "data"), files.PathOf("novaris.tmp"));
  EXPECT_TRUE(CanWriteInDirectory(files.path()));
  EXPECT_EQ(test::ReadFile(files.PathOf("novaris.tmp")), "data");
  // The two entries are `precious` and the link to it, so the probe neither removed the link nor
  // left a file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.path()), {}), 2);
  EXPECT_FALSE(CanWriteInDirectory(files.PathOf("missing")));
}

}  // namespace
}  // namespace quarion
