#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quarion/results/plugin_reader.hpp"
#include "runtime/platform/shared_library.hpp"

namespace quarion::results {

/// One registered plug-in result reader library: its path, the name and kind its export gave,
/// and the function table it filled.
struct SharedReaderLibrary {
  std::string path;
  std::string name;
  std::string kind;  ///< "result", "model", "model_result" or empty
  std::string fileFilter;  ///< ';'-separated wildcard patterns of the file names it claims
  PluginReaderFunctionTable table;
  std::unique_ptr<SharedLibrary> library;

  bool IsModelOnly() const { return kind == "model"; }
  bool CanOpen() const { return table.validate != nullptr && table.open != nullptr; }
  void Activate(int flag) const {
    if (table.activate != nullptr) table.activate(flag);
  }
  bool Validate(const std::string& file_name) const {
    return table.validate != nullptr && table.validate(file_name.c_str());
  }
};

/// Loads the library and registers its reader; false, with a warning, when it cannot be loaded
/// or lacks the export. A second registration of a path already registered does nothing.
bool RegisterSharedReader(const std::string& path, const std::string& file_filter = {});
/// In registration order.
const std::vector<std::unique_ptr<SharedReaderLibrary>>& GetSharedReaders();
/// Ignoring case, after the two legacy reader names were replaced; null when none.
SharedReaderLibrary* FindSharedReader(const std::string& name);
/// Moves the reader to the front of the registration order, so the next file is offered to it
/// first; the others keep their order.
void PreferSharedReader(const SharedReaderLibrary& reader);
/// Names of the readers that may read the file. Without a file name: every name, in order.
/// Otherwise the readers whose filter matches the base name (lower-cased) are probed first, then,
/// unless `filter_only`, the others; the first that accepts the file is the one name given and
/// moves to the front, ahead of the matching readers and then the rest.
std::vector<std::string> SelectSharedReadersForFile(const std::string* file_name, bool filter_only);
/// Readers that claimed a file in this process when they were searched, oldest first; asked
/// first for the next file. Not remembered while the environment forces the default order.
void RememberUsedSharedReader(const SharedReaderLibrary& reader);
const std::vector<const SharedReaderLibrary*>& UsedSharedReaders();
/// Plug-in files are released only while this is not 0, so no call goes into an unloaded library.
std::size_t CountSharedReaders();
/// Unloads every library and forgets which were used. Files still open through them are no longer released.
void UnregisterSharedReaders();
/// The reader's open entry: null when it has none or it gives none.
PluginResultFile* OpenSharedReaderFile(const SharedReaderLibrary& reader,
                                       const std::string& file_name, rxAllocator* allocator);

}  // namespace quarion::results
