#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "quarion/results/reader_library.hpp"
#include "results/core/reader_data_helper.hpp"
#include "results/formats/zbf/zbf_reader_data.hpp"

namespace quarion::results {

class VectorFileControl;
class VFCSharedLibReaderInterfaceImpl;

/// The private data of a file read through a reader library: the reader kept between
/// identification and reading (or none when it was released after identification, or borrowed
/// from the control object of another subcase), the call-back object and the aliases.
class DllReaderPrivateDatatype : public ReaderDataBaseHelper {
 public:
  DllReaderPrivateDatatype(VectorFileControl* owner, std::string library_path);
  /// Closes an own reader and gives its use of the library back.
  ~DllReaderPrivateDatatype() override;

  const NameList* GetDataTypeAliases(std::uint32_t dt) override { return aliases_.DataType(dt); }
  const NameList* GetRequestAliases(std::uint32_t dt, std::uint32_t req) override {
    return aliases_.Request(dt, req);
  }
  const NameList* GetComponentAliases(std::uint32_t dt, std::uint32_t comp) override {
    return aliases_.Component(dt, comp);
  }
  void AddSubcaseAlias(std::uint32_t subcase, const char* name) override {
    aliases_.AddSubcase(subcase, name);
  }
  void AddDataTypeAlias(std::uint32_t dt, const char* name) override {
    aliases_.AddDataType(dt, name);
  }
  void AddRequestAlias(std::uint32_t dt, std::uint32_t req, const char* name) override {
    aliases_.AddRequest(dt, req, name);
  }
  void AddComponentAlias(std::uint32_t dt, std::uint32_t comp, const char* name) override {
    aliases_.AddComponent(dt, comp, name);
  }
  std::uint32_t FindSubcaseByAlias(const char* name) override { return aliases_.FindSubcase(name); }
  std::uint32_t FindDataTypeByAlias(const char* name) override {
    return aliases_.FindDataType(name);
  }
  std::uint32_t FindRequestByAlias(std::uint32_t dt, const char* name) override {
    return aliases_.FindRequest(dt, name);
  }
  std::uint32_t FindComponentByAlias(std::uint32_t dt, const char* name) override {
    return aliases_.FindComponent(dt, name);
  }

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
  ReaderAliases aliases_;
};

/// Identification through the library named by the control object's `externalReader`: the
/// reader's status, 0 or more when it claims the file, negative otherwise.
std::int32_t LoadReaderLibrary(VectorFileControl& control);
/// The read of reader kind 10: the reader's status, -1 on failure.
std::int32_t ReadThroughReaderLibrary(VectorFileControl& control);

void InstallLibraryReader();

}  // namespace quarion::results
