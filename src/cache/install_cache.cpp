/*
 * Manages a cache directory that processes share, named after the build and the installation's
 * update time. Two locks guard it: an exclusive one, held briefly while the cache is inspected,
 * filled or deleted, and a shared one, which a process keeps to show that it uses the cache. A
 * marker file, written last and deleted first, tells a complete cache from a partial one.
 * CreateCache fills the directory if needed and joins it, UseCache only joins one that is ready,
 * and DeleteCache removes it when nobody holds the shared lock.
 */
#include "quarion/install_cache.hpp"

#include <chrono>
#include <map>

#include "cache/cache_state.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/path_text.hpp"
#include "runtime/text/strings.hpp"

using namespace quarion;

namespace {

// Turns colons into dots and blanks into underscores to make a plain directory name: the time
// 10:20:30 becomes 10.20.30. The date and time are those at which this source file was compiled,
// so compiling it again leads to another cache directory.
std::string BuildStamp() {
  return Replaced(Replaced("ZWVERSION_" QUARION_VERSION "_" __DATE__ "_" __TIME__, ":", "."), " ",
                  "_");
}

/// The caches that this process uses. It goes on using them after the objects are gone.
std::map<std::string, FileLock>& SharedLocks() {
  // Static, so that the shared locks last beyond the cache objects; keyed by lock name, so objects
  // on the same directory use one entry.
  static std::map<std::string, FileLock> locks;
  return locks;
}

}  // namespace

ZwInstallCache::ZwInstallCache(const char* installation_root) : state_(std::make_unique<State>()) {
  // Opened before the first _Log call, which writes nothing without a stream.
  state_->log = OpenFile(GetEnvironment("VEXLOR_CACHE_LOG"), "a");
  _Log("\nBegin ZwInstallCache.");
  _InitVars(installation_root);
}

ZwInstallCache::~ZwInstallCache() = default;

void ZwInstallCache::_InitVars(const char* installation_root) {
  // Must be set before the directory's name is made, since _GetUpdateTime looks for "updates"
  // under the root.
  state_->root = installation_root != nullptr ? installation_root : "";
  const std::optional<std::string> home = FindEnvironment(GetEnvName());
  _Log("_InitVars: " + GetEnvName() + (home ? " set to: " + *home : " not set."));
  state_->home = path_to_forward_slashes(home.value_or(""));
  // A home of "/c/" gives "/c/ZWVERSION_..._" followed by the update time, or by nothing when the
  // installation has no "updates".
  state_->directory =
      Printf("%s/%s_%s", TrimRight(state_->home, "/"), BuildStamp(), _GetUpdateTime());
  _Log("_InitVars: _cache_dir = " + state_->directory);
}

void ZwInstallCache::_Log(const std::string& text) {
  if (!state_->log) return;
  std::fputs((text + '\n').c_str(), state_->log.get());
  // Flushed line by line, so the log is up to date even if the process ends abruptly.
  std::fflush(state_->log.get());
}

double ZwInstallCache::_GetTime() {
  using namespace std::chrono;
  // Seconds cut to whole milliseconds: 12.3456 becomes 12.345.
  return duration<double>(floor<milliseconds>(system_clock::now().time_since_epoch())).count();
}

std::string ZwInstallCache::_GetUpdateTime() {
  const std::optional<FileStatus> updates = GetFileStatus(state_->root + "/updates");
  return updates ? std::to_string(static_cast<std::int32_t>(updates->modified_seconds)) : "";
}

bool ZwInstallCache::_ReadyFileFound() { return PathExists(state_->ReadyMarker()); }

std::string ZwInstallCache::GetEnvName() { return "VEXLOR_CACHE_HOME"; }

// Empty after a CreateCache or UseCache that failed, until a later one succeeds.
std::string ZwInstallCache::GetCacheDir() { return state_->failed ? "" : state_->directory; }

std::string ZwInstallCache::GetInfo() {
  return "Vexlor Home: " + state_->root + "\nCache Dir: " + GetCacheDir() + "\n";
}

std::string ZwInstallCache::GetStatus() {
  if (state_->home.empty() || !IsDirectory(state_->directory)) {
    return GetInfo() + "Cache directory does not exist.";
  }
  // Takes the lock itself to find out whether another holds it, so the marker is read while nobody
  // is filling or deleting the cache.
  const int locked = _CreateLockSemaphore();
  if (locked > 0) return GetInfo() + "Cache is in use (e.g. being created or destroyed).";
  if (locked < 0) return GetInfo() + "Error checking cache - you may need to reboot your computer.";
  const bool ready = _ReadyFileFound();
  _ReleaseLockSemaphore();
  return GetInfo() + (ready ? "Cache is ready for use." : "Cache is not set up.");
}

std::string ZwInstallCache::_GetSemaphoreName(bool lock) {
  // Both names lie beside the cache directory, not in it, so the lock can be taken before the
  // directory exists and held while its tree is deleted.
  return state_->directory + (lock ? "_lock" : "_read");
}

// Doesn't wait. Callers read 0 as locked, a positive result as busy and a negative one as an
// error; without a home it is an error.
int ZwInstallCache::_CreateLockSemaphore() {
  using enum FileLock::Outcome;
  const auto outcome = state_->home.empty() ? kError
                                            : state_->lock.TryLock(_GetSemaphoreName(true),
                                                                   FileLock::Mode::kExclusive);
  if (outcome == kLocked) _Log("_CreateLockSemaphore: Semaphore successfully locked.");
  if (outcome == kBusy) _Log("_CreateLockSemaphore: Semaphore in use by another process.");
  if (outcome == kError) _Log("_CreateLockSemaphore failed: ::CreateSemaphore retuned NULL.");
  return static_cast<int>(outcome);
}

void ZwInstallCache::_ReleaseLockSemaphore() {
  if (!state_->lock.IsHeld()) return;
  _Log("_ReleaseLockSemaphore: Release and close semaphore.");
  state_->lock.Release();
}

// A failure is only logged, and the callers go on to use the cache.
void ZwInstallCache::_CreateShareSemaphore() {
  const std::string name = _GetSemaphoreName(false);
  _Log(SharedLocks()[name].TryLock(name, FileLock::Mode::kShared) == FileLock::Outcome::kLocked
           ? "_CreateShareSemaphore: Semaphore created."
           : "_CreateShareSemaphore: Warning: CreateSemaphore() retuned NULL.");
}

bool ZwInstallCache::_CacheInUse() {
  // Tries for the exclusive form of the lock that users share; the temporary object gives it up at
  // once. An error counts as in use too, which keeps DeleteCache from removing the directory.
  const bool in_use = FileLock().TryLock(_GetSemaphoreName(false), FileLock::Mode::kExclusive) !=
                      FileLock::Outcome::kLocked;
  _Log(in_use ? "_CacheInUse: Existing 'read' semaphore found. Other processes are using the cache."
              : "_CacheInUse: No 'read' semaphore found. No one is using the cache");
  return in_use;
}

int ZwInstallCache::CreateCache(double* elapsed_seconds) {
  const double start = _GetTime();
  _Log("Begin CreateCache");
  int result = 1;
  if (!IsDirectory(state_->home) || state_->root.empty()) {
    _Log("CreateCache: Error: Cache home does not exist or vexlor_home not set.");
  } else if (_CreateLockSemaphore() != 0) {
    _Log("CreateCache: Cache already locked - do not use cache.");
  } else {
    result = FillUnderLock();
    _ReleaseLockSemaphore();
  }
  // Set on each path, so GetCacheDir hides the directory after a failure and shows it again after
  // a success.
  state_->failed = result != 0;
  _Log(Printf("CreateCache: Elapse time = %g seconds", _GetTime() - start));
  if (elapsed_seconds != nullptr) *elapsed_seconds = _GetTime() - start;
  return result;
}

int ZwInstallCache::FillUnderLock() {
  const bool found = _ReadyFileFound();
  if (!found) {
    MakeDirectory(state_->directory);
    // The marker is created only once every folder is copied. A failed fill leaves its directory
    // without one, and the next CreateCache copies again.
    const bool filled = _CopyWithXcopy() == 0 && OpenFile(state_->ReadyMarker(), "w");
    DeleteFileByName(state_->CacheArchive());
    if (!filled) {
      _Log("CreateCache: Cache not used do to errors.");
      return 1;
    }
  }
  // Taken while the exclusive lock is still held: DeleteCache needs that lock before it looks for
  // users, so it can't slip in between.
  _CreateShareSemaphore();
  _Log((found ? "CreateCache: Using cache found at " : "CreateCache: Cache ready to use at ") +
       state_->ReadyMarker());
  return 0;
}

int ZwInstallCache::UseCache() {
  state_->failed = !JoinReadyCache();
  _Log(state_->failed ? "UseCache: Cache cannot be used at this time."
                      : "UseCache: Cache is populated and ready.");
  // The bool becomes 0 for a usable cache and 1 for none.
  return state_->failed;
}

bool ZwInstallCache::JoinReadyCache() {
  if (state_->home.empty()) {
    _Log("UseCache: Environment variable " + GetEnvName() + " not set.");
    return false;
  }
  if (!IsDirectory(state_->directory)) {
    _Log("UseCache: Cache directory does not exist.");
    return false;
  }
  _Log("UseCache: Attempt to create 'lock' and 'shared' semaphore");
  // A busy lock is a refusal as well, since the cache may be half filled at that moment.
  if (_CreateLockSemaphore() != 0) return false;
  const bool ready = _ReadyFileFound();
  if (ready) _CreateShareSemaphore();
  _ReleaseLockSemaphore();
  return ready;
}

// Gives 0 when the cache is deleted or its home doesn't exist, 1 when it is in use, -1 when the
// removal fails, and the lock's own result when the lock can't be had.
int ZwInstallCache::DeleteCache() {
  if (!state_->home.empty() && !PathExists(state_->home)) return 0;
  if (const int locked = _CreateLockSemaphore(); locked != 0) return locked;
  int result = 1;
  if (!_CacheInUse()) {
    // The marker goes first, so that a removal cut short never leaves a cache that looks ready.
    DeleteFileByName(state_->ReadyMarker());
    result = DeleteDirectoryTree(state_->directory) ? 0 : -1;
  }
  _ReleaseLockSemaphore();
  return result;
}

void ZwInstallCache::CreateProcessToCreateCache(const char* folder) {
  if (state_->home.empty()) {
    return _Log("CreateProcessToCreateCache: Environment variable " + GetEnvName() + " not set.");
  }
  if (folder == nullptr) return _Log("CreateProcessToCreateCache: input directory is NULL.");
  _Log("CreateProcessToCreateCache: Need to create process to create the cache.");
  // Launched without waiting, so the cache may not be ready on return; a failed start shows only
  // in the log.
  _CreateProcess({std::string(folder) + "/zw_cachemgr", "-create", "-silent"}, false);
}
