#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "quarion/results/reader_library.hpp"

namespace quarion::results {

class VectorFileControl;

/// The call-back object over one control object, which it does not own. Names compare byte for
/// byte; adders find before they append, through hash indexes beside the ordered lists.
class VFCSharedLibReaderInterfaceImpl : public IVFCSharedLibReaderInterface {
 public:
  explicit VFCSharedLibReaderInterfaceImpl(VectorFileControl* owner) : owner_(owner) {}
  ~VFCSharedLibReaderInterfaceImpl() override;

  std::int32_t MarkChannelAbsent(std::int32_t dt, std::int32_t req, std::int32_t comp) override;
  std::string GetFilePath() override;
  void SetLibraryReaderKind() override;
  void Reserved3() override {}
  std::uint32_t GetSubcaseIndex() override;
  std::uint32_t GetNumDataTypes() override;
  std::uint32_t GetNumRequests(std::uint32_t dt) override;
  std::uint32_t GetNumComponents(std::uint32_t dt) override;
  bool HasMarks(std::uint32_t dt) override;
  bool IsRequestMarked(std::uint32_t dt, std::uint32_t req) override;
  bool IsMarked(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) override;
  void MarkAllChannels() override;
  bool IsVectorEmpty(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) override;
  std::int32_t CreateMarkedVectors(std::int32_t width) override;
  std::uint32_t AddSubcase(std::string name, std::uint32_t* index,
                           std::uint32_t* is_open_subcase) override;
  IVFCSharedLibReaderInterface* CreateSubcaseControl(std::uint32_t subcase) override;
  bool GetDataTypeList(std::vector<std::string>& list, bool with_abscissas) override;
  std::int32_t AddIndexDataType() override;
  std::int32_t FillIndexValues(std::int32_t width) override;
  std::int32_t AddDataType(const char* name, std::uint32_t kind, std::uint32_t* index) override;
  void SetRequestCapacity(std::int32_t dt, std::size_t n) override;
  std::int32_t SetNextRequestName(const char* name, std::int32_t dt, std::uint32_t* index) override;
  std::int32_t AddRequest(const char* name, std::int32_t dt, std::uint32_t* index) override;
  std::int32_t AddComponent(const char* name, std::int32_t dt, std::uint32_t* index) override;
  std::int32_t AddComponents(const std::vector<std::string>& names, std::int32_t dt,
                             std::vector<std::int32_t>& positions) override;
  std::int32_t FindComponents(const std::vector<std::string>& names, std::int32_t dt,
                              std::vector<std::uint32_t>& positions) override;
  std::int32_t AppendDoubleValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                  const double* values, std::size_t n) override;
  std::int32_t AppendFloatValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                                 const float* values, std::size_t n) override;
  void RecordDeclaration(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         std::int32_t) override {}
  void Reserved29() override {}
  std::int32_t GetValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                         std::vector<double>& values) override;
  std::int32_t SetDoubleValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                               const double* values, std::size_t n) override;
  std::int32_t SetFloatValues(std::int32_t dt, std::int32_t req, std::int32_t comp,
                              const float* values, std::size_t n) override;
  std::int32_t EnsureVector(std::int32_t dt, std::int32_t req, std::int32_t comp,
                            std::int32_t width, bool create) override;
  std::int32_t SetDataTypeUnit(std::uint32_t dt, std::string unit) override;
  std::int32_t SetChannelValue(std::int16_t dt, std::int32_t req, std::int32_t comp,
                               const char* name, const char* label, const char* value,
                               std::int32_t kind) override;
  std::int32_t SetAbscissaChannel(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                                  std::uint32_t adt, std::uint32_t areq,
                                  std::uint32_t acomp) override;
  std::int32_t Release() override;
  std::int32_t AddSubcaseAlias(std::string alias, std::string subcase) override;
  std::int32_t AddDataTypeAlias(std::uint32_t dt, std::string alias,
                                std::string data_type) override;
  std::int32_t AddDataTypeAliasByIndex(std::uint32_t dt, std::string alias) override;
  std::int32_t AddRequestAlias(std::uint32_t dt, std::string alias, std::string request) override;
  std::int32_t AddComponentAlias(std::uint32_t dt, std::string alias,
                                 std::string component) override;
  std::int32_t MarkComponentsAbsent(std::int32_t dt, std::int32_t req,
                                    const std::set<std::string>& names) override;
  std::int32_t MarkAllChannelsAbsent() override;
  std::int32_t MarkComponentAbsentForAllRequests(std::int32_t dt, std::int32_t comp) override;
  std::int32_t MarkOtherComponentsAbsent(std::int32_t dt, std::int32_t req,
                                         const std::set<std::string>& present) override;
  std::int32_t MarkOtherComponentsAbsentList(std::int32_t dt, std::int32_t req,
                                             std::vector<std::string> present) override;
  std::int32_t DeclareChannelAbsent(std::int32_t dt, std::int32_t req,
                                    std::int32_t comp) override {
    return MarkChannelAbsent(dt, req, comp);
  }
  double GetTargetVersion() override;
  void SetSolverName(std::string name) override;
  void Reserved51() override {}
  std::int32_t RegisterOpenFile() override;
  void CopyFileInformation(IVFCSharedLibReaderInterface* source) override;
  bool AreIndexValuesFilled() override { return indexValuesFilled_; }
  std::int32_t ReadAgain() override;
  bool IsReservedFlagSet() override { return false; }
  void Reserved57() override {}
  bool IsSmallFile() override;
  void SetReleasePolicy(std::int32_t mode) override { releasePolicy_ = mode; }
  std::int32_t GetReleasePolicy() override { return releasePolicy_; }
  bool ShouldReleaseAfterIdentify() override;
  void RecordDoubleValues(std::int32_t, std::int32_t, std::int32_t, const double*,
                          std::int32_t) override {}
  void RecordFloatValues(std::int32_t, std::int32_t, std::int32_t, const float*,
                         std::int32_t) override {}

  VectorFileControl* owner() const { return owner_; }

 private:
  bool ValidDataType(std::int32_t dt) const;
  bool ValidChannel(std::int32_t dt, std::int32_t req, std::int32_t comp) const;
  /// Finds or appends a request or component name of `dt`.
  std::int32_t AddName(bool component, const char* name, std::int32_t dt, std::uint32_t* index);

  VectorFileControl* owner_;
  bool indexValuesFilled_ = false;
  std::int32_t releasePolicy_ = -1;
  /// The control objects of further subcases made here, until RegisterOpenFile hands them on.
  std::vector<std::unique_ptr<VectorFileControl>> subcaseControls_;
  /// Per data type, the first position of each request and component name, beside the lists.
  struct NameIndex {
    std::unordered_map<std::string, std::uint32_t> positions;
    std::size_t covered = 0;  ///< entries of the list indexed so far
  };
  std::vector<NameIndex> requestIndex_;
  std::vector<NameIndex> componentIndex_;
  /// For a control object made by CreateSubcaseControl: the call-back object that holds it.
  VFCSharedLibReaderInterfaceImpl* creator_ = nullptr;
};

}  // namespace quarion::results
