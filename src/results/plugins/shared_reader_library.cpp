#include "results/plugins/shared_reader_library.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "results/core/guards.hpp"
#include "results/core/name_matching.hpp"
#include "results/core/registry.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

// Never destroyed: control objects that die at exit still ask it, and a library must not be
// unloaded under the objects that it made.
std::vector<std::unique_ptr<SharedReaderLibrary>>& Readers() {
  static auto* readers = new std::vector<std::unique_ptr<SharedReaderLibrary>>;
  return *readers;
}

std::vector<SharedReaderLibrary*>& Used() {
  static auto* used = new std::vector<SharedReaderLibrary*>;
  return *used;
}

zwReaderHost*& RegistryHost() {
  static zwReaderHost* host = nullptr;
  return host;
}

void ForwardHostMessage(const ReaderHostMessage* message) {
  if (message == nullptr || message->text == nullptr) return;
  // Kind 1 goes out at the level the readers have always used for it, past the four of
  // ReportLevel; a host that does not know it may ignore it.
  if (message->kind == 0) {
    NotifyHost(ReportLevel::kError, message->text);
  } else if (message->kind == 1) {
    NotifyHost(static_cast<ReportLevel>(4), message->text);
  }
}

SharedReaderUse UseOf(const std::string& text) {
  if (EqualsIgnoringCase(text, "model")) return SharedReaderUse::kModel;
  if (EqualsIgnoringCase(text, "result")) return SharedReaderUse::kResult;
  if (EqualsIgnoringCase(text, "model_result")) return SharedReaderUse::kModelResult;
  return SharedReaderUse::kUnknown;
}

void CopyPathIntoTable(SharedReaderLibrary& reader) {
  // Bounded like the library expects: a path of 256 characters or more is not terminated, and
  // the rest of the field is zeros.
  char* const field = reader.table.libraryPath;
  constexpr std::size_t kSize = sizeof reader.table.libraryPath;
  const std::size_t length = strnlen(reader.libraryPath.c_str(), kSize);
  std::memcpy(field, reader.libraryPath.c_str(), length);
  std::memset(field + length, 0, kSize - length);
}

/// The table as every unload leaves it: empty, version 100, the library's path.
void ResetTable(SharedReaderLibrary& reader) {
  reader.table = SharedReaderFunctionTable{};
  reader.table.version = 100;
  CopyPathIntoTable(reader);
}

void ReadSharedReaderInfo(SharedReaderLibrary& reader) {
  SharedReaderInfoList* list = GetSharedReaderInfoList(reader);
  if (list == nullptr) return;
  const auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
  const std::uint32_t count = list->GetCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    SharedReaderInfoItem* item = list->GetItem(i);
    if (item == nullptr) continue;
    SharedReaderInfo info;
    info.id = item->GetId();
    info.name = text(item->GetName());
    info.secondText = text(item->GetSecondText());
    const std::uint32_t texts = item->GetTextCount();
    for (std::uint32_t t = 0; t < texts; ++t) info.texts.push_back(text(item->GetText(t)));
    reader.info.push_back(std::move(info));
  }
}

}  // namespace

zwDefaultReaderHost& zwDefaultReaderHost::Instance() {
  static zwDefaultReaderHost host;
  return host;
}

ReaderHostCallback zwDefaultReaderHost::GetCallback() { return ForwardHostMessage; }

bool RegisterSharedReader(const std::string& path, const std::string& name,
                          const std::string& file_filter, const std::string& use) {
  if (path.empty()) return false;
  for (const auto& reader : Readers()) {
    if (reader->libraryPath == path) return true;
  }
  if (RegistryHost() == nullptr) RegistryHost() = &zwDefaultReaderHost::Instance();
  auto reader = std::make_unique<SharedReaderLibrary>();
  reader->libraryPath = path;
  reader->name = name;
  reader->fileFilter = file_filter;
  reader->host = RegistryHost();
  reader->use = UseOf(use);
  CopyPathIntoTable(*reader);
  if (reader->name.empty()) {
    // Reader names tell the readers apart in every search: one without a name is known by its
    // first reader, or else by its path.
    EnsureSharedReaderInfo(*reader);
    if (!reader->info.empty()) reader->name = reader->info.front().name;
    if (reader->name.empty()) reader->name = path;
  }
  Readers().push_back(std::move(reader));
  NoteResultReadersChanged();
  return true;
}

bool LoadSharedReader(SharedReaderLibrary& reader) {
  reader.module = std::make_unique<SharedLibrary>(reader.libraryPath);
  if (!reader.module->IsLoaded()) {
    reader.module.reset();
    return false;
  }
  bool filled = false;
  if (auto* supply =
          reader.module->Find<QuarionSupplyReaderFunctionTable>("SupplyReaderFunctionTable")) {
    filled = supply(&reader.table);
  }
  if (filled) {
    if (reader.table.setHostCallback != nullptr && reader.host != nullptr) {
      reader.table.setHostCallback(reader.host->GetCallback());
    }
    if (reader.table.activate != nullptr) reader.table.activate(1);
  } else {
    // A library that says it cannot serve may have filled part of its table: none of it is used.
    ResetTable(reader);
  }
  EnsureSharedReaderInfo(reader);
  return filled;
}

void UnloadSharedReader(SharedReaderLibrary& reader) {
  reader.module.reset();
  ResetTable(reader);
}

bool SharedReaderCanRead(SharedReaderLibrary& reader, const std::string& file_name) {
  if (!reader.IsLoaded() && !LoadSharedReader(reader)) {
    UnloadSharedReader(reader);
    return false;
  }
  EnsureSharedReaderInfo(reader);
  return reader.table.probe != nullptr && reader.table.probe(file_name.c_str());
}

bool SharedReaderCanOpen(const SharedReaderLibrary& reader) {
  return reader.table.probe != nullptr && reader.table.open != nullptr;
}

void SharedReaderSetActive(SharedReaderLibrary& reader, std::uint8_t flag) {
  if (!reader.IsLoaded() && !LoadSharedReader(reader)) return;
  if (reader.table.activate != nullptr) reader.table.activate(flag);
}

PluginResultFile* OpenSharedReaderFile(const SharedReaderLibrary& reader,
                                       const std::string& file_name, rxAllocator* allocator) {
  if (reader.table.open == nullptr) return nullptr;
  return reader.table.open(file_name.c_str(), allocator);
}

SharedReaderInfoList* GetSharedReaderInfoList(SharedReaderLibrary& reader) {
  if (!reader.IsLoaded()) {
    if (LoadSharedReader(reader) && reader.table.readerInformation != nullptr) {
      return reader.table.readerInformation();
    }
    UnloadSharedReader(reader);
    return nullptr;
  }
  return reader.table.readerInformation != nullptr ? reader.table.readerInformation() : nullptr;
}

void EnsureSharedReaderInfo(SharedReaderLibrary& reader) {
  if (reader.infoLoaded) return;
  reader.infoLoaded = true;  // asked once, also when the library cannot be loaded
  ReadSharedReaderInfo(reader);
}

const std::vector<std::unique_ptr<SharedReaderLibrary>>& GetSharedReaders() { return Readers(); }

SharedReaderLibrary* FindSharedReader(const std::string& name) {
  // Files and associations written before the readers were renamed still carry the old names.
  std::string_view wanted = name;
  if (wanted == "QUARION Block Format Input Reader") {
    wanted = "QUARION (D) Input Reader";
  } else if (wanted == "QUARION (Bulk Data) / Tensorfold Input Reader") {
    wanted = "Tensorfold Input Reader";
  }
  for (const auto& reader : Readers()) {
    if (EqualsIgnoringCase(reader->name, wanted)) return reader.get();
  }
  return nullptr;
}

void PreferSharedReader(const SharedReaderLibrary& reader) {
  auto& readers = Readers();
  const auto found = std::find_if(readers.begin(), readers.end(),
                                  [&](const auto& entry) { return entry.get() == &reader; });
  if (found != readers.end()) std::rotate(readers.begin(), found, found + 1);
}

std::vector<std::string> SelectSharedReadersForFile(const std::string* file_name,
                                                    bool filter_only) {
  std::vector<std::string> names;
  auto& readers = Readers();
  if (file_name == nullptr) {
    for (const auto& reader : readers) names.push_back(reader->name);
    return names;
  }
  const std::size_t cut =
      file_name->find('\\') != std::string::npos ? file_name->rfind('\\') : file_name->rfind('/');
  const std::string base =
      ToLower(cut == std::string::npos ? *file_name : file_name->substr(cut + 1));
  const auto matches = [&](const SharedReaderLibrary& reader) {
    const std::string filter = ToLower(reader.fileFilter);
    for (const std::string_view pattern : Split(filter, ';')) {
      if (!pattern.empty() && WildcardMatch(pattern, base)) return true;
    }
    return false;
  };
  // Matching readers first, each group in registry order.
  const auto others = std::stable_partition(readers.begin(), readers.end(),
                                            [&](const auto& reader) { return matches(*reader); });
  const auto probed_end = filter_only ? others : readers.end();
  MessageCallbackSuspender quiet;  // a library's doubts about a file it may not claim
  for (auto it = readers.begin(); it != probed_end; ++it) {
    SharedReaderLibrary& reader = **it;
    const bool was_loaded = reader.IsLoaded();
    const bool accepted = SharedReaderCanRead(reader, *file_name);
    // A library loaded only to be probed does not stay loaded.
    if (!was_loaded && reader.IsLoaded()) UnloadSharedReader(reader);
    if (accepted) {
      names.push_back(reader.name);
      std::rotate(readers.begin(), it, it + 1);
      break;
    }
  }
  return names;
}

std::size_t CountSharedReaders() { return Readers().size(); }

void RememberUsedSharedReader(SharedReaderLibrary& reader) {
  if (!FindSetting("USE_DEFAULT_READER_ORDER").value_or("").empty()) return;
  if (std::find(Used().begin(), Used().end(), &reader) == Used().end()) Used().push_back(&reader);
}

const std::vector<SharedReaderLibrary*>& UsedSharedReaders() { return Used(); }

void UnregisterSharedReaders() {
  Used().clear();
  Readers().clear();
}

}  // namespace quarion::results
