#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quarion {

inline constexpr std::string_view kSharedLibrarySuffix = ".so";

/// This library's own file, which names the reader in the note that begins each read.
inline constexpr std::string_view kReaderLibraryFile = "libquarion_reader.so";

/// The folder name under which an installation keeps this platform's binaries.
inline constexpr std::string_view kPlatformFolder = "linux64";

/// A library loaded at run time. Its symbols are valid while the object lives.
class SharedLibrary {
 public:
  enum class Scope {
    kLocal,
    kGlobal,  ///< Libraries loaded later may use its symbols, so it is never unloaded.
  };

  explicit SharedLibrary(const std::string& path, Scope scope = Scope::kLocal);

  bool IsLoaded() const { return handle_ != nullptr; }

  /// The system's reason when it is not loaded.
  const std::string& error() const { return error_; }

  /// Null when the library has no such function.
  template <typename Function>
  Function* Find(const std::string& name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

  void* FindSymbol(const std::string& name) const;

 private:
  struct Unload {
    void operator()(void* handle) const;
  };

  std::unique_ptr<void, Unload> handle_;
  std::string error_;
};

/// The file from which this code was loaded: the reader library, or a program that links it in.
std::string OwnModulePath();

}  // namespace quarion
