#pragma once

// What a shared result reader library exports, and what it is handed. The library exports
// SupplyReaderFunctionTable, which fills the fixed table below; the host then calls the entries
// it knows and drives the reader through the objects that `open` returns
// (quarion/results/history_objects.hpp). The table's layout is fixed: a library built against
// this header sees the same offsets whatever the host's version.
//
// The host loads a library when it first needs it (to probe a file, to read its reader
// information or to activate it), and unloads it again after a probe of a library that was not
// loaded before, or when loading or filling the table fails. Every unload clears the table, sets
// its version word to 100 and copies the library's path back into it; the first load sees a
// zeroed table.

#include <cstddef>
#include <cstdint>

#include "quarion/results/history_objects.hpp"

namespace quarion::results {

/// A message that a reader library sends to its host.
struct ReaderHostMessage {
  std::uint64_t reserved = 0;  ///< not read by the host
  /// 0 an error; 1 reaches the host's message call-back at level 4; others are dropped.
  std::int32_t kind = 0;
  std::int32_t reserved2 = 0;
  const char* text = nullptr;
};
static_assert(offsetof(ReaderHostMessage, kind) == 8 && offsetof(ReaderHostMessage, text) == 16);

/// The host's entry for messages, handed to the library once after it is loaded. Nothing is shown
/// while the host has no message call-back, nor while the library is asked to claim a file.
using ReaderHostCallback = void (*)(const ReaderHostMessage* message);

/// One reader of a library's information list. Owned by the library; the host never deletes it.
class SharedReaderInfoItem {
 public:
  virtual std::uint32_t GetId() = 0;
  /// Null for none.
  virtual const char* GetName() = 0;
  virtual std::uint32_t GetTextCount() = 0;
  /// Null for none.
  virtual const char* GetText(std::uint32_t index) = 0;
  /// Null for none.
  virtual const char* GetSecondText() = 0;

 protected:
  ~SharedReaderInfoItem() = default;
};

/// The readers a library contains. Owned by the library; the host never deletes it.
class SharedReaderInfoList {
 public:
  virtual std::uint32_t GetCount() = 0;
  /// Null when there is none at `index`.
  virtual SharedReaderInfoItem* GetItem(std::uint32_t index) = 0;

 protected:
  ~SharedReaderInfoList() = default;
};

/// The table a library fills, 1616 bytes. Entries it leaves null are taken as absent; the ones
/// named `library*` are the library's own, never called by the host.
struct SharedReaderFunctionTable {
  std::uint32_t reserved;  ///< not used by the host
  std::uint32_t version;   ///< 0 before the first load, 100 after every unload
  /// The library's path, cut at 256 characters (then not terminated).
  char libraryPath[256];
  void* libraryEntries[160];
  /// Whether the library claims the file. The host's messages are silent meanwhile.
  bool (*probe)(const char* file_name);
  void* libraryEntry161;
  /// The open file, or null. Value blocks may be allocated and cached through `allocator`, which
  /// outlives every file; the host takes one count of the file while it keeps it.
  PluginResultFile* (*open)(const char* file_name, rxAllocator* allocator);
  void* libraryEntries163[2];
  /// Receives the host's message entry once, after loading.
  void (*setHostCallback)(ReaderHostCallback callback);
  /// Called with 1 after loading and before every probe of a file to be read.
  void (*activate)(std::uint8_t flag);
  /// The readers the library contains, or null; asked at most once per registration.
  SharedReaderInfoList* (*readerInformation)();
  void* libraryEntry168;
};

static_assert(sizeof(SharedReaderFunctionTable) == 1616);
static_assert(offsetof(SharedReaderFunctionTable, libraryPath) == 8);
static_assert(offsetof(SharedReaderFunctionTable, libraryEntries) == 264);
static_assert(offsetof(SharedReaderFunctionTable, probe) == 1544);
static_assert(offsetof(SharedReaderFunctionTable, open) == 1560);
static_assert(offsetof(SharedReaderFunctionTable, setHostCallback) == 1584);
static_assert(offsetof(SharedReaderFunctionTable, activate) == 1592);
static_assert(offsetof(SharedReaderFunctionTable, readerInformation) == 1600);

}  // namespace quarion::results

/// The export of a reader library: fills the table and answers true, or false when it cannot
/// serve (its table is then cleared again and every query answered negatively).
extern "C" typedef bool QuarionSupplyReaderFunctionTable(
    quarion::results::SharedReaderFunctionTable* table);
