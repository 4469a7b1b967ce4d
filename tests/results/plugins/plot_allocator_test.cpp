#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "results/plugins/plot_allocator.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::results {
namespace {

/// Blocks of given sizes; a block written with leave to drop is dropped from memory.
class Blocks : public PlotBlockOwner {
 public:
  void Add(std::uint32_t id, std::size_t size) { blocks[id] = std::vector<char>(size, 'a' + id); }

  std::uint64_t GetResidentSize(std::uint32_t id) override {
    const auto found = blocks.find(id);
    return found == blocks.end() ? 0 : found->second.size();
  }
  const void* GetData(std::uint32_t id) override { return blocks.at(id).data(); }
  void OnWritten(std::uint32_t id, bool may_drop) override {
    written.emplace_back(id, may_drop);
    if (may_drop) {
      sizes[id] = blocks[id].size();
      blocks.erase(id);
    }
  }
  void* GetRestoreBuffer(std::uint32_t id, std::uint64_t size) override {
    if (refuse) return nullptr;
    blocks[id].resize(size);
    return blocks[id].data();
  }

  std::map<std::uint32_t, std::vector<char>> blocks;
  std::map<std::uint32_t, std::size_t> sizes;
  std::vector<std::pair<std::uint32_t, bool>> written;
  bool refuse = false;
};

std::string FirstName(const FEPlotCacheManager& cache) {
  char base[32];
  std::snprintf(base, sizeof base, "/wq%04x_0000.tmp", CurrentProcessId());
  return cache.directory + base;
}

/// A cache whose files go to a private folder.
struct ScratchCache : FEPlotCacheManager {
  ScratchCache() { directory = scratch.path(); }
  test::ScratchDirectory scratch;
};

TEST(PlotCache, SmallBlocksStayAndLargeOnesGoToFiles) {
  ScratchCache cache;
  Blocks owner;
  owner.Add(1, 8191);
  owner.Add(2, 8192);
  EXPECT_TRUE(cache.Register(&owner, 1));
  EXPECT_TRUE(owner.written.empty());
  EXPECT_TRUE(cache.Register(&owner, 2));
  EXPECT_THAT(owner.written, ::testing::ElementsAre(std::make_pair(2u, true)));
  EXPECT_TRUE(PathExists(FirstName(cache)));
  EXPECT_EQ(cache.cachedBytes(), 8192u);

  // Brought back from its file, which stays for the next time.
  EXPECT_TRUE(cache.Retrieve(&owner, 2));
  EXPECT_EQ(owner.blocks.at(2), std::vector<char>(8192, 'a' + 2));
  EXPECT_TRUE(cache.Retrieve(&owner, 1));   // in memory
  EXPECT_FALSE(cache.Retrieve(&owner, 9));  // unknown
  // Registered again while its copy is cached: the owner keeps it and nothing is written.
  EXPECT_TRUE(cache.Register(&owner, 2));
  EXPECT_EQ(owner.written.back(), std::make_pair(2u, false));

  cache.ReleaseOwner(&owner);
  EXPECT_EQ(cache.cachedCount(), 0u);
  EXPECT_FALSE(PathExists(FirstName(cache)));
}

TEST(PlotCache, AFailedRestoreForgetsTheBlock) {
  ScratchCache cache;
  Blocks owner;
  owner.Add(3, 10000);
  ASSERT_TRUE(cache.Register(&owner, 3));
  owner.refuse = true;
  EXPECT_FALSE(cache.Retrieve(&owner, 3));
  EXPECT_EQ(cache.cachedCount(), 0u);
  owner.refuse = false;
  EXPECT_FALSE(cache.Retrieve(&owner, 3));
}

TEST(PlotCache, TheBudgetEvictsInKeyOrder) {
  ScratchCache cache;
  cache.budget = 30000;
  Blocks owner;
  for (std::uint32_t id : {1u, 2u, 3u}) owner.Add(id, 12000);
  for (std::uint32_t id : {1u, 2u, 3u}) ASSERT_TRUE(cache.Register(&owner, id));
  // The third did not fit beside the first two: the first went.
  EXPECT_EQ(cache.cachedCount(), 2u);
  EXPECT_EQ(cache.cachedBytes(), 24000u);
  EXPECT_FALSE(cache.Retrieve(&owner, 1));
  EXPECT_TRUE(cache.Retrieve(&owner, 3));

  // A block as large as the whole budget is never written.
  Blocks whole;
  whole.Add(7, 30000);
  EXPECT_TRUE(cache.Register(&whole, 7));
  EXPECT_THAT(whole.written, ::testing::ElementsAre(std::make_pair(7u, false)));
  EXPECT_EQ(cache.cachedCount(), 0u);
}

TEST(PlotCache, DisabledAndTakenNames) {
  FEPlotAllocator allocator;
  allocator.cache.enabled = false;
  Blocks owner;
  owner.Add(1, 9000);
  EXPECT_FALSE(allocator.IsCaching());
  EXPECT_FALSE(allocator.Register(&owner, 1));
  EXPECT_TRUE(owner.written.empty());

  // A name that exists already is never overwritten.
  ScratchCache cache;
  const std::string taken = FirstName(cache);
  ASSERT_TRUE(OpenFile(taken, "wb"));
  const std::string next = cache.NewTempFileName();
  EXPECT_NE(next, taken);
  EXPECT_EQ(next.rfind(cache.directory + "/wq", 0), 0u) << next;
  EXPECT_EQ(ReadWholeFile(taken), "");

  // Nor is a link that someone put at the next name in the shared folder written through.
  ScratchCache linked;
  const std::string trap = linked.directory + "/elsewhere";
  const std::string next_name = FirstName(linked);
  std::filesystem::create_symlink(trap, next_name);
  const std::string chosen = linked.NewTempFileName();
  EXPECT_NE(chosen, next_name);
  ASSERT_FALSE(chosen.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(chosen)));
  EXPECT_FALSE(std::filesystem::exists(trap));
}

}  // namespace
}  // namespace quarion::results
