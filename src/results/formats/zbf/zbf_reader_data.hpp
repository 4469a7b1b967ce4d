#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "results/core/reader_data_helper.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {

/// Appends a copy of `name` unless the list already holds it (byte-wise, case-sensitive).
void AppendUniqueName(NameList& list, const char* name);

/// The name of part `index` (0-based) of a multi-part set: base, the number index + 1 padded with
/// '0' to `digits`, ".zbf".
std::string MakePartFileName(const std::string& base, std::uint32_t index, std::uint32_t digits);

/// Whether `file_name` is a part of a multi-part set whose first part exists; then `base` and
/// `digits` describe the set. Both are cleared first and meaningful only after true.
bool ParseMultiPartZbfName(const std::string& file_name, std::string& base, std::uint32_t& digits);

/// Alias names of subcases, data types, requests and components, kept in index order; the
/// tables grow as names are added. Shared by the readers whose files carry aliases.
class ReaderAliases {
 public:
  const NameList* DataType(std::uint32_t dt) const;
  const NameList* Request(std::uint32_t dt, std::uint32_t req) const;
  const NameList* Component(std::uint32_t dt, std::uint32_t comp) const;
  void AddSubcase(std::uint32_t subcase, const char* name);
  void AddDataType(std::uint32_t dt, const char* name);
  void AddRequest(std::uint32_t dt, std::uint32_t req, const char* name);
  void AddComponent(std::uint32_t dt, std::uint32_t comp, const char* name);
  /// The first index whose list holds the name exactly; ~0 when none.
  std::uint32_t FindSubcase(const char* name) const;
  std::uint32_t FindDataType(const char* name) const;
  std::uint32_t FindRequest(std::uint32_t dt, const char* name) const;
  std::uint32_t FindComponent(std::uint32_t dt, const char* name) const;

 private:
  /// The lowest index whose list holds a name, kept beside the lists for the look-ups.
  using FirstIndex = std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>>;

  std::vector<NameList> subcases_;
  std::vector<NameList> dataTypes_;
  std::vector<std::vector<NameList>> requests_;
  std::vector<std::vector<NameList>> components_;
  FirstIndex subcaseIndex_;
  FirstIndex dataTypeIndex_;
  std::vector<FirstIndex> requestIndex_;
  std::vector<FirstIndex> componentIndex_;
};

/// The private data of readers whose files carry aliases: the alias operations over one
/// ReaderAliases, the channel values and units of the helper.
class ReaderDataWithAliases : public ReaderDataBaseHelper {
 public:
  using ReaderDataBaseHelper::ReaderDataBaseHelper;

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

 protected:
  ReaderAliases aliases_;
};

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
class ZBFReaderPrivateDatatype : public ReaderDataWithAliases {
 public:
  ZBFReaderPrivateDatatype(VectorFileControl* owner, std::string reader_program_path);
  ~ZBFReaderPrivateDatatype() override;

  void AddEntityName(const char* type, std::uint32_t id, const char* name) override;
  std::uint32_t FindEntityIdByName(const char* type, const char* name) override;
  const char* GetEntityName(const char* type, std::uint32_t id) override;
  const EntityNameList* GetEntityList(const char* type) override;
  EntityNameList* GetEntityListForUpdate(const char* type) override;

  // Channel values are the helper's.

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
  /// An entity list with its look-ups: the first position of each id and the first id of each
  /// name in lower case. Entries a caller appends to the list are indexed at the next look-up;
  /// a list handed out for update is indexed anew.
  struct EntityTable {
    EntityNameList list;
    std::unordered_map<std::uint32_t, std::size_t> positions;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> idsByName;
    std::size_t indexed = 0;
    bool stale = false;
    void Index();
  };
  EntityTable* EntityTableOf(const char* type);

  std::string readerProgramPath_;
  std::array<EntityTable, 5> entityNames_;
  std::vector<std::string> unitTypes_;
  std::vector<std::string> units_;
  std::uint32_t hasUnitsState_ = 2;
  std::map<std::string, std::unique_ptr<VectorFileControl>> referencedFiles_;
};

}  // namespace quarion::results
