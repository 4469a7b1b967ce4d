#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "quarion/results/history_objects.hpp"

namespace quarion::results {

/// Moves large value blocks of the plug-ins into temporary files within a byte budget and brings
/// them back on demand. Blocks are keyed by (owner, block id); every Register writes at once.
class FEPlotCacheManager {
 public:
  FEPlotCacheManager();
  FEPlotCacheManager(const FEPlotCacheManager&) = delete;
  FEPlotCacheManager& operator=(const FEPlotCacheManager&) = delete;
  ~FEPlotCacheManager();

  class CachedItem {
   public:
    CachedItem(PlotBlockOwner* owner, std::uint32_t block, std::uint64_t size)
        : owner(owner), block(block), size(size) {}
    virtual ~CachedItem() = default;
    virtual bool Restore() { return false; }
    PlotBlockOwner* owner;
    std::uint32_t block;
    std::uint64_t size;
  };

  class FileCachedItem : public CachedItem {
   public:
    FileCachedItem(PlotBlockOwner* owner, std::uint32_t block, std::uint64_t size,
                   std::string path)
        : CachedItem(owner, block, size), path(std::move(path)) {}
    ~FileCachedItem() override;
    bool Restore() override;
    std::string path;
  };

  bool Register(PlotBlockOwner* owner, std::uint32_t block);
  bool Retrieve(PlotBlockOwner* owner, std::uint32_t block);
  void ReleaseOwner(PlotBlockOwner* owner);
  void Flush();
  /// A new empty file in the temporary folder, "wq<pid>_<n>.tmp" or, when that name is taken, one
  /// made unique by the system; created here for the user alone. Empty when none can be made.
  std::string NewTempFileName();

  /// Where the files go; PlotCacheDirectory() at construction.
  std::string directory;
  std::uint64_t budget = 0x20000000;
  std::uint64_t minimumBlock = 8192;
  bool enabled = true;
  std::uint64_t cachedBytes() const { return cachedBytes_; }
  std::size_t cachedCount() const { return cached_.size(); }

 private:
  using Key = std::tuple<const PlotBlockOwner*, std::int32_t>;
  static Key KeyOf(const PlotBlockOwner* owner, std::uint32_t block) {
    return {owner, static_cast<std::int32_t>(block)};
  }
  struct Pending {
    PlotBlockOwner* owner;
    std::uint32_t block;
    std::uint64_t size;
  };
  std::multimap<Key, Pending> pending_;
  std::uint64_t pendingBytes_ = 0;
  std::map<Key, std::unique_ptr<CachedItem>> cached_;
  /// The sum of the cached sizes, kept as items come and go.
  std::uint64_t cachedBytes_ = 0;
  std::uint32_t fileCounter_ = 0;
};

/// The allocator handed to every plug-in; one for the process.
class FEPlotAllocator : public rxAllocator {
 public:
  void* Allocate(std::size_t bytes) override { return ::operator new(bytes); }
  void Free(void* memory) override { ::operator delete(memory); }
  bool IsCaching() override { return cache.enabled && cache.budget != 0; }
  bool Register(PlotBlockOwner* owner, std::uint32_t block) override {
    return cache.Register(owner, block);
  }
  bool Retrieve(PlotBlockOwner* owner, std::uint32_t block) override {
    return cache.Retrieve(owner, block);
  }
  bool ReleaseOwner(PlotBlockOwner* owner) override {
    cache.ReleaseOwner(owner);
    return true;
  }
  bool Flush() override {
    cache.Flush();
    return true;
  }

  FEPlotCacheManager cache;
};

FEPlotAllocator& GetPlotAllocator();
/// The first of TMP, TEMP, TMPDIR, TEMPDIR that is set and not empty, else the system's
/// temporary folder; read once.
const std::string& PlotCacheDirectory();

}  // namespace quarion::results
