#include "expr/bridges/installed_library.hpp"

#include "expr/functions/host_hooks.hpp"

namespace quarion {

bool InstalledLibrary::Load() {
  if (library_ && library_->IsLoaded()) return true;
  const InstallationInfo* info = GetInstallationInfo();
  if (info == nullptr || info->root.empty()) return false;
  // Global, because an interpreter's extension modules expect to find its symbols.
  library_.emplace(InstallationBinDirectory() + "/" + name_ + std::string(kSharedLibrarySuffix),
                   SharedLibrary::Scope::kGlobal);
  return library_->IsLoaded();
}

InstalledLibrary& DistributionLibrary() {
  static InstalledLibrary library("zwimportdistro");
  return library;
}

}  // namespace quarion
