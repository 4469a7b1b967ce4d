#include <map>

#include "expr/template/extensions.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "results/plugins/shared_reader_library.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

/// The reader that claimed each file, so that the file goes to it first next time.
std::map<std::string, std::string>& ReadersUsed() {
  static std::map<std::string, std::string> used;
  return used;
}

int TryPlugins(VectorFileControl& control, ResultReaders::Group group,
               const std::string& /*extension*/, bool text_file, std::set<std::string>& tried) {
  const SharedReaderLibrary* given = nullptr;
  if (group == ResultReaders::Group::kPreviouslyUsed) {
    const auto used = ReadersUsed().find(control.fileName);
    if (used == ReadersUsed().end() || tried.contains(used->second)) return -1;
    given = FindSharedReader(used->second);
    if (given == nullptr) return -1;
  } else if (group == ResultReaders::Group::kByExtension) {
    return -1;  // plug-in readers register no file patterns
  }
  const SharedReaderLibrary* reader = IdentifyWithPluginReaders(control, given, text_file, tried);
  if (reader == nullptr) {
    if (given != nullptr) tried.insert(given->name);
    return -1;
  }
  ReadersUsed()[control.fileName] = reader->name;
  return 0;
}

}  // namespace

void InstallPluginReaders() {
  ResultReaders& readers = GetResultReaders();
  readers.try_plugins = TryPlugins;
  readers.read[static_cast<std::size_t>(ReaderKind::kPlugin)] = ReadPluginTimeHistory;
  templates::GetTemplateExtensions().register_shared_reader = [](const std::string& path) {
    RegisterSharedReader(path);
  };
}

[[maybe_unused]] const bool kPluginReadersInstalled = (InstallPluginReaders(), true);

}  // namespace quarion::results
