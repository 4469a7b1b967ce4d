#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quarion/export.h"

/// A local copy of an installation's images, Tcl and script folders, shared by the processes of one
/// machine. It lies under `VEXLOR_CACHE_HOME`, in a directory of its own for each build and update.
/// Every step is appended to the file named by `VEXLOR_CACHE_LOG`.
///
/// No operation waits for another process: it gives up when the cache is locked. A process that has
/// created or used the cache keeps it from being deleted until that process ends.
class QUARION_EXPORT ZwInstallCache {
 public:
  explicit ZwInstallCache(const char* installation_root);
  ~ZwInstallCache();

  /// Fills the cache unless it is ready, and starts using it. Returns 0 on success.
  int CreateCache(double* elapsed_seconds = nullptr);

  /// Starts using a cache that is ready. Returns 0 on success.
  int UseCache();

  /// Returns 0 when the cache is gone, 1 while it is locked or in use, -1 on an error.
  int DeleteCache();

  /// Starts `zw_cachemgr` from `folder` to fill the cache, and does not wait for it.
  void CreateProcessToCreateCache(const char* folder);

  /// Empty after a failed `CreateCache` or `UseCache`.
  std::string GetCacheDir();
  std::string GetInfo();
  std::string GetStatus();
  static std::string GetEnvName();

 protected:
  void _InitVars(const char* installation_root);
  void _Log(const std::string& text);
  double _GetTime();
  std::string _GetUpdateTime();
  bool _ReadyFileFound();

  /// The two "semaphores" are locks on files beside the cache directory, which unlike named
  /// semaphores end with a process that crashes.
  std::string _GetSemaphoreName(bool lock);

  /// Returns 0 when locked, 1 when busy, -1 on an error.
  int _CreateLockSemaphore();
  void _ReleaseLockSemaphore();
  void _CreateShareSemaphore();
  bool _CacheInUse();

  /// Returns the exit code, 0 when not waiting, or -1 when the program does not start.
  int _CreateProcess(const std::vector<std::string>& words, bool wait);

  // The ways of filling the cache. Each returns 0 on success.
  int _CopyWithXcopy();
  int _UnZipFiles();
  int _CopyWithTar();

  int _CopyFile(const std::string& source, const std::string& target);
  int _CreateZip();

 private:
  struct State;

  int FillUnderLock();
  bool JoinReadyCache();
  int RunProgram(const std::vector<std::string>& words, bool wait, const std::string& directory);

  std::unique_ptr<State> state_;
};
