#include "results/plugins/shared_reader_library.hpp"

#include <algorithm>
#include <string_view>

#include "expr/functions/messages.hpp"
#include "results/core/name_matching.hpp"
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

std::vector<const SharedReaderLibrary*>& Used() {
  static auto* used = new std::vector<const SharedReaderLibrary*>;
  return *used;
}

}  // namespace

bool RegisterSharedReader(const std::string& path, const std::string& file_filter) {
  for (const auto& reader : Readers()) {
    if (reader->path == path) return true;
  }
  auto reader = std::make_unique<SharedReaderLibrary>();
  reader->path = path;
  reader->fileFilter = file_filter;
  reader->library = std::make_unique<SharedLibrary>(path);
  if (!reader->library->IsLoaded()) {
    ReportWarning("Result reader " + path + " cannot be loaded:  " + reader->library->error());
    return false;
  }
  auto* supply = reader->library->Find<QuarionSupplyReaderFunctionTable>("SupplyReaderFunctionTable");
  if (supply == nullptr) {
    ReportWarning("Result reader " + path + " has no SupplyReaderFunctionTable.");
    return false;
  }
  const char* kind = nullptr;
  const char* name = supply(&reader->table, &kind);
  if (name == nullptr || *name == '\0') {
    ReportWarning("Result reader " + path + " gave no name.");
    return false;
  }
  reader->name = name;
  reader->kind = kind != nullptr ? kind : "";
  Readers().push_back(std::move(reader));
  return true;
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

std::vector<std::string> SelectSharedReadersForFile(const std::string* file_name, bool filter_only) {
  std::vector<std::string> names;
  auto& readers = Readers();
  if (file_name == nullptr) {
    for (const auto& reader : readers) names.push_back(reader->name);
    return names;
  }
  const std::size_t cut = file_name->find('\\') != std::string::npos
                              ? file_name->rfind('\\')
                              : file_name->rfind('/');
  const std::string base = ToLower(cut == std::string::npos ? *file_name : file_name->substr(cut + 1));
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
  const auto accepted = std::find_if(readers.begin(), probed_end, [&](const auto& reader) {
    return reader->Validate(*file_name);
  });
  if (accepted != probed_end) {
    names.push_back((*accepted)->name);
    std::rotate(readers.begin(), accepted, accepted + 1);
  }
  return names;
}

std::size_t CountSharedReaders() { return Readers().size(); }

void RememberUsedSharedReader(const SharedReaderLibrary& reader) {
  if (!GetEnvironment("USE_DEFAULT_READER_ORDER").empty()) return;
  if (std::find(Used().begin(), Used().end(), &reader) == Used().end()) Used().push_back(&reader);
}

const std::vector<const SharedReaderLibrary*>& UsedSharedReaders() { return Used(); }

void UnregisterSharedReaders() {
  Used().clear();
  Readers().clear();
}

PluginResultFile* OpenSharedReaderFile(const SharedReaderLibrary& reader,
                                       const std::string& file_name, rxAllocator* allocator) {
  if (reader.table.open == nullptr) return nullptr;
  return reader.table.open(file_name.c_str(), allocator);
}

}  // namespace quarion::results
