/*
 * Loads a library with dlopen, looks up its symbols with dlsym and closes it with its handle; a
 * failed load leaves a null handle and a text.
 */
#include "runtime/platform/shared_library.hpp"

#include <dlfcn.h>

#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion {

SharedLibrary::SharedLibrary(const std::string& path, Scope scope) {
  if (path.empty()) {
    error_ = "no library named";  // The system would open the program itself.
    return;
  }
  const int flags = scope == Scope::kGlobal ? RTLD_GLOBAL | RTLD_NODELETE : RTLD_LOCAL;
  // RTLD_NOW binds undefined functions here, so a missing one fails the load and not a later call.
  handle_.reset(dlopen(path.c_str(), RTLD_NOW | flags));
  if (!handle_) error_ = dlerror();
}

void* SharedLibrary::FindSymbol(const std::string& name) const {
  return handle_ ? dlsym(handle_.get(), name.c_str()) : nullptr;
}

void SharedLibrary::Unload::operator()(void* handle) const { dlclose(handle); }

std::string OwnModulePath() {
  Dl_info module{};
  // The address of this function tells dladdr which loaded file holds it.
  dladdr(reinterpret_cast<void*>(&OwnModulePath), &module);
  const bool found = module.dli_fname != nullptr && PathExists(module.dli_fname);
  return found ? CanonicalPath(module.dli_fname) : ExecutablePath();
}

}  // namespace quarion
