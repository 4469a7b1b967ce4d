#pragma once

// What a reader library sees of the result reader. A reader library exports
//   extern "C" ExternalReaderFactory* GetExternalReaderFactoryInterface();
// and reads result files on the library's behalf: it declares the table of contents of a file
// and delivers the values of the marked channels through the call-back object it is handed. The
// libraries call by slot, so the order of the virtual operations below is part of the contract.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace quarion::results {

/// The call-back object of one file. Statuses: 0 done, 1 the name was already there (its position
/// is reported), -1 invalid argument. An index is valid from 0 to below the count it refers to.
/// Owned by the library's reader data: a reader library must not release it.
class IVFCSharedLibReaderInterface {
 public:
  virtual std::int32_t MarkChannelAbsent(std::int32_t dt, std::int32_t req, std::int32_t comp) = 0;
  virtual std::string GetFilePath() = 0;
  virtual void SetLibraryReaderKind() = 0;
  virtual void Reserved3() = 0;
  virtual std::uint32_t GetSubcaseIndex() = 0;
  virtual std::uint32_t GetNumDataTypes() = 0;
  virtual std::uint32_t GetNumRequests(std::uint32_t dt) = 0;
  virtual std::uint32_t GetNumComponents(std::uint32_t dt) = 0;
  virtual bool HasMarks(std::uint32_t dt) = 0;
  virtual bool IsRequestMarked(std::uint32_t dt, std::uint32_t req) = 0;
  virtual bool IsMarked(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) = 0;
  virtual void MarkAllChannels() = 0;
  virtual bool IsVectorEmpty(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) = 0;
  /// Creates a vector of `width` bytes per value for every marked channel without one.
  virtual std::int32_t CreateMarkedVectors(std::int32_t width) = 0;
  virtual std::uint32_t AddSubcase(std::string name, std::uint32_t* index,
                                   std::uint32_t* is_open_subcase) = 0;
  /// A call-back object for another subcase of the same file, sharing this one's reader.
  virtual IVFCSharedLibReaderInterface* CreateSubcaseControl(std::uint32_t subcase) = 0;
  virtual bool GetDataTypeList(std::vector<std::string>& list, bool with_abscissas) = 0;
  virtual std::int32_t AddIndexDataType() = 0;
  virtual std::int32_t FillIndexValues(std::int32_t width) = 0;
  /// Kind 0 makes the data type the time abscissa.
  virtual std::int32_t AddDataType(const char* name, std::uint32_t kind, std::uint32_t* index) = 0;
  virtual void SetRequestCapacity(std::int32_t dt, std::size_t n) = 0;
  virtual std::int32_t SetNextRequestName(const char* name, std::int32_t dt,
                                          std::uint32_t* index) = 0;
  virtual std::int32_t AddRequest(const char* name, std::int32_t dt, std::uint32_t* index) = 0;
  virtual std::int32_t AddComponent(const char* name, std::int32_t dt, std::uint32_t* index) = 0;
  virtual std::int32_t AddComponents(const std::vector<std::string>& names, std::int32_t dt,
                                     std::vector<std::int32_t>& positions) = 0;
  virtual std::int32_t FindComponents(const std::vector<std::string>& names, std::int32_t dt,
                                      std::vector<std::uint32_t>& positions) = 0;
  virtual std::int32_t AppendDoubleValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                          const double* values, std::size_t n) = 0;
  virtual std::int32_t AppendFloatValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                         const float* values, std::size_t n) = 0;
  virtual void RecordDeclaration(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                 std::int32_t e) = 0;
  virtual void Reserved29() = 0;
  virtual std::int32_t GetValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                 std::vector<double>& values) = 0;
  virtual std::int32_t SetDoubleValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                       const double* values, std::size_t n) = 0;
  virtual std::int32_t SetFloatValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                      const float* values, std::size_t n) = 0;
  virtual std::int32_t EnsureVector(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                    std::int32_t width, bool create) = 0;
  virtual std::int32_t SetDataTypeUnit(std::uint32_t dt, std::string unit) = 0;
  virtual std::int32_t SetChannelValue(std::int16_t dt, std::int32_t req, std::int32_t comp,
                                       const char* name, const char* label, const char* value,
                                       std::int32_t kind) = 0;
  virtual std::int32_t SetAbscissaChannel(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                                          std::uint32_t adt, std::uint32_t areq,
                                          std::uint32_t acomp) = 0;
  virtual std::int32_t Release() = 0;
  virtual std::int32_t AddSubcaseAlias(std::string alias, std::string subcase) = 0;
  virtual std::int32_t AddDataTypeAlias(std::uint32_t dt, std::string alias,
                                        std::string data_type) = 0;
  virtual std::int32_t AddDataTypeAliasByIndex(std::uint32_t dt, std::string alias) = 0;
  virtual std::int32_t AddRequestAlias(std::uint32_t dt, std::string alias,
                                       std::string request) = 0;
  virtual std::int32_t AddComponentAlias(std::uint32_t dt, std::string alias,
                                         std::string component) = 0;
  virtual std::int32_t MarkComponentsAbsent(std::int32_t dt, std::int32_t req,
                                            const std::set<std::string>& names) = 0;
  virtual std::int32_t MarkAllChannelsAbsent() = 0;
  virtual std::int32_t MarkComponentAbsentForAllRequests(std::int32_t dt, std::int32_t comp) = 0;
  virtual std::int32_t MarkOtherComponentsAbsent(std::int32_t dt, std::int32_t req,
                                                 const std::set<std::string>& present) = 0;
  virtual std::int32_t MarkOtherComponentsAbsentList(std::int32_t dt, std::int32_t req,
                                                     std::vector<std::string> present) = 0;
  virtual std::int32_t DeclareChannelAbsent(std::int32_t dt, std::int32_t req,
                                            std::int32_t comp) = 0;
  virtual double GetTargetVersion() = 0;
  virtual void SetSolverName(std::string name) = 0;
  virtual void Reserved51() = 0;
  virtual std::int32_t RegisterOpenFile() = 0;
  virtual void CopyFileInformation(IVFCSharedLibReaderInterface* source) = 0;
  virtual bool AreIndexValuesFilled() = 0;
  virtual std::int32_t ReadAgain() = 0;
  virtual bool IsReservedFlagSet() = 0;
  virtual void Reserved57() = 0;
  virtual bool IsSmallFile() = 0;
  /// 0 releases the reader after identification, 1 keeps it open, else by the file's size.
  virtual void SetReleasePolicy(std::int32_t mode) = 0;
  virtual std::int32_t GetReleasePolicy() = 0;
  virtual bool ShouldReleaseAfterIdentify() = 0;
  virtual ~IVFCSharedLibReaderInterface() = default;
  virtual void RecordDoubleValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                  const double* values, std::int32_t n) = 0;
  virtual void RecordFloatValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                 const float* values, std::int32_t n) = 0;
};

/// What a reader is asked to do.
enum class ExternalReaderOperation : std::int32_t {
  kIdentify = 0,       ///< claim the file with a status of 0 or more and declare its contents
  kReopenAndRead = 1,  ///< read, on a reader made afresh because the first one was released
  kRead = 2,           ///< read, on the reader kept since identification
  kClose = 3,          ///< end; the reader is forgotten afterwards
};

/// Options: "subcase:<index>", "readertargetversion:<version>", "filepath:<path>".
class ExternalReader {
 public:
  /// A negative status is a failure.
  virtual std::int32_t Execute(std::int32_t operation, std::vector<std::string>* options,
                               IVFCSharedLibReaderInterface* callbacks) = 0;

 protected:
  ~ExternalReader() = default;
};

class ExternalReaderFactory {
 public:
  virtual ExternalReader* CreateReader(std::vector<std::string>& options) = 0;
  /// Called once, right after CreateReader; the factory is not used afterwards.
  virtual void Release() = 0;

 protected:
  ~ExternalReaderFactory() = default;
};

}  // namespace quarion::results
