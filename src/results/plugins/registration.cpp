#include <fstream>
#include <vector>

#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "expr/functions/trust.hpp"
#include "expr/template/extensions.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "results/plugins/shared_reader_library.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

int TryPlugins(VectorFileControl& control, ResultReaders::Group group, const std::string& extension,
               bool text_file, std::set<std::string>& tried) {
  const auto ask = [&](SharedReaderLibrary* reader) {
    if (reader == nullptr || tried.contains(reader->name)) return false;
    tried.insert(reader->name);
    return IdentifyWithPluginReaders(control, reader, text_file, tried) != nullptr;
  };
  switch (group) {
    case ResultReaders::Group::kPreviouslyUsed:
      for (SharedReaderLibrary* reader : std::vector(UsedSharedReaders())) {
        if (ask(reader)) return 0;
      }
      return -1;
    case ResultReaders::Group::kByExtension: {
      // The selection runs also without an extension: it moves the accepting reader forward.
      const std::vector<std::string> names = SelectSharedReadersForFile(&control.fileName, true);
      if (extension.empty()) return -1;
      for (const std::string& name : names) {
        SharedReaderLibrary* reader = FindSharedReader(name);
        if (ask(reader)) {
          RememberUsedSharedReader(*reader);
          return 0;
        }
      }
      return -1;
    }
    case ResultReaders::Group::kAll:
      if (SharedReaderLibrary* reader =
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
  // The statement names the library alone: no reader name, file filter or use. It registers
  // only a file that exists, only for a host that lets readers run code, and never for the text
  // of an input file, which may not choose code to load.
  templates::GetTemplateExtensions().register_shared_reader = [](const std::string& path) {
    if (IsInputUntrusted()) {
      ReportWarning("registersharedreader is ignored in untrusted input: " + path);
      return;
    }
    if (!IsReaderExtensionGateOpen() || !std::ifstream(path, std::ios::binary)) return;
    RegisterSharedReader(path);
  };
}

[[maybe_unused]] const bool kPluginReadersInstalled = (InstallPluginReaders(), true);

}  // namespace quarion::results
