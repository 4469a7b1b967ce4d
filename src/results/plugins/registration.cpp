#include <vector>

#include "expr/template/extensions.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "results/plugins/shared_reader_library.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

int TryPlugins(VectorFileControl& control, ResultReaders::Group group,
               const std::string& extension, bool text_file, std::set<std::string>& tried) {
  const auto ask = [&](const SharedReaderLibrary* reader) {
    if (reader == nullptr || tried.contains(reader->name)) return false;
    tried.insert(reader->name);
    return IdentifyWithPluginReaders(control, reader, text_file, tried) != nullptr;
  };
  switch (group) {
    case ResultReaders::Group::kPreviouslyUsed:
      for (const SharedReaderLibrary* reader : std::vector(UsedSharedReaders())) {
        if (ask(reader)) return 0;
      }
      return -1;
    case ResultReaders::Group::kByExtension: {
      // The selection runs also without an extension: it moves the accepting reader forward.
      const std::vector<std::string> names = SelectSharedReadersForFile(&control.fileName, true);
      if (extension.empty()) return -1;
      for (const std::string& name : names) {
        const SharedReaderLibrary* reader = FindSharedReader(name);
        if (ask(reader)) {
          RememberUsedSharedReader(*reader);
          return 0;
        }
      }
      return -1;
    }
    case ResultReaders::Group::kAll:
      if (const SharedReaderLibrary* reader =
              IdentifyWithPluginReaders(control, nullptr, text_file, tried)) {
        RememberUsedSharedReader(*reader);
        return 0;
      }
      return -1;
  }
  return -1;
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
