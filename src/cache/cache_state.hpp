#pragma once

#include <string>

#include "quarion/install_cache.hpp"
#include "runtime/platform/file_lock.hpp"
#include "runtime/platform/file_system.hpp"

struct ZwInstallCache::State {
  std::string ReadyMarker() const { return directory + "/cacheReady"; }
  std::string CacheArchive() const { return directory + "/zwCache.zip"; }

  std::string root;
  std::string home;       ///< Empty when `VEXLOR_CACHE_HOME` is not set.
  std::string directory;  ///< Always the real one: a failure only hides it from the host.
  bool failed = false;
  quarion::FileStream log;
  quarion::FileLock lock;
};
