/*
 * Shares open plug-in result files between the objects that read them and finds the history set
 * behind a data type's component. Open files sit in a table keyed by target version and file name,
 * with a count of opens that the reader data's destructor gives back. CollectPluginHistorySets
 * fills the list of sets, merging matrix sets of equal index and name. Lookups then run from data
 * type to record, from a record's component to an entry, and from the entry's setIndex to that
 * list, so the order of the list must match the indices the entries hold.
 */
#include "results/plugins/private_data.hpp"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sstream>
#include <typeinfo>

#include "expr/functions/host_hooks.hpp"
#include "results/core/guards.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/plot_allocator.hpp"
#include "results/plugins/shared_reader_library.hpp"
#include "runtime/platform/environment.hpp"

#include <cxxabi.h>

namespace quarion::results {
namespace {

/// The class name of an object's dynamic type without its namespaces.
std::string DynamicClassName(const rxHistorySet& set) {
  const char* mangled = typeid(set).name();
  int status = 0;
  // The demangler returns memory from malloc, so the pointer frees it with std::free rather than
  // delete.
  std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  // The part after the last "::" stays: "quarion::results::MatrixHistorySet" gives
  // "MatrixHistorySet". If demangling failed, the mangled name goes through the same cut.
  if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) {
    name.erase(0, colon + 2);
  }
  return name;
}

// Decided on the first call and kept for the process. Any non-empty value turns it on, even "0".
bool QaMode() {
  static const bool on = [] {
    const auto value = FindSetting("QA_MODE");
    return value && !value->empty();
  }();
  return on;
}

// Compares name by name, and a list that is the beginning of another comes first: {"a"} before
// {"a", "b"}.
bool NamesBefore(const NameList& a, const NameList& b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const ShortString& x, const ShortString& y) { return x.view() < y.view(); });
}

using OpenFiles = std::map<double, std::map<std::string, std::unique_ptr<PluginFileHandle>>>;
// Never destroyed, for the control objects that die at exit.
OpenFiles& OpenPluginFiles() {
  static auto* files = new OpenFiles;
  return *files;
}

// Default stream formatting drops trailing zeros: 19.1 gives "19.1", 20.0 gives "20".
std::string FormatVersion(double version) {
  std::ostringstream text;
  text << version;
  return text.str();
}

}  // namespace

bool IsSetOfClass(const rxHistorySet& set, const char* class_name) {
  return DynamicClassName(set) == class_name;
}

// Copies the labels but adds no member; until AddMember takes one, GetIndex answers 0 and the
// reads deliver nothing.
MatrixHistorySet::MatrixHistorySet(const rxHistorySet& first) {
  subcase = first.subcase;
  name = first.name;
  entityText = first.entityText;
  entityType = first.entityType;
}

// The first member speaks for the whole merged set, so the components of the others are not asked
// for.
void MatrixHistorySet::ReadComponents(rxHistorySetComponentReader& reader) {
  if (!members_.empty() && members_.front().set != nullptr) {
    members_.front().set->ReadComponents(reader);
  }
}

// Members append to the same reader in member order, so an item's position depends on that order.
std::uint32_t MatrixHistorySet::ReadItems(rxHistoryItemReader& reader) {
  std::uint32_t sum = 0;
  for (const Member& member : members_) {
    if (member.set != nullptr) sum += member.set->ReadItems(reader);
  }
  return sum;
}

std::uint32_t MatrixHistorySet::GetIndex() {
  return members_.empty() || members_.front().set == nullptr ? 0 : members_.front().set->GetIndex();
}

// Reads the set's items once to learn their names. A set that delivers no items or no names is
// left out.
void MatrixHistorySet::AddMember(rxHistorySet* set) {
  const bool sorted = QaMode();
  FEHistoryItemReader reader("Unknown", true);
  const std::uint32_t delivered = set->ReadItems(reader);
  if (delivered == 0 || reader.GetNames() == nullptr) return;
  members_.push_back({set, reader.TakeNames()});
  if (sorted) {
    // Sorting by names makes the item order independent of the order in which the members were
    // added; otherwise that order stands.
    std::sort(members_.begin(), members_.end(),
              [](const Member& a, const Member& b) { return NamesBefore(*a.names, *b.names); });
  }
}

// A file already open under the current version and name gets one more count; otherwise the reader
// opens it. A failed open returns null and stores no handle, so a later call tries again.
PluginFileHandle* OpenPluginResultFile(const std::string& file_name,
                                       const SharedReaderLibrary& reader) {
  const double version = GetReaderTargetVersion();
  auto& by_name = OpenPluginFiles()[version];
  if (const auto found = by_name.find(file_name); found != by_name.end()) {
    ++found->second->openCount;
    return found->second.get();
  }
  PluginResultFile* file = nullptr;
  {
    MessageCallbackSuspender quiet;
    // Must precede the open, so that the variable already holds the version under which the handle
    // is filed.
    SetEnvironment("ZW_READER_TARGET_VERSION", FormatVersion(version));
    file = OpenSharedReaderFile(reader, file_name, &GetPlotAllocator());
  }
  if (file == nullptr) return nullptr;
  auto handle = std::make_unique<PluginFileHandle>();
  handle->reader = &reader;
  handle->file = file;
  handle->targetVersion = version;
  // One reference stands for all openers; openCount tracks them, and the last release gives the
  // reference back.
  file->AddRef();
  handle->openCount = 1;
  return (by_name[file_name] = std::move(handle)).get();
}

// With openCount 2 the first call only lowers it to 1, and the second closes the file. The name
// must be the one used to open.
void ReleasePluginResultFile(const std::string& file_name, PluginFileHandle* handle) {
  if (handle == nullptr) return;
  if (--handle->openCount >= 1) return;
  // The handle's own version is the key, since the current target version may have changed since
  // the open.
  auto& by_name = OpenPluginFiles()[handle->targetVersion];
  const auto found = by_name.find(file_name);
  if (found == by_name.end() || found->second.get() != handle) return;
  // Taken out of the table before Release, so the entry is gone by the time the plug-in's code
  // runs.
  std::unique_ptr<PluginFileHandle> owned = std::move(found->second);
  by_name.erase(found);
  if (owned->file != nullptr && CountSharedReaders() != 0) owned->file->Release();
}

_FEReaderPrivateData::_FEReaderPrivateData(VectorFileControl* owner, std::string file_name,
                                           bool tessaloom)
    : ReaderDataBase(owner),
      targetVersion(GetReaderTargetVersion()),
      fileName(std::move(file_name)),
      tessaloom(tessaloom) {}

// The request reader and the records go before the file they were built from is released.
_FEReaderPrivateData::~_FEReaderPrivateData() {
  ApplyPlotCacheFlag(*this);
  requestReader.reset();
  records.clear();
  ReleasePluginResultFile(fileName, file);
  file = nullptr;
  for (MatrixHistorySet* set : mergedSets) delete set;
  // Clearing does not call the ordering, so the pointers just deleted are not followed.
  mergedSets.clear();
}

// Sets with equal index and equal name count as the same one, which is what makes them merge.
bool _FEReaderPrivateData::MergedOrder::operator()(MatrixHistorySet* a, MatrixHistorySet* b) const {
  const std::uint32_t ia = a->GetIndex();
  const std::uint32_t ib = b->GetIndex();
  if (ia != ib) return ia < ib;
  return a->name < b->name;
}

bool _FEReaderPrivateData::IsUnitSystemKnown() {
  if (owner() == nullptr) return false;
  const char* solver = owner()->GetSolverName();
  if (solver == nullptr) return false;
  const std::string_view name(solver);
  return name == "LS-DYNA" || name == "Nastran" || name == "ABAQUS";
}

// State 2 means undecided; the first call settles it to 1 or 0 for good, so the solver name should
// be known by then. Version 19.1 gives 1 at once, while 18.0 depends on the solver.
bool _FEReaderPrivateData::HasTargetVersion() {
  if (targetVersionState == 2) {
    if (targetVersion >= 19.1) {
      targetVersionState = 1;
    } else if (owner() != nullptr) {
      const char* solver = owner()->GetSolverName();
      targetVersionState = solver != nullptr && std::strcmp(solver, "PAM-CRASH") == 0 ? 1 : 0;
    } else {
      targetVersionState = 0;
    }
  }
  return targetVersionState == 1;
}

double _FEReaderPrivateData::GetTargetVersion() { return HasTargetVersion() ? targetVersion : 0.0; }

std::string _FEReaderPrivateData::GetReaderName() {
  return file != nullptr && file->reader != nullptr ? file->reader->name : std::string();
}

PluginSubcase* _FEReaderPrivateData::Subcase() {
  if (file == nullptr || file->file == nullptr) return nullptr;
  if (subcaseIndex >= file->file->GetSubcaseCount()) return nullptr;
  return file->file->GetSubcase(subcaseIndex);
}

// Gives the position in records, or -1 for the abscissa, the index type and anything unknown.
std::int32_t _FEReaderPrivateData::FindPluginDataType(std::uint32_t dt) {
  VectorFileControl* control = owner();
  if (control == nullptr) return -1;
  if (dt == control->abscissaDataType || dt == control->indexDataType ||
      dt >= control->GetNumDataTypes()) {
    return -1;
  }
  if (!matchDataTypesByName) {
    // Data type 3 is record 2. For 0 the unsigned subtraction wraps to the largest value, which
    // fails the bound and gives -1.
    return dt - 1 < records.size() ? static_cast<std::int32_t>(dt - 1) : -1;
  }
  // Only hits are cached; a name without a record is searched again on the next call.
  if (const auto cached = dataTypeCache.find(dt); cached != dataTypeCache.end()) {
    return static_cast<std::int32_t>(cached->second);
  }
  const char* name = control->GetDataTypeName(dt);
  if (name == nullptr) return -1;
  for (std::uint32_t r = 0; r < records.size(); ++r) {
    if (records[r]->DisplayName() == name) {
      dataTypeCache[dt] = r;
      return static_cast<std::int32_t>(r);
    }
  }
  return -1;
}

// Takes the requests from the set of the record's first component. Null means there is no such set
// or it delivered nothing.
std::unique_ptr<FEHistoryItemReader> _FEReaderPrivateData::CreateHistoryItemReader(
    const PluginDataTypeRecord& record, std::uint32_t subcase) {
  auto reader =
      std::make_unique<FEHistoryItemReader>(EntityTypeName(record.entityType), record.byId);
  rxHistorySet* set = nullptr;
  if (!record.requestTable && !record.components.empty()) {
    const std::uint32_t e = record.components.front().index;
    if (e != kNoEntry && e < entries.size() && file != nullptr && file->file != nullptr &&
        subcase < file->file->GetSubcaseCount() && file->file->GetSubcase(subcase) != nullptr &&
        entries[e].setIndex < sets.size()) {
      set = sets[entries[e].setIndex];
    }
  }
  if (set != nullptr && set->ReadItems(*reader) != 0 && !reader->IsEmpty()) return reader;
  return nullptr;
}

// Without a component (kNoEntry) the first one is used, except for request tables, which have no
// common set.
rxHistorySet* _FEReaderPrivateData::FindPluginDataReader(const PluginDataTypeRecord& record,
                                                         std::uint32_t subcase,
                                                         std::uint32_t comp) {
  if (comp == kNoEntry) {
    if (record.requestTable) return nullptr;
    comp = 0;
  }
  if (comp >= record.components.size()) return nullptr;
  const std::uint32_t e = record.components[comp].index;
  if (e == kNoEntry || e >= entries.size()) return nullptr;
  if (file == nullptr || file->file == nullptr || subcase >= file->file->GetSubcaseCount() ||
      file->file->GetSubcase(subcase) == nullptr) {
    return nullptr;
  }
  return entries[e].setIndex < sets.size() ? sets[entries[e].setIndex] : nullptr;
}

// Merged sets follow all the others: A, M1, B, M2 with M1 and M2 alike gives A, B, M1+M2.
void CollectPluginHistorySets(_FEReaderPrivateData& data, PluginSubcase& subcase) {
  const std::uint32_t n = subcase.GetHistorySetCount();
  if (n == 0) return;
  data.sets.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    rxHistorySet* set = subcase.GetHistorySet(i);
    if (set == nullptr) continue;
    if (!data.v3rReader || !IsSetOfClass(*set, kMatrixSetClass)) {
      data.sets.push_back(set);
      continue;
    }
    auto merged = std::make_unique<MatrixHistorySet>(*set);
    // The member goes in before the search, because the ordering asks GetIndex, which reads it
    // from the first member.
    merged->AddMember(set);
    const auto found = data.mergedSets.find(merged.get());
    if (found != data.mergedSets.end()) {
      (*found)->AddMember(set);
    } else {
      data.mergedSets.insert(merged.release());
    }
  }
  for (MatrixHistorySet* merged : data.mergedSets) data.sets.push_back(merged);
}

bool IsNonlinearWrapperSet(rxHistorySet* set, bool test_name) {
  if (set == nullptr || set->subcase == nullptr) return false;
  if (test_name && (set->subcase->name.find("modal") != std::string::npos ||
                    set->subcase->name.find("Modal") != std::string::npos)) {
    return false;
  }
  return set->subcase->GetAnalysisType() == 2 && IsSetOfClass(*set, kWrapperSetClass);
}

// The name is tested first, so components are read only from sets whose name contains the text.
bool HasSingleComponent(rxHistorySet* set, const std::string& text) {
  if (set == nullptr || set->name.find(text) == std::string::npos) return false;
  FEHistorySetCompReader reader;
  set->ReadComponents(reader);
  return reader.names.size() == 1;
}

// The allocator is shared by the process, so the flag applied last holds for every file.
void ApplyPlotCacheFlag(const _FEReaderPrivateData& data) {
  GetPlotAllocator().cache.enabled = data.plotCache;
}

}  // namespace quarion::results
