#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "quarion/results/history_objects.hpp"
#include "quarion/results/reader_data.hpp"
#include "results/plugins/data_type_records.hpp"
#include "results/plugins/item_readers.hpp"

namespace quarion::results {

struct SharedReaderLibrary;

/// The run-time type names by which two plug-in set classes are recognised.
bool IsSetOfClass(const rxHistorySet& set, const char* class_name);
inline constexpr const char* kWrapperSetClass = "rxHistoryWrapper";
inline constexpr const char* kMatrixSetClass = "V3RMtxHistorySet";

/// Stands for several plug-in matrix sets of one number and name; the members stay the plug-in's.
class MatrixHistorySet : public rxHistorySet {
 public:
  explicit MatrixHistorySet(const rxHistorySet& first);

  void ReadComponents(rxHistorySetComponentReader& reader) override;
  std::uint32_t ReadItems(rxHistoryItemReader& reader) override;
  std::uint32_t GetIndex() override;

  /// Adds the set when it reports its items by name; under QA_MODE the members are kept sorted
  /// by their names.
  void AddMember(rxHistorySet* set);

  struct Member {
    rxHistorySet* set;
    std::unique_ptr<NameList> names;
  };
  const std::vector<Member>& members() const { return members_; }

 private:
  std::vector<Member> members_;
};

/// The data types of a plug-in file grouped by base name, for the result-type built-ins.
struct PluginResultType {
  std::string name;
  std::string entityName;
  std::vector<std::string> subNames;
};

/// A plug-in file open for one target version; shared by every control object of that file.
struct PluginFileHandle {
  const SharedReaderLibrary* reader = nullptr;
  PluginResultFile* file = nullptr;
  double targetVersion = 0.0;
  std::uint32_t openCount = 0;
};

/// Null when the reader gives no file; a file open already for this target version is shared.
PluginFileHandle* OpenPluginResultFile(const std::string& file_name,
                                       const SharedReaderLibrary& reader);
void ReleasePluginResultFile(const std::string& file_name, PluginFileHandle* handle);

/// What the plug-in adapter keeps of one file read through a plug-in reader.
class _FEReaderPrivateData : public ReaderDataBase {
 public:
  _FEReaderPrivateData(VectorFileControl* owner, std::string file_name, bool tessaloom);
  ~_FEReaderPrivateData() override;

  bool IsUnitSystemKnown() override;
  bool HasTargetVersion() override;
  double GetTargetVersion() override;
  std::string GetReaderName() override;
  bool RequestAbort() override {
    abortRequested = true;
    return true;
  }
  bool IsAbortRequested() override { return abortRequested; }

  /// The record of a data type of the owner; -1 for the abscissas and unknown ones.
  std::int32_t FindPluginDataType(std::uint32_t dt);
  std::unique_ptr<FEHistoryItemReader> CreateHistoryItemReader(const PluginDataTypeRecord& record,
                                                               std::uint32_t subcase);
  /// The set behind the record's component `comp` (kNoEntry: the first, unless the record has a
  /// request table).
  rxHistorySet* FindPluginDataReader(const PluginDataTypeRecord& record, std::uint32_t subcase,
                                     std::uint32_t comp);
  /// The subcase this file was opened for, or null.
  PluginSubcase* Subcase();

  PluginFileHandle* file = nullptr;
  std::vector<std::unique_ptr<PluginDataTypeRecord>> records;
  std::unordered_map<SharedName, std::uint32_t> recordNameIndex;
  std::vector<PluginTocEntry> entries;
  std::vector<rxHistorySet*> sets;
  std::uint32_t subcaseIndex = 0;
  bool complexSubcase = false;
  bool dataDelivered = false;
  bool hasEntries = false;
  bool hasScalarEntries = false;
  bool separatedMagnitudePrefix = false;
  std::unique_ptr<FEHistoryItemReader> requestReader;
  const VectorFileControl* requestReaderControl = nullptr;
  std::uint32_t requestReaderDataType = kNoEntry;
  bool headerReadingOff = false;
  bool plotCache = false;
  std::vector<double> modes;
  std::vector<double> frequencies;
  bool v3rReader = false;
  std::uint32_t targetVersionState = 2;  ///< 2 unknown, 1 yes, 0 no
  double targetVersion;
  std::uint32_t longestSeries = 0;
  bool abortRequested = false;
  bool matchDataTypesByName = false;
  std::string fileName;
  bool tessaloom = false;
  std::map<std::uint32_t, std::uint32_t> dataTypeCache;

  /// Built on first use; they live as long as the file's control object.
  std::optional<std::vector<PluginResultType>> resultTypes;
  std::map<std::uint32_t, std::vector<std::string>> resultTypeComponents;

  struct MergedOrder {
    bool operator()(MatrixHistorySet* a, MatrixHistorySet* b) const;
  };
  std::set<MatrixHistorySet*, MergedOrder> mergedSets;
};

/// The plug-in's sets of the subcase, matrix sets merged for the V3R reader.
void CollectPluginHistorySets(_FEReaderPrivateData& data, PluginSubcase& subcase);
bool IsNonlinearWrapperSet(rxHistorySet* set, bool test_name);
bool HasSingleComponent(rxHistorySet* set, const std::string& text);

/// Copies the per-file plot-cache flag into the process-wide allocator.
void ApplyPlotCacheFlag(const _FEReaderPrivateData& data);

}  // namespace quarion::results
