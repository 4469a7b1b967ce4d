#include "results/plugins/libraries/library_registry.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "results/core/registry.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/platform/shared_library.hpp"

namespace quarion::results {
namespace {

struct LoadedReaderLibrary {
  std::unique_ptr<SharedLibrary> module;
  unsigned uses = 0;
};

struct ReaderLibraryRegistry {
  std::map<std::string, LoadedReaderLibrary> libraries;
  std::map<std::string, std::vector<std::string>> dependencies;
};

ReaderLibraryRegistry& Registry() {
  static auto* registry = new ReaderLibraryRegistry;  // never destroyed: libraries stay loaded
  return *registry;
}

std::string Generic(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

bool LoadReaderDependencies(const std::string& path) {
  const std::string generic = Generic(path);
  const std::size_t slash = generic.find_last_of('/');
  const std::string folder_part = slash == std::string::npos ? "" : generic.substr(0, slash);
  std::string name = slash == std::string::npos ? generic : generic.substr(slash + 1);
  if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  const std::string folder = folder_part + "/" + name + "_depends";
  if (!IsDirectory(folder)) return false;
  ReaderLibraryRegistry& registry = Registry();
  std::vector<std::string>& loaded = registry.dependencies[path];
  std::set<std::string> pending;
  // Libraries of the folder may need each other: one that fails is tried again, at most one
  // pass more for every library that has failed so far.
  int budget = 1;
  do {
    --budget;
    for (const std::string& entry : ListDirectory(folder)) {
      const std::string candidate = folder + "/" + entry;
      const std::optional<FileStatus> status = GetFileStatus(candidate);
      if (!status || !status->is_regular || candidate == generic) continue;
      if (std::find(loaded.begin(), loaded.end(), candidate) != loaded.end()) continue;
      auto module = std::make_unique<SharedLibrary>(candidate);
      if (!module->IsLoaded()) {
        if (pending.insert(candidate).second) ++budget;
        continue;
      }
      pending.erase(candidate);
      loaded.push_back(candidate);
      auto& entry_record = registry.libraries[candidate];
      if (!entry_record.module) {
        entry_record.module = std::move(module);
        entry_record.uses = 1;
      }
    }
  } while (!pending.empty() && budget > 0);
  return true;
}

SharedLibrary* AcquireReaderLibrary(const std::string& path) {
  ReaderLibraryRegistry& registry = Registry();
  auto found = registry.libraries.find(path);
  if (found == registry.libraries.end()) {
    LoadReaderDependencies(path);
    auto module = std::make_unique<SharedLibrary>(path);
    if (!module->IsLoaded()) return nullptr;
    found = registry.libraries.emplace(path, LoadedReaderLibrary{std::move(module), 0}).first;
  }
  ++found->second.uses;
  return found->second.module.get();
}

void ReleaseReaderLibrary(std::string path) {
  if (OpenFileTeardownActive()) return;
  ReaderLibraryRegistry& registry = Registry();
  const auto found = registry.libraries.find(path);
  if (found == registry.libraries.end()) return;
  if (--found->second.uses > 0) return;
  registry.libraries.erase(found);
  for (const std::string& dependency : std::vector<std::string>(registry.dependencies[path])) {
    ReleaseReaderLibrary(dependency);
  }
}

unsigned ReaderLibraryUseCount(const std::string& path) {
  const auto found = Registry().libraries.find(path);
  return found == Registry().libraries.end() ? 0 : found->second.uses;
}

}  // namespace quarion::results
