#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "quarion/results/reader_library.hpp"
#include "results/formats/zbf/zbf_reader_data.hpp"

namespace quarion::results {

class VectorFileControl;
class VFCSharedLibReaderInterfaceImpl;

/// The private data of a file read through a reader library: the reader kept between
/// identification and reading (or none when it was released after identification, or borrowed
/// from the control object of another subcase), the call-back object and the aliases.
class DllReaderPrivateDatatype : public ReaderDataWithAliases {
 public:
  DllReaderPrivateDatatype(VectorFileControl* owner, std::string library_path);
  /// Closes an own reader and gives its use of the library back.
  ~DllReaderPrivateDatatype() override;

  /// Exactly the channel's "ZWUnitType" and "ZWUnit" values; no fallback on component -1.
  std::string GetUnitType(const ChannelKey& channel) override;
  std::string GetUnit(const ChannelKey& channel) override;
  double GetFormatVersion() override { return 0.0; }
  bool HasTargetVersion() override { return true; }
  double GetTargetVersion() override { return 0.0; }
  std::string GetReaderName() override;

  VFCSharedLibReaderInterfaceImpl& callbacks() { return *callbacks_; }
  const std::string& libraryPath() const { return libraryPath_; }

  ExternalReader* reader = nullptr;
  bool readerReleased = false;
  bool borrowedReader = false;
  double targetVersion = 0.0;

 private:
  std::unique_ptr<VFCSharedLibReaderInterfaceImpl> callbacks_;
  std::string libraryPath_;
  std::string readerName_;
};

/// Identification through the library named by the control object's `externalReader`: the
/// reader's status, 0 or more when it claims the file, negative otherwise.
std::int32_t LoadReaderLibrary(VectorFileControl& control);
/// The read of reader kind 10: the reader's status, -1 on failure.
std::int32_t ReadThroughReaderLibrary(VectorFileControl& control);

void InstallLibraryReader();

}  // namespace quarion::results
