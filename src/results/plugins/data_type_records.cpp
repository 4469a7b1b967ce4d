/*
 * Keeps a process-wide pool of counted names and builds the lists that tie a plug-in's history-set
 * columns to the data types shown to users. A record holds pooled name, label and entity text,
 * which classification adjusts and DisplayName joins. The Toc functions funnel into
 * AddPluginTocEntry, which writes a pair of links: from the record's component to its entry, and
 * from the entry's column back to the component. Tensor sets get a fixed layout before their extra
 * columns. The rest looks up request ids and merges request lists, with the search order
 * remembered in the record.
 */
#include "results/plugins/data_type_records.hpp"

#include <algorithm>
#include <unordered_map>

#include "results/core/vector_file_control.hpp"
#include "results/plugins/item_readers.hpp"
#include "results/plugins/private_data.hpp"

namespace quarion::results {
namespace {

// The map key is a view into this string. Holding the string by pointer keeps its characters at
// one address while the struct is moved into the map.
struct PooledName {
  std::unique_ptr<std::string> text;
  std::size_t count = 0;
};

// Never destroyed, for the records of control objects that die at exit.
std::unordered_map<std::string_view, PooledName>& Pool() {
  static auto* pool = new std::unordered_map<std::string_view, PooledName>;
  return *pool;
}

struct EntityRow {
  const char* name;
  const char* prefix;
  const char* abbreviated;
};

// Indexed directly by entity type code, so the row order is part of the contract: code 2 must stay
// "Elements". ClassifyPluginDataType also tests codes 1 and 2 by number.
constexpr EntityRow kEntityTypes[] = {
    {"Unknown", "", "Q"},
    {"Nodes", "Node ", "N"},
    {"Elements", "Element ", "E"},
    {"Surface", "Surface ", "Surf "},
    {"Volume", "Volume ", "Vol "},
    {"Part", "Part ", "Part "},
    {"Assembly", "Assembly ", "Assembly "},
    {"Set", "Set ", "Set "},
    {"Model", "Model ", "Model "},
    {"System", "System ", "Sys "},
};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

}  // namespace

SharedName AcquireSharedName(const std::string& text) {
  auto& pool = Pool();
  if (const auto found = pool.find(text); found != pool.end()) {
    ++found->second.count;
    return found->second.text.get();
  }
  auto owned = std::make_unique<std::string>(text);
  const std::string* name = owned.get();
  // The key must view the pooled copy, not `text`, which may be gone once the caller returns.
  // `name` stays valid because moving the pointer does not move the string.
  pool.emplace(std::string_view(*name), PooledName{std::move(owned), 1});
  return name;
}

// Null stays null, so "no name" remains distinct from the pooled empty string that "" yields.
SharedName AcquireSharedNameC(const char* text) {
  return text == nullptr ? nullptr : AcquireSharedName(text);
}

void ReleaseSharedName(SharedName name) {
  if (name == nullptr) return;
  auto& pool = Pool();
  const auto found = pool.find(std::string_view(*name));
  // A count of 2 drops to 1 and the name stays; at 0 the key and its string go together, and
  // pointers to that name dangle.
  if (found == pool.end() || --found->second.count > 0) return;
  pool.erase(found);
}

void AssignSharedName(SharedName& field, const char* text) {
  // Acquiring first matters when `text` points into the field's own string: releasing a last count
  // first would free the characters about to be read.
  const SharedName name = AcquireSharedNameC(text);
  ReleaseSharedName(field);
  field = name;
}

std::size_t SharedNamePoolSize() { return Pool().size(); }

const char* EntityTypeName(std::uint32_t code) {
  return code < std::size(kEntityTypes) ? kEntityTypes[code].name : "Unknown";
}

// Codes of 10 and above give an empty prefix in both forms, whereas code 0 gives "Q" when
// abbreviated.
const char* EntityTypePrefix(std::uint32_t code, bool abbreviated) {
  if (code >= std::size(kEntityTypes)) return "";
  return abbreviated ? kEntityTypes[code].abbreviated : kEntityTypes[code].prefix;
}

const std::vector<std::string>& TensorComponentOrder() {
  static const std::vector<std::string> order = {
      "vonMises", "P1 (major)", "P2 (mid)", "P3 (minor)", "MaxShear", "Intensity", "XX",
      "YY",       "ZZ",         "XY",       "YZ",         "ZX",       "Pressure"};
  return order;
}

// Gives back the one count held by each non-null name field. Copying is deleted because a copy
// would give the same counts back twice.
PluginDataTypeRecord::~PluginDataTypeRecord() {
  requestTable.reset();
  components.clear();
  ReleaseSharedName(entityText);
  ReleaseSharedName(label);
  ReleaseSharedName(name);
}

// For example, name "Stress", label "2D", entity type 2 and the label and entity flags set give
// "Stress (2D) [Elements]". AppendRecordDataTypes uses the result as the data type's unique name.
std::string PluginDataTypeRecord::DisplayName() const {
  std::string display = name != nullptr ? *name : "";
  if (showLabel) display += " (" + (label != nullptr ? *label : std::string()) + ")";
  if (showTimeHistory) display += " (Time History)";
  if (showEntity) display += std::string(" [") + EntityTypeName(entityType) + "]";
  return display;
}

void ClassifyPluginDataType(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                            const std::string& text, bool tessaloom) {
  if (record.entityType == 1) {
    if (text == "Node" || text == "Nodes" || text == "Global Node" || text == "Global Nodes") {
      AssignSharedName(record.label, "");
    }
  } else if (record.entityType == 2) {
    // Stays null for an unrecognised element text, which leaves the record's present label alone.
    const char* label = nullptr;
    if (StartsWith(text, "Beam") || StartsWith(text, "1D")) {
      label = "1D";
    } else if (StartsWith(text, "Shell") || StartsWith(text, "2D") || text == "ELEMENT_SHELL") {
      label = "2D";
    } else if (text == "ELEMENT_TSHELL") {
      // The label for this element kind depends on the target version: 19.0 gives "3D", 20.0 gives
      // "TSHELL".
      label = data.targetVersion >= 20.0 ? "TSHELL" : "3D";
    } else if (StartsWith(text, "Brick") || StartsWith(text, "Solid") || text == "Thick Shell" ||
               text == "ELEMENT_SOLID" || StartsWith(text, "3D")) {
      label = "3D";
    }
    if (label != nullptr) AssignSharedName(record.label, label);
  }
  // Overrides whatever label was chosen above and returns before the name is examined, so neither
  // show flag is set on this path.
  if (tessaloom) {
    AssignSharedName(record.label, "");
    return;
  }
  const std::string name = record.name != nullptr ? *record.name : "";
  // "Stress (Time History)" is stored as "Stress" plus a flag, and DisplayName adds the suffix
  // back. A label is not switched on for such names.
  if (const std::size_t cut = name.find(" (Time History)"); cut != std::string::npos) {
    AssignSharedName(record.name, name.substr(0, cut).c_str());
    record.showTimeHistory = true;
  } else if (record.label != nullptr && !record.label->empty()) {
    record.showLabel = true;
  }
}

// The entry must become the next element of data.entries, since its index is taken from the
// present size. component_index is the plug-in's column, or -1 for a component that is shown but
// has no source.
void AddPluginTocEntry(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                       PluginTocEntry& entry, const std::string& display_base,
                       const std::string& component, const char* sub_name,
                       std::uint32_t set_index, std::int64_t component_index, bool phase) {
  std::string display = display_base;
  if (sub_name != nullptr) display += std::string(" (") + sub_name + ")";
  std::uint32_t entry_index = kNoEntry;
  if (component_index != -1) {
    const auto c = static_cast<std::size_t>(component_index);
    // Columns can arrive in any order: column 4 on an empty list grows it to 5, leaving slots 0 to
    // 3 with empty names until they are filled.
    if (entry.components.size() < c + 1) entry.components.resize(c + 1);
    // The record's size is the position the new component will take, so this must run before the
    // push_back below. A repeated column overwrites its earlier link.
    entry.components[c] = {component, static_cast<std::uint32_t>(record.components.size()), false};
    entry.setIndex = set_index;
    entry_index = static_cast<std::uint32_t>(data.entries.size());
  }
  record.components.push_back({std::move(display), entry_index, phase});
}

namespace {

/// "MAG | " + base or "PHA | " + base; "Mag" + base or "Ph" + base for the one reader that
/// joins them, unless its subcase asks for the separated form.
std::string ComplexPartName(const _FEReaderPrivateData& data, bool phase, const std::string& base) {
  const bool separated = !data.tessaloom || data.separatedMagnitudePrefix;
  if (phase) return (separated ? "PHA | " : "Ph") + base;
  return (separated ? "MAG | " : "Mag") + base;
}

}  // namespace

// Adds the magnitude part alone. The prefix goes into the display name, while the entry keeps the
// plug-in's own component name.
void AddPluginComplexTocEntries(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                                PluginTocEntry& entry, const std::string& base_name,
                                const std::string& component, const char* sub_name,
                                std::uint32_t set_index, std::int64_t component_index) {
  AddPluginTocEntry(data, record, entry, ComplexPartName(data, false, base_name), component,
                    sub_name, set_index, component_index, false);
}

// The phase counterpart, marked by the phase flag in the record's component.
void AddPluginPhaseTocEntries(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                              PluginTocEntry& entry, const std::string& base_name,
                              const std::string& component, const char* sub_name,
                              std::uint32_t set_index, std::int64_t component_index) {
  AddPluginTocEntry(data, record, entry, ComplexPartName(data, true, base_name), component,
                    sub_name, set_index, component_index, true);
}

void AddPluginTocComponent(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                           PluginTocEntry& entry, const FEHistorySetCompReader& components,
                           const std::string& name, const char* sub_name, std::uint32_t set_index,
                           bool phase) {
  // A component the set lacks is dropped without a trace, unlike the placeholders of the tensor
  // layout.
  const std::int64_t position = components.Find(name);
  if (position < 0) return;
  AddPluginTocEntry(data, record, entry, name, name, sub_name, set_index, position, phase);
}

// Starting from an empty record, the standard components take positions 0 to 12 whether present or
// not, so "XX" is at 6. The set's other components follow from 13 in the set's order.
void AddPluginTensorTocEntries(const _FEReaderPrivateData& data, PluginDataTypeRecord& record,
                               PluginTocEntry& entry, const FEHistorySetCompReader& components,
                               const char* sub_name, std::uint32_t set_index) {
  const std::vector<std::string>& order = TensorComponentOrder();
  for (const std::string& standard : order) {
    if (components.Find(standard) >= 0) {
      AddPluginTocComponent(data, record, entry, components, standard, sub_name, set_index, false);
    } else {
      std::string display = standard;
      if (sub_name != nullptr) display += std::string(" (") + sub_name + ")";
      // A placeholder keeps the later positions fixed. It touches no entry, and kNoEntry marks it
      // as having no source.
      record.components.push_back({std::move(display), kNoEntry, false});
    }
  }
  for (const std::string& name : components.names) {
    if (std::find(order.begin(), order.end(), name) != order.end()) continue;
    AddPluginTocComponent(data, record, entry, components, name, sub_name, set_index, false);
  }
}

std::size_t FindPluginRequestIndex(PluginDataTypeRecord& record,
                                   const std::vector<std::uint32_t>& ids, std::uint32_t id) {
  // Returns before the order is settled, so an empty list does not mark the record as sorted.
  if (ids.empty()) return ids.size();
  // The order is tested once per record, so later calls must pass ids in the same kind of order;
  // an unsorted list under order 1 would be searched wrongly.
  if (record.requestOrder == 0) {
    record.requestOrder = std::is_sorted(ids.begin(), ids.end()) ? 1 : 2;
  }
  if (record.requestOrder == 1) {
    // With ids {3, 5, 5, 9}, id 5 gives 1, the first match, as the linear search would; id 6 lands
    // on 9 and gives 4, meaning absent.
    const auto found = std::lower_bound(ids.begin(), ids.end(), id);
    return found != ids.end() && *found == id ? static_cast<std::size_t>(found - ids.begin())
                                              : ids.size();
  }
  return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

namespace {

// False does not mean unchanged. {1, 3} merged with {2, 3} gives {1, 2, 3} and true; {1, 2} merged
// with {1, 2, 3} gives the same list but false, as the result is no longer than `added`.
template <typename List, typename Less>
bool MergeSorted(std::unique_ptr<List>& holder, const List* added, Less less) {
  if (added == nullptr || added->empty()) return false;
  if (!holder) holder = std::make_unique<List>();
  // The first list is copied as it stands, without sorting or removing duplicates.
  if (holder->empty()) {
    *holder = *added;
    return false;
  }
  if (*holder == *added) return false;
  holder->insert(holder->end(), added->begin(), added->end());
  // Sorting must come first, because std::unique removes equal neighbours only.
  std::sort(holder->begin(), holder->end(), less);
  holder->erase(std::unique(holder->begin(), holder->end()), holder->end());
  return holder->size() != added->size();
}

}  // namespace

bool MergeSortedIds(std::unique_ptr<std::vector<std::uint32_t>>& holder,
                    const std::vector<std::uint32_t>* added) {
  return MergeSorted(holder, added, std::less<>());
}

bool MergeSortedNames(std::unique_ptr<NameList>& holder, const NameList* added) {
  return MergeSorted(holder, added, [](const ShortString& a, const ShortString& b) {
    return a.view() < b.view();
  });
}

// Keeps the order of first appearance, unlike the sorted merges, at the cost of a linear search
// per call.
void AppendUniqueShortString(NameList& list, ShortString name) {
  if (std::find(list.begin(), list.end(), name) != list.end()) return;
  list.push_back(std::move(name));
}

bool IsChannelRead(const VectorFileControl& control, std::int16_t dt, std::int32_t req,
                   std::int32_t comp) {
  if (control.sharedChannels.empty()) return false;
  ChannelKey key;
  key.data_type = dt;
  key.request = req;
  key.component = comp;
  return control.sharedChannels.contains(key);
}

}  // namespace quarion::results
