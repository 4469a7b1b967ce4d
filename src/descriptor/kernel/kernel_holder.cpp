#include "descriptor/kernel/kernel_holder.hpp"

#include <exception>
#include <utility>

#include "descriptor/model/input_versions.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/format.hpp"

namespace quarion {
namespace {

/// 0 while no override is in force.
int profile_override = 0;

bool IsProfileIndex(int index) { return index > 0 && index < CFGKernelHolder::kSlotCount; }

/// Makes a profile of the installation's sub-directory known, with all its siblings as its chain.
void RegisterInstalledProfile(std::string_view profile_name, const KernelOptions& options) {
  const std::string& sub_directory = options.sub_directory;
  const std::string parent =
      options.installation_root + kInstalledConfigDirectory + "/" + sub_directory;
  if (!IsDirectory(parent) || !IsDirectory(parent + std::string(profile_name))) return;

  std::string chain;
  for (const std::string& name : ListDirectory(parent)) {
    if (!IsDirectory(parent + "/" + name)) continue;
    AppendPrintf(chain, "%s%s/%s", chain.empty() ? "" : ":", sub_directory, name);
  }
  const int solver_code = BuildProfileVersionChains().rbegin()->first + 1;
  BuildProfileVersionChains({{solver_code, chain}});
  kdRegisterVersionName(profile_name);
}

}  // namespace

CFGKernelHolder& GetCFGKernelHolder() {
  static CFGKernelHolder holder;
  return holder;
}

const CFGKernel* LoadKernelForProfile(std::string_view profile_name, std::string& error_text,
                                      const KernelOptions& options, bool reload) {
  if (profile_name.empty()) {
    error_text = "No profile is named";
    return nullptr;
  }
  CFGKernelHolder& holder = GetCFGKernelHolder();
  if (!options.sub_directory.empty() && !IsProfileIndex(kdVersionCode(profile_name))) {
    RegisterInstalledProfile(profile_name, options);
  }
  const int index = kdVersionCode(profile_name);
  if (!IsProfileIndex(index)) {
    holder.setCurrentIndex(0);
    error_text = Printf("Unknown profile \"%s\"", profile_name);
    return nullptr;
  }

  if (reload) holder.set(index, nullptr);
  try {
    if (!holder.get(index)) holder.set(index, std::make_unique<CFGKernel>(profile_name, options));
  } catch (const std::exception& error) {
    holder.setCurrentIndex(index);
    error_text = error.what();
    return nullptr;
  }
  if (profile_override == 0) holder.setCurrentIndex(index);
  return holder.get(index);
}

ScopedProfileOverride::ScopedProfileOverride(int profile_index)
    : previous_(std::exchange(profile_override, profile_index)) {}

ScopedProfileOverride::~ScopedProfileOverride() { profile_override = previous_; }

int GetCurrentProfileIndex() {
  return profile_override != 0 ? profile_override : GetCFGKernelHolder().currentIndex();
}

const CFGKernel* GetCurrentKernel() { return GetCFGKernelHolder().get(GetCurrentProfileIndex()); }

}  // namespace quarion
