// The answers that plug-in files give to the control object's queries. Requests of a plug-in data
// type are asked of the plug-in when a query first needs them and kept.

#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

#include "results/core/name_matching.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/plot_allocator.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "results/plugins/plugin_queries.hpp"
#include "results/plugins/shared_reader_library.hpp"

namespace quarion::results {
namespace {

struct SolverRow {
  std::string_view word;
  const char* solver;
};

constexpr SolverRow kSolvers[] = {
    {"ABAQUS", "ABAQUS"}, {"ADAMS", "ADAMS"},     {"Qvf", "Kinetrovant"},   {"ANSYS", "ANSYS"},
    {"DYNA", "LS-DYNA"},  {"DADS", "DADS"},       {"DSY", "PAM-CRASH"},     {"d3plot", "LS-DYNA"},
    {"MADYMO", "MADYMO"}, {"MARC", "MARC"},       {"Moldflow", "Moldflow"}, {"NASTRAN", "Nastran"},
    {"Nike3D", "Nike3D"}, {"PAM", "PAM-CRASH"},   {"QUARION", "QUARION"},
};

/// The number from the first digit of a text on; false without a digit.
bool NumberFromFirstDigit(std::string_view text, std::uint32_t& number) {
  const std::size_t digit = text.find_first_of("0123456789");
  if (digit == std::string_view::npos) return false;
  number = 0;
  std::from_chars(text.data() + digit, text.data() + text.size(), number);
  return true;
}

std::string RequestLabel(const PluginDataTypeRecord& record, std::uint32_t id) {
  return EntityTypePrefix(record.entityType, !record.timeHistory) + std::to_string(id);
}

/// A returned text stays valid for the next nine calls.
const char* RingText(std::string text) {
  static std::array<ShortString, 10> ring;
  static std::size_t next = 0;
  ShortString& slot = ring[next];
  next = (next + 1) % ring.size();
  slot.Assign(std::string_view(text));
  return slot.c_str();
}

}  // namespace

const char* PluginSolverName(const std::string& reader_name) {
  for (const SolverRow& row : kSolvers) {
    if (reader_name.find(row.word) != std::string::npos) return row.solver;
  }
  return "Unknown";
}

std::string FormatPluginRequestName(const FEHistoryItemReader& reader,
                                    const PluginDataTypeRecord& record, std::uint32_t position) {
  if (const NameList* names = reader.GetNames()) {
    return position < names->size() ? std::string(names->at(position).view()) : std::string();
  }
  if (const auto* ids = reader.GetIds()) {
    return position < ids->size() ? RequestLabel(record, ids->at(position)) : std::string();
  }
  return RequestLabel(record, position + 1);
}

PluginQueries::PluginQueries(VectorFileControl& control) : control_(control) {}

_FEReaderPrivateData* PluginQueries::Data() const {
  auto* data = dynamic_cast<_FEReaderPrivateData*>(control_.GetReaderData());
  if (data != nullptr) ApplyPlotCacheFlag(*data);
  return data;
}

bool PluginQueries::IsAbscissa(std::uint32_t dt) const {
  return dt == control_.abscissaDataType || dt == control_.indexDataType;
}

PluginDataTypeRecord* PluginQueries::Record(std::uint32_t dt, _FEReaderPrivateData** data_out) {
  _FEReaderPrivateData* data = Data();
  if (data_out != nullptr) *data_out = data;
  if (data == nullptr) return nullptr;
  const std::int32_t r = data->FindPluginDataType(dt);
  return r < 0 ? nullptr : data->records[static_cast<std::size_t>(r)].get();
}

FEHistoryItemReader* PluginQueries::RequestReader(_FEReaderPrivateData& data,
                                                  PluginDataTypeRecord& record, std::uint32_t dt) {
  if (data.requestReaderControl != &control_ || data.requestReaderDataType != dt) {
    nameIndex_ = {};  // its names go with the old reader
    idIndex_ = {};
    data.requestReader = data.CreateHistoryItemReader(record, data.subcaseIndex);
    data.requestReaderControl = &control_;
    data.requestReaderDataType = dt;
  }
  return data.requestReader.get();
}

void PluginQueries::BuildScalarSetRequests(PluginDataTypeRecord& record,
                                           _FEReaderPrivateData& data) {
  PluginRequestTable& table = *record.requestTable;
  if (table.built) return;
  table.built = true;
  std::set<std::uint32_t> done;
  for (const PluginComponentRef& component : record.components) {
    const std::uint32_t e = component.index;
    if (e == kNoEntry || e >= data.entries.size() || !done.insert(e).second) continue;
    const std::uint32_t s = data.entries[e].setIndex;
    rxHistorySet* set = s < data.sets.size() ? data.sets[s] : nullptr;
    if (set == nullptr) continue;
    FEHistoryItemReader reader(EntityTypeName(record.entityType), record.byId);
    if (set->ReadItems(reader) == 0 || reader.IsEmpty()) continue;
    data.dataDelivered = true;
    if (reader.GetNames() != nullptr && !reader.GetNames()->empty()) {
      if (MergeSortedNames(table.names, reader.GetNames())) table.requestsDiffer = true;
    } else if (MergeSortedIds(table.ids, reader.GetIds())) {
      table.requestsDiffer = true;
    }
  }
}

std::optional<std::uint32_t> PluginQueries::NumRequests(std::uint32_t dt) {
  if (IsAbscissa(dt)) return 1;
  _FEReaderPrivateData* data = nullptr;
  PluginDataTypeRecord* record = Record(dt, &data);
  if (record == nullptr) return 0;
  if (record->requestTable) {
    BuildScalarSetRequests(*record, *data);
    const PluginRequestTable& table = *record->requestTable;
    if (table.ids && !table.ids->empty()) return static_cast<std::uint32_t>(table.ids->size());
    return table.names ? static_cast<std::uint32_t>(table.names->size()) : 0;
  }
  if (record->requestCount >= 0) return static_cast<std::uint32_t>(record->requestCount);
  std::uint32_t count = 0;
  if (FEHistoryItemReader* reader = RequestReader(*data, *record, dt)) {
    if (reader->GetNames() != nullptr && !reader->GetNames()->empty()) {
      count = static_cast<std::uint32_t>(reader->GetNames()->size());
    } else if (reader->GetIds() != nullptr) {
      count = static_cast<std::uint32_t>(reader->GetIds()->size());
    }
  }
  record->requestCount = static_cast<std::int32_t>(count);
  return count;
}

std::optional<std::uint32_t> PluginQueries::RequestId(std::uint32_t dt, std::uint32_t req) {
  _FEReaderPrivateData* data = nullptr;
  PluginDataTypeRecord* record = IsAbscissa(dt) ? nullptr : Record(dt, &data);
  if (record == nullptr) return req + 1;
  if (record->requestTable) {
    BuildScalarSetRequests(*record, *data);
    const PluginRequestTable& table = *record->requestTable;
    if (table.ids && req < table.ids->size()) return (*table.ids)[req];
    if (table.names && req < table.names->size()) {
      if (const auto id = ParseRequestEntityId((*table.names)[req].view(), record->timeHistory)) {
        return *id;
      }
    }
    return req + 1;
  }
  if (FEHistoryItemReader* reader = RequestReader(*data, *record, dt)) {
    if (reader->GetIds() != nullptr && req < reader->GetIds()->size()) {
      return (*reader->GetIds())[req];
    }
  }
  return req + 1;
}

std::uint32_t PluginQueries::FindRequestById(std::uint32_t dt, std::uint32_t id) {
  if (IsAbscissa(dt)) return kNoIndex;
  _FEReaderPrivateData* data = nullptr;
  PluginDataTypeRecord* record = Record(dt, &data);
  if (record == nullptr) return kNoIndex;
  const std::vector<std::uint32_t>* ids = nullptr;
  const NameList* names = nullptr;
  if (record->requestTable) {
    BuildScalarSetRequests(*record, *data);
    ids = record->requestTable->ids.get();
    names = record->requestTable->names.get();
  } else if (FEHistoryItemReader* reader = RequestReader(*data, *record, dt)) {
    ids = reader->GetIds();
    names = reader->GetNames();
  }
  if (ids != nullptr && !ids->empty()) {
    const std::size_t position = FindPluginRequestIndex(*record, *ids, id);
    if (position < ids->size()) return static_cast<std::uint32_t>(position);
    if (record->requestTable) return kNoIndex;
  }
  return names != nullptr ? FindIdInNames(*names, id) : kNoIndex;
}

std::uint32_t PluginQueries::FindIdInNames(const NameList& names, std::uint32_t id) {
  // The walk this answers for: in order, a name whose id reads equal to `id` is the answer, one
  // whose id is greater ends with none; a name without id met before any with one stands for
  // the position id - 1.
  if (names.empty()) return kNoIndex;
  IdIndex& index = idIndex_;
  if (index.list != &names || index.size != names.size() || index.first != names.front().c_str()) {
    index.positions.clear();
    index.firstHasId = false;
    std::optional<std::uint32_t> greatest;
    for (std::uint32_t i = 0; i < names.size(); ++i) {
      const auto own = ParseRequestEntityId(names[i].view(), true);
      if (!own) continue;
      if (i == 0) index.firstHasId = true;
      index.positions.try_emplace(*own, !greatest || *greatest < *own ? i : kNoIndex);
      if (!greatest || *greatest < *own) greatest = *own;
    }
    index.list = &names;
    index.size = names.size();
    index.first = names.front().c_str();
  }
  if (!index.firstHasId && id >= 1 && id <= names.size()) return id - 1;
  const auto found = index.positions.find(id);
  return found != index.positions.end() ? found->second : kNoIndex;
}

std::uint32_t PluginQueries::FindRequest(std::uint32_t dt, const char* name, bool* exact) {
  if (exact != nullptr) *exact = false;
  if (IsAbscissa(dt) || name == nullptr) return kNoIndex;
  _FEReaderPrivateData* data = nullptr;
  PluginDataTypeRecord* record = Record(dt, &data);
  if (record == nullptr) return kNoIndex;
  if (dt < control_.requestCounts.size() && control_.requestCounts[dt] == 0) {
    control_.requestCounts[dt] = NumRequests(dt).value_or(0);
  }
  const std::vector<std::uint32_t>* ids = nullptr;
  const NameList* names = nullptr;
  if (record->requestTable) {
    ids = record->requestTable->ids.get();
    names = record->requestTable->names.get();
  } else if (FEHistoryItemReader* reader = RequestReader(*data, *record, dt)) {
    ids = reader->GetIds();
    names = reader->GetNames();
  }
  const std::string_view wanted(name);
  std::uint32_t found = kNoIndex;
  std::uint32_t id = 0;
  if (NumberFromFirstDigit(wanted, id)) {
    if (ids != nullptr && !ids->empty()) {
      const std::size_t position = FindPluginRequestIndex(*record, *ids, id);
      if (position < ids->size()) found = static_cast<std::uint32_t>(position);
    }
    if (found == kNoIndex && names != nullptr) {
      found = FindName(*names, wanted);
      for (std::uint32_t i = 0; i < names->size() && found == kNoIndex; ++i) {
        std::uint32_t own = 0;
        if (!NumberFromFirstDigit((*names)[i].view(), own)) break;
        if (own == id) found = i;
      }
    }
  } else if (names != nullptr) {
    found = FindName(*names, wanted);
  }
  if (found != kNoIndex && exact != nullptr) *exact = true;
  return found;
}

std::uint32_t PluginQueries::FindName(const NameList& names, std::string_view name) {
  NameIndex& index = nameIndex_;
  const char* first = names.empty() ? nullptr : names.front().c_str();
  if (index.list != &names || index.size != names.size() || index.first != first) {
    index.positions.clear();
    index.positions.reserve(names.size());
    for (std::uint32_t i = 0; i < names.size(); ++i) index.positions.try_emplace(names[i].view(), i);
    index.list = &names;
    index.size = names.size();
    index.first = first;
  }
  const auto found = index.positions.find(name);
  return found == index.positions.end() ? kNoIndex : found->second;
}

const char* PluginQueries::RequestName(std::uint32_t dt, std::uint32_t req) {
  if (IsAbscissa(dt)) {
    return dt < control_.requestNames.size() && !control_.requestNames[dt].empty()
               ? control_.requestNames[dt].front().c_str()
               : nullptr;
  }
  _FEReaderPrivateData* data = nullptr;
  PluginDataTypeRecord* record = Record(dt, &data);
  if (record == nullptr) return nullptr;
  if (record->requestTable) {
    BuildScalarSetRequests(*record, *data);
    const PluginRequestTable& table = *record->requestTable;
    if (table.ids && !table.ids->empty()) {
      return req < table.ids->size() ? RingText(RequestLabel(*record, (*table.ids)[req])) : nullptr;
    }
    if (table.names && req < table.names->size()) {
      return RingText(std::string((*table.names)[req].view()));
    }
    return nullptr;
  }
  if (data->FindPluginDataReader(*record, data->subcaseIndex, kNoIndex) == nullptr) return nullptr;
  FEHistoryItemReader* reader = RequestReader(*data, *record, dt);
  if (reader == nullptr) return RingText({});
  return RingText(FormatPluginRequestName(*reader, *record, req));
}

const NameList* PluginQueries::RequestNames(std::uint32_t dt) {
  if (IsAbscissa(dt)) return dt < control_.requestNames.size() ? &control_.requestNames[dt] : nullptr;
  _FEReaderPrivateData* data = nullptr;
  PluginDataTypeRecord* record = Record(dt, &data);
  if (record == nullptr) return nullptr;
  if (record->requestTable) {
    BuildScalarSetRequests(*record, *data);
    if (record->requestTable->names && !record->requestTable->names->empty()) {
      return record->requestTable->names.get();
    }
  }
  NameList* list = control_.GetRequestNameCache(dt);
  if (!list->empty()) return list;
  if (record->requestTable) {
    if (const auto& ids = record->requestTable->ids) {
      for (const std::uint32_t id : *ids) list->emplace_back(std::string_view(RequestLabel(*record, id)));
    }
    return list;
  }
  rxHistorySet* set = data->FindPluginDataReader(*record, data->subcaseIndex, kNoIndex);
  if (set == nullptr) return nullptr;
  FEHistoryItemReader reader(EntityTypeName(record->entityType), record->byId);
  if (set->ReadItems(reader) == 0 || reader.IsEmpty()) return nullptr;
  const std::size_t n = reader.GetNames() != nullptr ? reader.GetNames()->size()
                                                     : reader.GetIds()->size();
  list->reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    list->emplace_back(std::string_view(FormatPluginRequestName(reader, *record, i)));
  }
  return list;
}

const char* PluginQueries::DataTypeEntityName(std::uint32_t dt) {
  PluginDataTypeRecord* record = IsAbscissa(dt) ? nullptr : Record(dt, nullptr);
  return record == nullptr ? "Unknown" : EntityTypeName(record->entityType);
}

const char* PluginQueries::DataTypeEntityCode(std::uint32_t dt) {
  PluginDataTypeRecord* record = IsAbscissa(dt) ? nullptr : Record(dt, nullptr);
  if (record == nullptr) return "Unknown";
  return record->entityText != nullptr ? record->entityText->c_str() : "";
}

std::optional<bool> PluginQueries::HasLongRequestNames(std::uint32_t dt) {
  if (IsAbscissa(dt) || Data() == nullptr) return true;
  PluginDataTypeRecord* record = Record(dt, nullptr);
  return record != nullptr && record->timeHistory;
}

std::optional<bool> PluginQueries::HasEntityRequests(std::uint32_t dt) {
  PluginDataTypeRecord* record = IsAbscissa(dt) ? nullptr : Record(dt, nullptr);
  return record != nullptr && record->byId;
}

const char* PluginQueries::SolverName() {
  _FEReaderPrivateData* data = Data();
  if (data == nullptr || data->file == nullptr || data->file->reader == nullptr) return "Unknown";
  return PluginSolverName(data->file->reader->name);
}

const char* PluginQueries::AnalysisType() {
  _FEReaderPrivateData* data = Data();
  PluginSubcase* subcase = data != nullptr ? data->Subcase() : nullptr;
  if (subcase == nullptr) return "NONLINEAR";
  switch (subcase->GetAnalysisType()) {
    case 0:
      return "LINEAR_REAL";
    case 1:
      return "LINEAR_COMPLEX";
    default:
      return "NONLINEAR";
  }
}

std::optional<bool> PluginQueries::IsFileUnchanged() {
  if (IsResultFileUnchanged(control_)) return true;
  if (_FEReaderPrivateData* data = Data()) {
    ReleasePluginResultFile(data->fileName, data->file);
    data->file = nullptr;
  }
  return false;
}

bool PluginQueries::IsChannelEmpty(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) {
  if (IsAbscissa(dt)) return false;
  _FEReaderPrivateData* data = Data();
  if (data == nullptr || data->file == nullptr || data->file->file == nullptr) return true;
  const std::int32_t r = data->FindPluginDataType(dt);
  if (r < 0) return false;
  PluginDataTypeRecord& record = *data->records[static_cast<std::size_t>(r)];
  if (comp >= record.components.size() || record.components[comp].index == kNoEntry) return true;
  if (!record.requestTable) return false;
  BuildScalarSetRequests(record, *data);
  PluginRequestTable& table = *record.requestTable;
  if (!table.requestsDiffer) return false;
  const std::uint32_t e = record.components[comp].index;
  if (e >= data->entries.size()) return true;
  const std::uint32_t s = data->entries[e].setIndex;
  auto member = table.members.find(s);
  if (member == table.members.end()) {
    rxHistorySet* set = s < data->sets.size() ? data->sets[s] : nullptr;
    if (set == nullptr) return true;
    FEHistoryItemReader reader(EntityTypeName(record.entityType), record.byId);
    if (set->ReadItems(reader) == 0) return true;
    PluginRequestTable::Member own;
    if (reader.GetIds() != nullptr) own.ids = *reader.GetIds();
    if (reader.GetNames() != nullptr) own.names = *reader.GetNames();
    member = table.members.emplace(s, std::move(own)).first;
  }
  const PluginRequestTable::Member& own = member->second;
  if (own.ids.empty() && own.names.empty()) return false;
  if (table.ids && !table.ids->empty()) {
    if (req >= table.ids->size()) return true;
    const std::uint32_t id = (*table.ids)[req];
    return std::find(own.ids.begin(), own.ids.end(), id) == own.ids.end();
  }
  if (table.names && req < table.names->size()) {
    return std::find(own.names.begin(), own.names.end(), (*table.names)[req]) == own.names.end();
  }
  return true;
}

}  // namespace quarion::results
