#pragma once

#include <string>

#include "runtime/platform/system_descriptor.hpp"

namespace quarion {

/// A lock between processes, on a file that is created when missing. It ends with the object, or
/// with the process however that ends. Two objects of one process exclude each other too.
class FileLock {
 public:
  enum class Mode { kExclusive, kShared };
  enum class Outcome { kLocked = 0, kBusy = 1, kError = -1 };

  /// Never waits. A lock that the object already holds is kept unless the new one is taken.
  Outcome TryLock(const std::string& path, Mode mode);

  bool IsHeld() const { return static_cast<bool>(file_); }
  void Release() { file_ = SystemDescriptor(); }

 private:
  SystemDescriptor file_;
};

}  // namespace quarion
