#pragma once

#include <optional>
#include <string>

#include "runtime/platform/shared_library.hpp"

namespace quarion {

/// A library in the installation's binary directory. Every look-up tries to load it until one
/// succeeds; then it stays for good.
class InstalledLibrary {
 public:
  /// `name` is without the suffix.
  explicit InstalledLibrary(std::string name) : name_(std::move(name)) {}

  bool Load();

  /// Null without an installation, the library or the function.
  template <typename Function>
  Function* Find(const std::string& function) {
    return Load() ? library_->Find<Function>(function) : nullptr;
  }

 private:
  std::string name_;
  std::optional<SharedLibrary> library_;
};

/// The library that reads the tables of distribution vectors.
InstalledLibrary& DistributionLibrary();

template <typename Function>
Function* GetDistroSymbol(const std::string& name) {
  return DistributionLibrary().Find<Function>(name);
}

}  // namespace quarion
