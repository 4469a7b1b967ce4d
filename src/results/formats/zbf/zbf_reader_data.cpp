#include "results/formats/zbf/zbf_reader_data.hpp"

#include <algorithm>
#include <cstring>

#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/strings.hpp"
#include "runtime/host/startup.hpp"

namespace quarion::results {
namespace {

/// Notes that the list at `at` holds `name`, keeping the lowest index.
template <typename Index>
void NoteName(Index& index, const char* name, std::uint32_t at) {
  const std::string_view text(name);
  if (const auto found = index.find(text); found != index.end()) {
    found->second = std::min(found->second, at);
  } else {
    index.emplace(std::string(text), at);
  }
}

template <typename Index>
std::uint32_t FindNoted(const Index& index, const char* name) {
  if (name == nullptr) return kNoIndex;
  const auto found = index.find(std::string_view(name));
  return found == index.end() ? kNoIndex : found->second;
}

template <typename List>
List& Grown(std::vector<List>& lists, std::uint32_t index) {
  if (lists.size() <= index) lists.resize(static_cast<std::size_t>(index) + 1);
  return lists[index];
}

/// The entity class a type word selects: node, 0d, 1d, 2d, 3d; -1 for none.
int EntityClass(const char* word) {
  if (word == nullptr) return -1;
  static constexpr std::pair<std::string_view, int> kWords[] = {
      {"node", 0}, {"mass", 1},  {"0d", 1},    {"point", 1}, {"line", 2}, {"1d", 2},
      {"shell", 3}, {"2d", 3},  {"solid", 4}, {"3d", 4},    {"brick", 4}};
  for (const auto& [text, index] : kWords) {
    if (EqualsIgnoringCase(word, text)) return index;
  }
  return -1;
}

}  // namespace

void AppendUniqueName(NameList& list, const char* name) {
  const std::string_view text(name);
  if (std::none_of(list.begin(), list.end(),
                   [&](const ShortString& entry) { return entry.view() == text; })) {
    list.emplace_back(text);
  }
}

std::string MakePartFileName(const std::string& base, std::uint32_t index, std::uint32_t digits) {
  const std::string number = std::to_string(static_cast<std::uint64_t>(index) + 1);
  std::string name = base;
  if (number.size() < digits) name.append(digits - number.size(), '0');
  return name + number + ".zbf";
}

bool ParseMultiPartZbfName(const std::string& file_name, std::string& base, std::uint32_t& digits) {
  base.clear();
  digits = 0;
  const std::size_t dot = file_name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return false;
  if (!EqualsIgnoringCase(std::string_view(file_name).substr(dot), ".zbf")) return false;
  std::size_t first = dot;
  while (first > 0 && file_name[first - 1] >= '0' && file_name[first - 1] <= '9') {
    --first;
    ++digits;
    if (first == 0) {
      digits = 0;
      return false;
    }
  }
  if (digits == 0 || file_name[first] != '0') {
    digits = 0;
    return false;
  }
  base = file_name.substr(0, first);
  if (!GetFileStatus(MakePartFileName(base, 0, digits))) {
    base.clear();
    return false;
  }
  return true;
}

ZBFReaderPrivateDatatype::ZBFReaderPrivateDatatype(VectorFileControl* owner,
                                                   std::string reader_program_path)
    : ReaderDataWithAliases(owner), readerProgramPath_(std::move(reader_program_path)) {}

ZBFReaderPrivateDatatype::~ZBFReaderPrivateDatatype() = default;

const NameList* ReaderAliases::DataType(std::uint32_t dt) const {
  return dt < dataTypes_.size() ? &dataTypes_[dt] : nullptr;
}

const NameList* ReaderAliases::Request(std::uint32_t dt, std::uint32_t req) const {
  if (dt >= requests_.size() || req >= requests_[dt].size()) return nullptr;
  return &requests_[dt][req];
}

const NameList* ReaderAliases::Component(std::uint32_t dt, std::uint32_t comp) const {
  if (dt >= components_.size() || comp >= components_[dt].size()) return nullptr;
  return &components_[dt][comp];
}

void ReaderAliases::AddSubcase(std::uint32_t subcase, const char* name) {
  AppendUniqueName(Grown(subcases_, subcase), name);
  NoteName(subcaseIndex_, name, subcase);
}

void ReaderAliases::AddDataType(std::uint32_t dt, const char* name) {
  AppendUniqueName(Grown(dataTypes_, dt), name);
  NoteName(dataTypeIndex_, name, dt);
}

void ReaderAliases::AddRequest(std::uint32_t dt, std::uint32_t req, const char* name) {
  AppendUniqueName(Grown(Grown(requests_, dt), req), name);
  NoteName(Grown(requestIndex_, dt), name, req);
}

void ReaderAliases::AddComponent(std::uint32_t dt, std::uint32_t comp, const char* name) {
  AppendUniqueName(Grown(Grown(components_, dt), comp), name);
  NoteName(Grown(componentIndex_, dt), name, comp);
}

std::uint32_t ReaderAliases::FindSubcase(const char* name) const {
  return FindNoted(subcaseIndex_, name);
}

std::uint32_t ReaderAliases::FindDataType(const char* name) const {
  return FindNoted(dataTypeIndex_, name);
}

std::uint32_t ReaderAliases::FindRequest(std::uint32_t dt, const char* name) const {
  return dt < requestIndex_.size() ? FindNoted(requestIndex_[dt], name) : kNoIndex;
}

std::uint32_t ReaderAliases::FindComponent(std::uint32_t dt, const char* name) const {
  return dt < componentIndex_.size() ? FindNoted(componentIndex_[dt], name) : kNoIndex;
}

void ZBFReaderPrivateDatatype::EntityTable::Index() {
  if (stale) {
    positions.clear();
    idsByName.clear();
    indexed = 0;
    stale = false;
  }
  for (; indexed < list.size(); ++indexed) {
    const EntityName& entry = list[indexed];
    positions.try_emplace(entry.id, indexed);
    idsByName.try_emplace(ToLower(entry.name), entry.id);
  }
}

ZBFReaderPrivateDatatype::EntityTable* ZBFReaderPrivateDatatype::EntityTableOf(const char* type) {
  const int index = EntityClass(type);
  if (index < 0) return nullptr;
  EntityTable& table = entityNames_[static_cast<std::size_t>(index)];
  table.Index();
  return &table;
}

void ZBFReaderPrivateDatatype::AddEntityName(const char* type, std::uint32_t id,
                                             const char* name) {
  EntityTable* table = EntityTableOf(type);
  if (table == nullptr || table->positions.contains(id)) return;
  table->list.push_back({id, name != nullptr ? name : ""});
  table->Index();
}

std::uint32_t ZBFReaderPrivateDatatype::FindEntityIdByName(const char* type, const char* name) {
  const EntityTable* table = EntityTableOf(type);
  if (table == nullptr || name == nullptr) return kNoIndex;
  const auto found = table->idsByName.find(ToLower(name));
  return found == table->idsByName.end() ? kNoIndex : found->second;
}

const char* ZBFReaderPrivateDatatype::GetEntityName(const char* type, std::uint32_t id) {
  const EntityTable* table = EntityTableOf(type);
  if (table == nullptr) return nullptr;
  const auto found = table->positions.find(id);
  return found == table->positions.end() ? nullptr : table->list[found->second].name.c_str();
}

const EntityNameList* ZBFReaderPrivateDatatype::GetEntityList(const char* type) {
  const EntityTable* table = EntityTableOf(type);
  return table != nullptr ? &table->list : nullptr;
}

EntityNameList* ZBFReaderPrivateDatatype::GetEntityListForUpdate(const char* type) {
  EntityTable* table = EntityTableOf(type);
  if (table == nullptr) return nullptr;
  table->stale = true;  // the caller may change any entry
  return &table->list;
}

bool ZBFReaderPrivateDatatype::HasUnitInformation() {
  if (hasUnitsState_ != 2) return hasUnitsState_ == 1;
  hasUnitsState_ = 0;
  if (!units_.empty()) {
    hasUnitsState_ = 1;
  } else {
    for (const auto& [key, list] : channelValues) {
      if (std::any_of(list.begin(), list.end(),
                      [](const ChannelValue& value) { return value.name == kUnitAttributeName; })) {
        hasUnitsState_ = 1;
        break;
      }
    }
  }
  return hasUnitsState_ == 1;
}

bool ZBFReaderPrivateDatatype::IsUnitSystemKnown() {
  if (HasUnitInformation()) return true;
  VectorFileControl* control = owner();
  if (control == nullptr) return false;
  const char* solver_text = control->GetSolverName();
  const std::string solver = solver_text != nullptr ? solver_text : "";
  if (EqualsIgnoringCase(solver, "QUARION")) {
    ReaderDataBase* data = control->GetReaderData();
    const std::string reader = data != nullptr ? data->GetReaderName() : "";
    if (reader.size() >= 9 && EqualsIgnoringCase(std::string_view(reader).substr(0, 9), "wqquarion"))
      return true;
    return control->FindDataType("Unit", nullptr, nullptr, nullptr) != kNoIndex;
  }
  for (const char* known : {"ABAQUS", "ADAMS", "LS-DYNA", "Nastran"}) {
    if (EqualsIgnoringCase(solver, known)) return true;
  }
  const std::uint32_t abscissa = control->abscissaDataType;
  if (abscissa == kNoIndex) return false;
  const char* name = control->GetDataTypeName(abscissa);
  if (name == nullptr) return false;
  return std::strstr(name, "(MSEC)") != nullptr || std::strstr(name, "(SEC)") != nullptr;
}

void ZBFReaderPrivateDatatype::SetDataTypeUnit(std::uint32_t dt, const char* unit) {
  Grown(units_, dt) = unit != nullptr ? unit : "";
}

void ZBFReaderPrivateDatatype::SetDataTypeUnitType(std::uint32_t dt, const char* unit_type) {
  Grown(unitTypes_, dt) = unit_type != nullptr ? unit_type : "";
}

std::string ZBFReaderPrivateDatatype::GetUnitType(const ChannelKey& channel) {
  const auto dt = static_cast<std::uint16_t>(channel.data_type);
  return dt < unitTypes_.size() ? unitTypes_[dt] : std::string();
}

std::string ZBFReaderPrivateDatatype::GetUnit(const ChannelKey& channel) {
  const auto dt = static_cast<std::uint16_t>(channel.data_type);
  return dt < units_.size() ? units_[dt] : std::string();
}

std::string ZBFReaderPrivateDatatype::GetReaderName() {
  if (readerProgramPath_.empty()) return "Internal ZBF reader";
  const std::size_t cut = readerProgramPath_.find_last_of("/\\");
  return cut == std::string::npos ? readerProgramPath_ : readerProgramPath_.substr(cut + 1);
}

VectorFileControl* ZBFReaderPrivateDatatype::OpenReferencedFile(std::uint32_t subcase,
                                                               const std::string& file_name,
                                                               std::int32_t first,
                                                               std::int32_t last,
                                                               std::int32_t step) {
  // The referenced file is read only when asked for, never preloaded.
  struct PreloadOff {
    std::uint64_t saved = PreloadSizeLimit();
    PreloadOff() { PreloadSizeLimit() = 0; }
    ~PreloadOff() { PreloadSizeLimit() = saved; }
  } preload_off;
  if (file_name.empty()) return nullptr;
  // The key keeps the case of the name: on this system two spellings are two files.
  const std::string key = MakeVectorFileKey(0, file_name, subcase, first, last, step);
  if (const auto found = referencedFiles_.find(key); found != referencedFiles_.end()) {
    if (found->second->IsFileUnchanged()) {
      return found->second->readerKind != ReaderKind::kNone ? found->second.get() : nullptr;
    }
  }
  auto control = std::make_unique<VectorFileControl>(subcase);
  control->firstStep = static_cast<std::uint32_t>(std::max(first, 1) - 1);
  control->lastStep = last < 1 ? 0x7fffffffu : static_cast<std::uint32_t>(last - 1);
  control->stepIncrement = static_cast<std::uint32_t>(std::max(step, 1));
  if (OpenResultFile(*control, file_name, "") == 3) control->readerKind = ReaderKind::kUnexamined;
  VectorFileControl* result = control.get();
  referencedFiles_[key] = std::move(control);
  return result->readerKind != ReaderKind::kNone ? result : nullptr;
}

}  // namespace quarion::results
