#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "quarion/results/reader_data.hpp"

namespace quarion::results {

/// Appends a copy of `name` unless the list already holds it (byte-wise, case-sensitive).
void AppendUniqueName(NameList& list, const char* name);

/// The name of part `index` (0-based) of a multi-part set: base, the number index + 1 padded with
/// '0' to `digits`, ".zbf".
std::string MakePartFileName(const std::string& base, std::uint32_t index, std::uint32_t digits);

/// Whether `file_name` is a part of a multi-part set whose first part exists; then `base` and
/// `digits` describe the set. Both are cleared first and meaningful only after true.
bool ParseMultiPartZbfName(const std::string& file_name, std::string& base, std::uint32_t& digits);

/// What the stream knows of a data type beyond the control object's tables.
struct ZbfDataTypeFacts {
  std::string text;         ///< the per-type text
  std::string entityName;   ///< entity type name; empty when none or "unknown"
  std::string entityCode;   ///< entity type code, the same way
  bool longPrefix = false;  ///< request labels use "Node " / "Element "
  std::vector<std::uint32_t> requestIds;  ///< filled when requests are given by id
  /// Per component: the reference text of a computed channel; empty for stored channels.
  std::vector<std::string> referenceTexts;
  /// Per request, its second alternative name.
  NameList requestNotes;
  std::int64_t position = -1;  ///< where the entry of the data type begins in a file
};

/// The private data of a file read as a curve stream, directly or from a reader program. Owned by
/// the control object; holds aliases, entity names, channel values, units, versions, the state of
/// a multi-part set and the control objects of files the stream refers to (owned here).
class ZBFReaderPrivateDatatype : public ReaderDataBase {
 public:
  ZBFReaderPrivateDatatype(VectorFileControl* owner, std::string reader_program_path);
  ~ZBFReaderPrivateDatatype() override;

  const NameList* GetDataTypeAliases(std::uint32_t dt) override;
  const NameList* GetRequestAliases(std::uint32_t dt, std::uint32_t req) override;
  const NameList* GetComponentAliases(std::uint32_t dt, std::uint32_t comp) override;
  void AddSubcaseAlias(std::uint32_t subcase, const char* name) override;
  void AddDataTypeAlias(std::uint32_t dt, const char* name) override;
  void AddRequestAlias(std::uint32_t dt, std::uint32_t req, const char* name) override;
  void AddComponentAlias(std::uint32_t dt, std::uint32_t comp, const char* name) override;
  std::uint32_t FindSubcaseByAlias(const char* name) override;
  std::uint32_t FindDataTypeByAlias(const char* name) override;
  std::uint32_t FindRequestByAlias(std::uint32_t dt, const char* name) override;
  std::uint32_t FindComponentByAlias(std::uint32_t dt, const char* name) override;

  void AddEntityName(const char* type, std::uint32_t id, const char* name) override;
  std::uint32_t FindEntityIdByName(const char* type, const char* name) override;
  const char* GetEntityName(const char* type, std::uint32_t id) override;
  const EntityNameList* GetEntityList(const char* type) override;
  EntityNameList* GetEntityListForUpdate(const char* type) override;

  std::uint32_t GetNumChannelValues(const ChannelKey& channel) override;
  const ChannelValue* FindChannelValueOccurrence(const char* name, std::uint32_t request,
                                                 std::uint32_t occurrence) override;
  const ChannelValue* FindChannelValue(const ChannelKey& channel, const char* name) override;
  const ChannelValue* GetChannelValue(const ChannelKey& channel, std::uint32_t n) override;
  /// The stored kind is always 2, whatever `kind` says.
  void SetChannelValue(const ChannelKey& channel, const char* name, const char* label,
                       const char* value, std::int32_t kind) override;

  bool IsUnitSystemKnown() override;
  /// Computed at the first call and kept.
  bool HasUnitInformation() override;
  void SetDataTypeUnit(std::uint32_t dt, const char* unit) override;
  void SetDataTypeUnitType(std::uint32_t dt, const char* unit_type) override;
  std::string GetUnitType(const ChannelKey& channel) override;
  std::string GetUnit(const ChannelKey& channel) override;
  void ClearUnits() {
    units_.clear();
    unitTypes_.clear();
  }

  double GetFormatVersion() override { return formatVersion; }
  bool HasTargetVersion() override { return formatVersion >= 12.1; }
  double GetTargetVersion() override { return targetVersion; }
  std::string GetReaderName() override;
  bool RequestAbort() override {
    abortRequested = true;
    return true;
  }
  bool IsAbortRequested() override { return abortRequested; }

  /// The control object of another result file, opened once per key and owned here; null for an
  /// empty name or a file no reader identified.
  VectorFileControl* OpenReferencedFile(std::uint32_t subcase, const std::string& file_name,
                                        std::int32_t first, std::int32_t last, std::int32_t step);

  // Written by the stream reader.
  double targetVersion = 0.0;
  double formatVersion = 0.0;
  std::string partBaseName;
  std::uint32_t partDigits = 0;
  std::uint8_t valueWidthPerBlock = 1;
  std::uint8_t valueKindPerBlock = 1;
  std::uint32_t defaultValueWidth = 8;
  bool abortRequested = false;
  /// The stream's own facts per data type, and the string list of a program's stream.
  std::vector<ZbfDataTypeFacts> dataTypes;
  std::vector<std::string> stringList;
  /// Names of the appended secondary abscissa and of the primary one, as the stream gave them.
  std::string secondaryAbscissaName;

 private:
  using Key = std::tuple<std::int16_t, std::int32_t, std::int32_t>;
  struct EntityTable {
    EntityNameList list;
    std::unordered_set<std::uint32_t> ids;
  };
  EntityTable* EntityTableOf(const char* type);

  std::string readerProgramPath_;
  std::vector<NameList> subcaseAliases_;
  std::vector<NameList> dataTypeAliases_;
  std::vector<std::vector<NameList>> requestAliases_;
  std::vector<std::vector<NameList>> componentAliases_;
  std::array<EntityTable, 5> entityNames_;
  std::map<Key, std::vector<ChannelValue>> channelValues_;
  std::vector<std::string> unitTypes_;
  std::vector<std::string> units_;
  std::uint32_t hasUnitsState_ = 2;
  std::map<std::string, std::unique_ptr<VectorFileControl>> referencedFiles_;
};

}  // namespace quarion::results
