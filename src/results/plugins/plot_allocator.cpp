#include "results/plugins/plot_allocator.hpp"

#include <cstdio>
#include <vector>

#include "runtime/host/startup.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion::results {
namespace {

std::string TempBaseName(std::uint32_t counter) {
  char base[32];
  std::snprintf(base, sizeof base, "wq%04x_%04x", CurrentProcessId(), counter);
  return base;
}

}  // namespace

const std::string& PlotCacheDirectory() {
  static const std::string directory = [] {
    const std::string& chosen = GetStartupSettings().result_cache_directory;
    // The system's folder rather than the root of the disk.
    return chosen.empty() ? SystemTemporaryDirectory() : chosen;
  }();
  return directory;
}

FEPlotAllocator& GetPlotAllocator() {
  static FEPlotAllocator allocator;
  return allocator;
}

FEPlotCacheManager::FEPlotCacheManager() : directory(PlotCacheDirectory()) {}

FEPlotCacheManager::~FEPlotCacheManager() {
  cached_.clear();  // each item takes its file with it
  pending_.clear();
}

FEPlotCacheManager::FileCachedItem::~FileCachedItem() {
  if (!path.empty()) DeleteFileByName(path);
}

bool FEPlotCacheManager::FileCachedItem::Restore() {
  void* buffer = owner->GetRestoreBuffer(block, size);
  if (buffer == nullptr) return false;
  const FileStream file = OpenFile(path, "rb");
  if (!file) return false;
  return std::fread(buffer, 1, size, file.get()) == size;
}

std::string FEPlotCacheManager::NewTempFileName() {
  // The file is created here, so that nothing another user put at the name in a shared folder (a
  // file, or a link to one) is ever written through.
  const std::string path = directory + "/" + TempBaseName(fileCounter_++) + ".tmp";
  if (CreateNewFile(path).stream) return path;
  // A name taken: the next number, made unique by the system, which creates it.
  CreatedFile created = CreateUniqueFile(directory + "/" + TempBaseName(fileCounter_++));
  return created.stream ? created.path : std::string();
}

bool FEPlotCacheManager::Register(PlotBlockOwner* owner, std::uint32_t block) {
  if (!enabled) return false;
  const std::uint64_t size = owner->GetResidentSize(block);
  if (size < minimumBlock) return true;
  pending_.emplace(KeyOf(owner, block), Pending{owner, block, size});
  pendingBytes_ += size;
  Flush();
  return true;
}

bool FEPlotCacheManager::Retrieve(PlotBlockOwner* owner, std::uint32_t block) {
  if (owner->GetResidentSize(block) != 0) return true;
  const Key key = KeyOf(owner, block);
  if (const auto waiting = pending_.find(key); waiting != pending_.end()) {
    pendingBytes_ -= waiting->second.size;
    pending_.erase(waiting);
    return true;
  }
  const auto item = cached_.find(key);
  if (item == cached_.end()) return false;
  if (item->second->Restore()) return true;
  cachedBytes_ -= item->second->size;
  cached_.erase(item);
  return false;
}

void FEPlotCacheManager::ReleaseOwner(PlotBlockOwner* owner) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second.owner == owner) {
      pendingBytes_ -= it->second.size;
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = cached_.begin(); it != cached_.end();) {
    if (it->second->owner == owner) {
      cachedBytes_ -= it->second->size;
      it = cached_.erase(it);
    } else {
      ++it;
    }
  }
}

void FEPlotCacheManager::Flush() {
  for (auto& [key, entry] : pending_) {
    const auto done = [&](bool written) {
      if (!written) entry.owner->OnWritten(entry.block, false);
      pendingBytes_ -= entry.size;
    };
    if (cached_.contains(key)) {
      done(false);
      continue;
    }
    // Without sign, so that a block larger than the budget leaves room for anything.
    const std::uint64_t room = budget - entry.size;
    while (cachedBytes_ > room && !cached_.empty()) {
      cachedBytes_ -= cached_.begin()->second->size;
      cached_.erase(cached_.begin());
    }
    if (cachedBytes_ >= room) {
      done(false);
      continue;
    }
    auto item = std::make_unique<FileCachedItem>(entry.owner, entry.block, entry.size,
                                                 NewTempFileName());
    bool written = false;
    if (!item->path.empty()) {
      if (FileStream file = OpenFile(item->path, "wb")) {
        const void* data = entry.owner->GetData(entry.block);
        if (entry.size != 0 && data != nullptr) {
          written = std::fwrite(data, 1, entry.size, file.get()) == entry.size;
          written = std::fclose(file.release()) == 0 && written;
          entry.owner->OnWritten(entry.block, written);
        }
      }
    }
    if (written) {
      cachedBytes_ += entry.size;
      cached_.emplace(key, std::move(item));
    }  // else the item goes, and its partial file with it
    pendingBytes_ -= entry.size;
  }
  pending_.clear();
}

}  // namespace quarion::results
