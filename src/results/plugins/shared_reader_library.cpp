#include "results/plugins/shared_reader_library.hpp"

#include <algorithm>
#include <string_view>

#include "expr/functions/messages.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

// Never destroyed: control objects that die at exit still ask it, and a library must not be
// unloaded under the objects that it made.
std::vector<std::unique_ptr<SharedReaderLibrary>>& Readers() {
  static auto* readers = new std::vector<std::unique_ptr<SharedReaderLibrary>>;
  return *readers;
}

}  // namespace

bool RegisterSharedReader(const std::string& path) {
  for (const auto& reader : Readers()) {
    if (reader->path == path) return true;
  }
  auto reader = std::make_unique<SharedReaderLibrary>();
  reader->path = path;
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

std::size_t CountSharedReaders() { return Readers().size(); }

void UnregisterSharedReaders() { Readers().clear(); }

PluginResultFile* OpenSharedReaderFile(const SharedReaderLibrary& reader,
                                       const std::string& file_name, rxAllocator* allocator) {
  if (reader.table.open == nullptr) return nullptr;
  return reader.table.open(file_name.c_str(), allocator);
}

}  // namespace quarion::results
