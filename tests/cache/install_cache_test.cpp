/*
 * Exercises ZwInstallCache on a small installation tree built in a scratch directory, with the
 * cache's home and log pointed there through environment variables. The fixture gives each source
 * file its own relative path as its text, so a finished copy can be checked without a second
 * reference. The tests go from creating, using and deleting a cache to failed copies, then to
 * forked processes that race or die while holding the lock. Those children report through their
 * exit status, which the parent must collect.
 */
#include "quarion/install_cache.hpp"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "support/environment.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;

struct OpenCache : ZwInstallCache {
  using ZwInstallCache::_CreateLockSemaphore;
  using ZwInstallCache::_CreateProcess;
  using ZwInstallCache::_UnZipFiles;
  using ZwInstallCache::ZwInstallCache;
};

// The child leaves by _exit, so it neither returns into the test runner nor runs the destructors
// of the fixture that it shares with the parent.
pid_t Fork(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  return child;
}

// A child ended by a signal also gives a nonzero status, so a crash counts as failure.
bool Succeeded(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child && status == 0;
}

class InstallCache : public testing::Test {
 protected:
  InstallCache() {
    for (const char* file : kFiles) files.Write(std::string("my \"root\"/") + file, file);
    fs::create_directory(files.PathOf("home"));
  }

  static bool IsComplete(const std::string& directory) {
    return std::ranges::all_of(kFiles, [&](const char* file) {
      return fs::exists(directory + "/" + file) && test::ReadFile(directory + "/" + file) == file;
    });
  }

  static constexpr std::array kFiles = {"zw/images/a.png", "zw/tcl/deep/b.tcl", "tq/scripts/c"};
  // Declared before the members below, whose initialisers call PathOf, and destroyed after them.
  test::ScratchDirectory files;
  std::string root = files.PathOf("my \"root\"");
  test::ScopedVariable home{"VEXLOR_CACHE_HOME", files.PathOf("home/")};
  test::ScopedVariable log{"VEXLOR_CACHE_LOG", files.PathOf("log")};
};

TEST_F(InstallCache, IsCreatedAfterAFailedUseAndKeptWhileUsed) {
  ZwInstallCache cache(root.c_str());
  EXPECT_EQ(cache.UseCache(), 1);
  EXPECT_EQ(cache.GetCacheDir(), "");
  ASSERT_EQ(cache.CreateCache(), 0);
  EXPECT_THAT(cache.GetCacheDir(), testing::StartsWith(files.PathOf("home/ZWVERSION_")));
  EXPECT_TRUE(IsComplete(cache.GetCacheDir()));
  EXPECT_THAT(cache.GetStatus(), EndsWith("Cache is ready for use."));
  EXPECT_EQ(cache.CreateCache(), 0);
  EXPECT_THAT(test::ReadFile(files.PathOf("log")), HasSubstr("Using cache found at "));
  EXPECT_EQ(ZwInstallCache(root.c_str()).DeleteCache(), 1);
}

TEST_F(InstallCache, AFailedCopyIsNeverReadyAndCanBeDeleted) {
  fs::remove_all(root + "/zw/tcl");
  ZwInstallCache cache(root.c_str());
  // Read before the attempt, since a failed use can leave GetCacheDir empty, as the first test
  // shows.
  const std::string directory = cache.GetCacheDir();
  double seconds = -1;
  EXPECT_EQ(cache.CreateCache(&seconds), 1);
  EXPECT_GE(seconds, 0);
  EXPECT_THAT(cache.GetStatus(), EndsWith("Cache is not set up."));
  EXPECT_EQ(cache.UseCache(), 1);
  EXPECT_EQ(cache.DeleteCache(), 0);
  EXPECT_FALSE(fs::exists(directory));
}

TEST_F(InstallCache, TheCopyOfAReadOnlyFolderIsWritable) {
  const std::string folder = "/zw/tcl/deep";
  fs::permissions(root + folder, fs::perms::owner_write, fs::perm_options::remove);
  ZwInstallCache cache(root.c_str());
  EXPECT_EQ(cache.CreateCache(), 0);
  // The source gets its permissions back before the check, so that the scratch tree can be removed
  // afterwards.
  fs::permissions(root + folder, fs::perms::owner_all);
  EXPECT_NE(fs::status(cache.GetCacheDir() + folder).permissions() & fs::perms::owner_write,
            fs::perms::none);
}

TEST_F(InstallCache, IsNotCreatedWhenItsMarkerCannotBeWritten) {
  ZwInstallCache cache(root.c_str());
  fs::create_directory(cache.GetCacheDir());
  // The link's target lies in a folder that does not exist, so opening the marker for writing
  // through it fails.
  fs::create_symlink("no/such/folder", cache.GetCacheDir() + "/cacheReady");
  EXPECT_EQ(cache.CreateCache(), 1);
}

TEST_F(InstallCache, RefusesToWorkWithoutAHome) {
  const test::ScopedVariable unset("VEXLOR_CACHE_HOME", std::nullopt);
  ZwInstallCache cache(root.c_str());
  EXPECT_EQ(cache.CreateCache(), 1);
  EXPECT_EQ(cache.UseCache(), 1);
  EXPECT_EQ(cache.DeleteCache(), -1);
}

TEST_F(InstallCache, RacingProcessesOnlyEverGetACompleteCache) {
  for (int round = 0; round < 10; ++round) {
    std::vector<pid_t> children;
    for (int i = 0; i < 6; ++i) {
      children.push_back(Fork([&] {
        ZwInstallCache cache(root.c_str());
        for (int attempt = 0; attempt < 30; ++attempt) {
          // Children 0 and 3 delete, 1 and 4 create, 2 and 5 use. A refused call is accepted; only
          // a call that returns 0 over an incomplete copy fails the child.
          if (i % 3 == 0) {
            cache.DeleteCache();
          } else if ((i % 3 == 1 ? cache.CreateCache() : cache.UseCache()) == 0 &&
                     !IsComplete(cache.GetCacheDir())) {
            return false;
          }
        }
        return true;
      }));
    }
    for (pid_t child : children) EXPECT_TRUE(Succeeded(child));
    EXPECT_EQ(ZwInstallCache(root.c_str()).DeleteCache(), 0);
  }
}

TEST_F(InstallCache, AKilledProcessLeavesNoLock) {
  const pid_t holder = Fork([&] {
    OpenCache cache(root.c_str());
    return cache.CreateCache() == 0 && cache._CreateLockSemaphore() == 0 && raise(SIGSTOP) == 0;
  });
  // WUNTRACED returns once the holder has stopped itself, which it does only after taking the
  // lock; a plain wait would block, as the holder never exits by itself.
  waitpid(holder, nullptr, WUNTRACED);
  ZwInstallCache cache(root.c_str());
  EXPECT_THAT(cache.GetStatus(), EndsWith("Cache is in use (e.g. being created or destroyed)."));
  EXPECT_EQ(cache.CreateCache(), 1);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(cache.DeleteCache(), 0);
}

TEST_F(InstallCache, CanBeFilledThroughAnArchive) {
  OpenCache cache(root.c_str());
  fs::create_directory(cache.GetCacheDir());
  EXPECT_EQ(cache._UnZipFiles(), 0);
  EXPECT_TRUE(IsComplete(cache.GetCacheDir()));
  EXPECT_EQ(cache._CreateProcess({"sh", "-c", "exit 7"}, true), 7);
  EXPECT_EQ(cache._CreateProcess({files.PathOf("missing")}, true), -1);
}

TEST_F(InstallCache, StartsTheManagerWithoutWaiting) {
  const std::string manager =
      files.Write("bin/zw_cachemgr", "#!/bin/sh\necho \"$@\" >\"$0.out\"\n");
  fs::permissions(manager, fs::perms::owner_all);
  ZwInstallCache(root.c_str()).CreateProcessToCreateCache(files.PathOf("bin").c_str());
  // Reaps the manager that the call left running, so its output file is complete before it is
  // read.
  wait(nullptr);
  EXPECT_EQ(test::ReadFile(manager + ".out"), "-create -silent\n");
}

}  // namespace
}  // namespace quarion
