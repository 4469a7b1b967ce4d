#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quarion/results/plugin_reader.hpp"
#include "runtime/platform/shared_library.hpp"

namespace quarion::results {

/// What a host hands the reader libraries: the entry through which they report.
class zwReaderHost {
 public:
  virtual ReaderHostCallback GetCallback() = 0;

 protected:
  ~zwReaderHost() = default;
};

/// The one host of the process: errors reach the message call-back at level 0, kind 1 at level 4,
/// and nothing is shown without a call-back.
class zwDefaultReaderHost final : public zwReaderHost {
 public:
  static zwDefaultReaderHost& Instance();
  ReaderHostCallback GetCallback() override;
};

/// One reader of a library's information list.
struct SharedReaderInfo {
  std::uint32_t id = 0;
  std::string name;
  std::string secondText;
  std::vector<std::string> texts;  ///< empty texts for null answers
};

/// How a library was registered to be used.
enum class SharedReaderUse : std::uint32_t {
  kUnknown = 0,
  kModel = 1,
  kResult = 2,
  kModelResult = 3
};

/// One registered plug-in result reader library, loaded on demand.
struct SharedReaderLibrary {
  std::unique_ptr<SharedLibrary> module;  ///< null while not loaded
  std::string libraryPath;
  /// As registered; a library registered without a name takes its first reader's name, or its
  /// path, so that no two libraries go by the empty name.
  std::string name;
  std::string fileFilter;  ///< ';'-separated wildcard patterns of the file names it claims
  SharedReaderFunctionTable table{};
  zwReaderHost* host = nullptr;
  std::vector<SharedReaderInfo> info;
  bool infoLoaded = false;
  SharedReaderUse use = SharedReaderUse::kUnknown;

  bool IsModelOnly() const { return use == SharedReaderUse::kModel; }
  /// The table is filled: the probe is there.
  bool IsLoaded() const { return table.probe != nullptr; }
};

/// Registers a library (an empty path registers nothing and answers false). A second
/// registration of a path already registered does nothing. The use is "model", "result" or
/// "model_result" in any case; anything else is unknown. Without a name the library is loaded to
/// read its reader information.
bool RegisterSharedReader(const std::string& path, const std::string& name = {},
                          const std::string& file_filter = {}, const std::string& use = {});
/// In registration order, as `SelectSharedReadersForFile` has reordered it.
const std::vector<std::unique_ptr<SharedReaderLibrary>>& GetSharedReaders();
/// Ignoring case, after the two legacy reader names were replaced; null when none.
SharedReaderLibrary* FindSharedReader(const std::string& name);
/// Moves the reader to the front of the registration order, so the next file is offered to it
/// first; the others keep their order.
void PreferSharedReader(const SharedReaderLibrary& reader);
/// Names of the readers that may read the file. Without a file name: every name, in order.
/// Otherwise the readers whose filter matches the base name (lower-cased) are probed first, then,
/// unless `filter_only`, the others; the first that accepts the file is the one name given and
/// moves to the front, ahead of the matching readers and then the rest. A library this loads to
/// probe is unloaded again.
std::vector<std::string> SelectSharedReadersForFile(const std::string* file_name, bool filter_only);
/// Readers that claimed a file in this process when they were searched, oldest first; asked
/// first for the next file. Not remembered while the environment forces the default order.
void RememberUsedSharedReader(SharedReaderLibrary& reader);
const std::vector<SharedReaderLibrary*>& UsedSharedReaders();
/// Plug-in files are released only while this is not 0, so no call goes into an unloaded library.
std::size_t CountSharedReaders();
/// Unloads every library and forgets which were used. Files still open through them are no longer released.
void UnregisterSharedReaders();

/// Loads the library and lets it fill its table; hands it the host's entry and activates it when
/// it did. Its reader information is read once either way. False when it cannot be loaded or
/// filled; whatever a library that answers false put into its table is cleared.
bool LoadSharedReader(SharedReaderLibrary& reader);
/// Unloads the library and clears its table.
void UnloadSharedReader(SharedReaderLibrary& reader);
/// Loads the library when needed (unloading it again when that fails) and asks its probe.
bool SharedReaderCanRead(SharedReaderLibrary& reader, const std::string& file_name);
/// Both the probe and the open entry are there.
bool SharedReaderCanOpen(const SharedReaderLibrary& reader);
/// Loads the library when needed and calls its activation entry.
void SharedReaderSetActive(SharedReaderLibrary& reader, std::uint8_t flag);
/// The reader's open entry: null when it has none or it gives none.
PluginResultFile* OpenSharedReaderFile(const SharedReaderLibrary& reader,
                                       const std::string& file_name, rxAllocator* allocator);
/// The library's information list, loading it when needed; null when it has none.
SharedReaderInfoList* GetSharedReaderInfoList(SharedReaderLibrary& reader);
/// Reads the information list the first time only, whether or not the library can be loaded.
void EnsureSharedReaderInfo(SharedReaderLibrary& reader);

}  // namespace quarion::results
