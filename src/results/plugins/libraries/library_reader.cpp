// Identification and reading through reader libraries.

#include "results/plugins/libraries/library_reader.hpp"

#include <sstream>

#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/libraries/callbacks.hpp"
#include "results/plugins/libraries/library_registry.hpp"
#include "runtime/platform/shared_library.hpp"
#include "runtime/host/startup.hpp"

namespace quarion::results {
namespace {

using FactoryEntry = ExternalReaderFactory*();

std::vector<std::string> ReaderOptions(const VectorFileControl& control, double version) {
  std::ostringstream text;
  text << version;
  return {"subcase:" + std::to_string(control.GetSubcaseIndex()),
          "readertargetversion:" + text.str(), "filepath:" + control.fileName};
}

/// A fresh reader from the library at `path`, which then holds one use more; null (and no use
/// kept) when the library, its entry point, its factory or the reader is missing.
ExternalReader* MakeReader(const std::string& path, std::vector<std::string>& options) {
  SharedLibrary* library = AcquireReaderLibrary(path);
  if (library == nullptr) return nullptr;
  ExternalReader* reader = nullptr;
  try {
    if (auto* entry = library->Find<FactoryEntry>("GetExternalReaderFactoryInterface")) {
      if (ExternalReaderFactory* factory = entry()) {
        reader = factory->CreateReader(options);
        factory->Release();
      }
    }
  } catch (...) {
    reader = nullptr;
  }
  if (reader == nullptr) ReleaseReaderLibrary(path);
  return reader;
}

void Close(ExternalReader* reader) {
  try {
    reader->Execute(static_cast<std::int32_t>(ExternalReaderOperation::kClose), nullptr, nullptr);
  } catch (...) {
  }
}

}  // namespace

DllReaderPrivateDatatype::DllReaderPrivateDatatype(VectorFileControl* owner,
                                                   std::string library_path)
    : ReaderDataWithAliases(owner),
      callbacks_(std::make_unique<VFCSharedLibReaderInterfaceImpl>(owner)),
      libraryPath_(std::move(library_path)) {
  std::string name = libraryPath_.substr(libraryPath_.find_last_of("/\\") + 1);
  if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  readerName_ = name;
}

DllReaderPrivateDatatype::~DllReaderPrivateDatatype() {
  if (reader != nullptr && !borrowedReader) {
    Close(reader);
    reader = nullptr;
    ReleaseReaderLibrary(libraryPath_);
  }
}

std::string DllReaderPrivateDatatype::GetUnitType(const ChannelKey& channel) {
  const ChannelValue* value = FindChannelValue(channel, "ZWUnitType");
  return value != nullptr ? value->value : std::string();
}

std::string DllReaderPrivateDatatype::GetUnit(const ChannelKey& channel) {
  const ChannelValue* value = FindChannelValue(channel, kUnitAttributeName.data());
  return value != nullptr ? value->value : std::string();
}

std::string DllReaderPrivateDatatype::GetReaderName() {
  if (libraryPath_.empty() || readerName_.empty()) return " Plotwright external dll reader";
  return readerName_;
}

std::int32_t LoadReaderLibrary(VectorFileControl& control) {
  const std::string path = control.externalReader;
  const double version = GetReaderTargetVersion();
  std::vector<std::string> options = ReaderOptions(control, version);
  ExternalReader* reader = MakeReader(path, options);
  if (reader == nullptr) return -1;
  auto data = std::make_unique<DllReaderPrivateDatatype>(&control, path);
  DllReaderPrivateDatatype* library_data = data.get();
  library_data->reader = reader;
  library_data->targetVersion = version;
  control.SetReaderData(std::move(data));
  control.readerKind = ReaderKind::kLibrary;
  std::int32_t status = -1;
  try {
    status = reader->Execute(static_cast<std::int32_t>(ExternalReaderOperation::kIdentify),
                             &options, &library_data->callbacks());
  } catch (...) {
    status = -1;
  }
  if (status < 0) {
    // Closes the reader and gives the library back; the next reader of the order starts clean.
    control.ReleaseReaderData();
    control.readerKind = ReaderKind::kNone;
    return status;
  }
  if (library_data->callbacks().ShouldReleaseAfterIdentify()) {
    library_data->readerReleased = true;
    Close(reader);
    library_data->reader = nullptr;
    ReleaseReaderLibrary(path);
  }
  return status;
}

std::int32_t ReadThroughReaderLibrary(VectorFileControl& control) {
  auto* data = dynamic_cast<DllReaderPrivateDatatype*>(control.GetReaderData());
  if (data == nullptr) return -1;
  std::vector<std::string> options = ReaderOptions(control, data->targetVersion);
  if (data->readerReleased) {
    ExternalReader* reader = MakeReader(data->libraryPath(), options);
    if (reader == nullptr) return -1;
    std::int32_t status = -1;
    try {
      status = reader->Execute(static_cast<std::int32_t>(ExternalReaderOperation::kReopenAndRead),
                               &options, &data->callbacks());
    } catch (...) {
      status = -1;
    }
    Close(reader);
    ReleaseReaderLibrary(data->libraryPath());
    return status;
  }
  if (data->reader == nullptr) return -1;  // a subcase object whose reader was released
  try {
    return data->reader->Execute(static_cast<std::int32_t>(ExternalReaderOperation::kRead),
                                 &options, &data->callbacks());
  } catch (...) {
    return -1;
  }
}

void InstallLibraryReader() {
  ResultReaders& readers = GetResultReaders();
  readers.load_library = [](VectorFileControl& control) { return LoadReaderLibrary(control); };
  // A read answers 0 when done; a library's status of 0 or more is success.
  readers.read[static_cast<std::size_t>(ReaderKind::kLibrary)] = [](VectorFileControl& control) {
    return ReadThroughReaderLibrary(control) >= 0 ? 0 : 1;
  };
}

namespace {

// The library's start-up.
[[maybe_unused]] const bool kLibraryReaderInstalled = (InstallLibraryReader(), true);

}  // namespace

}  // namespace quarion::results
