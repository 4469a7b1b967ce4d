#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "descriptor/kernel/cfg_kernel.hpp"

namespace quarion {

/// The loaded kernels of the process, one a profile, and which of them is current.
class CFGKernelHolder {
 public:
  static constexpr int kSlotCount = 2000;

  /// The kernel of a profile index; null when none is loaded or the index is out of range.
  const CFGKernel* get(int index) const {
    return index >= 0 && index < kSlotCount ? slots_[index].get() : nullptr;
  }

  /// Replaces the kernel of a valid profile index, destroying the one that was there.
  void set(int index, std::unique_ptr<CFGKernel> kernel) { slots_.at(index) = std::move(kernel); }

  /// The profile of the last load, whether it succeeded or not; 0 after an unknown profile.
  int currentIndex() const { return current_index_; }
  void setCurrentIndex(int index) { current_index_ = index; }

 private:
  int current_index_ = 0;
  std::array<std::unique_ptr<CFGKernel>, kSlotCount> slots_;
};

CFGKernelHolder& GetCFGKernelHolder();

/// Makes a profile current, loading its kernel unless it is loaded already. `reload` loads it
/// anew, which invalidates all that came from the old one. A failure gives null and `error_text`.
const CFGKernel* LoadKernelForProfile(std::string_view profile_name, std::string& error_text,
                                      const KernelOptions& options = {}, bool reload = false);

/// Makes another profile current until the end of the scope. Scopes nest.
class ScopedProfileOverride {
 public:
  explicit ScopedProfileOverride(int profile_index);
  explicit ScopedProfileOverride(const CFGKernel& kernel)
      : ScopedProfileOverride(kernel.getProfileIndex()) {}
  ~ScopedProfileOverride();
  ScopedProfileOverride(const ScopedProfileOverride&) = delete;
  ScopedProfileOverride& operator=(const ScopedProfileOverride&) = delete;

 private:
  int previous_;
};

/// The innermost override, else the holder's current profile.
int GetCurrentProfileIndex();

/// The kernel of the current profile; null when none is loaded.
const CFGKernel* GetCurrentKernel();

}  // namespace quarion
