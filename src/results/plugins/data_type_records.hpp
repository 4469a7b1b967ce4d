#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quarion/results/short_string.hpp"

namespace quarion::results {

class VectorFileControl;
class _FEReaderPrivateData;
class FEHistorySetCompReader;
class rxHistorySet;

inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;

/// A pooled name: equal texts share one string, so pooled names compare by identity. Each holder
/// holds one count. The pool is process-wide and unlocked.
using SharedName = const std::string*;
SharedName AcquireSharedName(const std::string& text);
SharedName AcquireSharedNameC(const char* text);
void ReleaseSharedName(SharedName name);
/// Acquires the new name, then releases the field's old one.
void AssignSharedName(SharedName& field, const char* text);
/// Names alive in the pool, for tests.
std::size_t SharedNamePoolSize();

/// In a record: {display name, index of the entry that supplies it (kNoEntry: none), phase}. In an
/// entry: {the plug-in's component name, position of its display name in the record}.
struct PluginComponentRef {
  std::string name;
  std::uint32_t index = 0;
  bool phase = false;
};

/// Requests of a scalar-set record, asked of its members on demand.
struct PluginRequestTable {
  struct Member {
    std::vector<std::uint32_t> ids;
    NameList names;
  };
  std::unique_ptr<std::vector<std::uint32_t>> ids;
  std::unique_ptr<NameList> names;
  std::map<std::uint32_t, Member> members;  ///< by the entry's set index
  bool requestsDiffer = false;
  bool built = false;
};

/// One data type made from the plug-in's history sets.
struct PluginDataTypeRecord {
  PluginDataTypeRecord() = default;
  PluginDataTypeRecord(const PluginDataTypeRecord&) = delete;
  PluginDataTypeRecord& operator=(const PluginDataTypeRecord&) = delete;
  ~PluginDataTypeRecord();

  /// name, then " (label)", " (Time History)" and " [entity type name]" as the flags say.
  std::string DisplayName() const;

  SharedName name = nullptr;
  SharedName label = nullptr;
  SharedName entityText = nullptr;
  std::uint32_t entityType = 0;
  std::vector<PluginComponentRef> components;
  bool byId = false;
  bool timeHistory = false;
  std::int32_t requestCount = -1;
  bool showTimeHistory = false;
  bool showEntity = false;
  bool showLabel = false;
  std::uint32_t requestOrder = 0;  ///< 0 unknown, 1 non-decreasing ids, 2 not
  std::unique_ptr<PluginRequestTable> requestTable;
};

/// One history set and the record components it feeds.
struct PluginTocEntry {
  std::string name;
  std::uint32_t setIndex = 0;
  std::vector<PluginComponentRef> components;
};

const char* EntityTypeName(std::uint32_t code);
const char* EntityTypePrefix(std::uint32_t code, bool abbreviated);

/// The 13 standard tensor components, in display order.
const std::vector<std::string>& TensorComponentOrder();

void ClassifyPluginDataType(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                            const std::string& entity_text, bool tessaloom);
void AddPluginTocEntry(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                       PluginTocEntry& entry, const std::string& display_base,
                       const std::string& component, const char* sub_name,
                       std::uint32_t set_index, std::int64_t component_index, bool phase);
void AddPluginComplexTocEntries(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                                PluginTocEntry& entry, const std::string& base_name,
                                const std::string& component, const char* sub_name,
                                std::uint32_t set_index, std::int64_t component_index);
void AddPluginPhaseTocEntries(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                              PluginTocEntry& entry, const std::string& base_name,
                              const std::string& component, const char* sub_name,
                              std::uint32_t set_index, std::int64_t component_index);
void AddPluginTocComponent(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                           PluginTocEntry& entry, const FEHistorySetCompReader& components,
                           const std::string& name, const char* sub_name, std::uint32_t set_index,
                           bool phase);
void AddPluginTensorTocEntries(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                               PluginTocEntry& entry, const FEHistorySetCompReader& components,
                               const char* sub_name, std::uint32_t set_index);

/// Position of `id` in `ids`, or ids.size(). Settles the record's request order on first use:
/// sorted ids are searched by halving.
std::size_t FindPluginRequestIndex(PluginDataTypeRecord& record,
                                   const std::vector<std::uint32_t>& ids, std::uint32_t id);
/// Merges `added` into `holder`: true when the merged list's length differs from `added`'s.
bool MergeSortedIds(std::unique_ptr<std::vector<std::uint32_t>>& holder,
                    const std::vector<std::uint32_t>* added);
bool MergeSortedNames(std::unique_ptr<NameList>& holder, const NameList* added);
void AppendUniqueShortString(NameList& list, ShortString name);
/// The channel holds a vector that another channel owns as well.
bool IsChannelRead(const VectorFileControl& control, std::int16_t dt, std::int32_t req,
                   std::int32_t comp);

}  // namespace quarion::results
