#pragma once

#include <string>

namespace quarion {
class SharedLibrary;
}

namespace quarion::results {

/// The reader libraries of the process, loaded once per path and counted per use; the libraries
/// of a reader library's dependency folder ("<folder>/<name>_depends") are loaded before it and
/// released after it. Unlocked: one identification or read at a time.

/// The library, loaded on first use; null when it cannot be loaded.
SharedLibrary* AcquireReaderLibrary(const std::string& path);
/// Gives one use back; the last unloads the library, then its dependencies. Nothing while the
/// open files are torn down at process end.
void ReleaseReaderLibrary(std::string path);
/// Whether a dependency folder was found and its libraries tried.
bool LoadReaderDependencies(const std::string& path);
/// The uses of a loaded library; 0 when it is not loaded.
unsigned ReaderLibraryUseCount(const std::string& path);

}  // namespace quarion::results
