#pragma once

// What a plug-in result reader library exports. The library loads it, calls
// SupplyReaderFunctionTable once to fill the table, and then drives the reader through it and the
// objects that `open` returns (quarion/results/history_objects.hpp).

#include "quarion/results/history_objects.hpp"

namespace quarion::results {

struct PluginReaderFunctionTable {
  /// Called with 1 before every validation.
  void (*activate)(int flag) = nullptr;
  /// True when the reader claims the file. The library's message call-back is silent meanwhile.
  bool (*validate)(const char* file_name) = nullptr;
  /// The open file with one count taken by the library when it keeps it, or null. Value blocks
  /// may be allocated and cached through `allocator`, which outlives every file.
  PluginResultFile* (*open)(const char* file_name, rxAllocator* allocator) = nullptr;
};

}  // namespace quarion::results

/// The export of a plug-in library: fills the table and answers its reader's name, which must
/// stay valid while the library is loaded; kind is "result", "model" or "model_result".
extern "C" typedef const char* QuarionSupplyReaderFunctionTable(
    quarion::results::PluginReaderFunctionTable* table, const char** kind);
