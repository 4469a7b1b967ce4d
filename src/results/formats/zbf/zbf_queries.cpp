#include "results/formats/zbf/zbf_queries.hpp"

#include <cstdlib>

#include "results/formats/zbf/zbf_reader_data.hpp"

namespace quarion::results {

const char* GuessSolverFromReaderName(const std::string& program) {
  if (program.empty()) return "Unknown";
  static constexpr std::pair<const char*, const char*> kSolvers[] = {
      {"dads", "DADS"},       {"adams", "ADAMS"},   {"daisy", "PAM-CRASH"}, {"thp", "PAM-CRASH"},
      {"dyna", "LS-DYNA"},    {"madymo", "MADYMO"}, {"qvf", "Kinetrovant"}, {"nast", "Nastran"},
      {"quarion", "QUARION"}, {"wqiso", "None"}};
  for (const auto& [text, solver] : kSolvers) {
    if (program.find(text) != std::string::npos) return solver;
  }
  return "Unknown";
}

ZBFReaderPrivateDatatype* ZbfQueries::Data() const {
  return dynamic_cast<ZBFReaderPrivateDatatype*>(control_.GetReaderData());
}

const std::vector<std::uint32_t>* ZbfQueries::Ids(std::uint32_t dt) const {
  const ZBFReaderPrivateDatatype* data = Data();
  if (data == nullptr || dt >= data->dataTypes.size()) return nullptr;
  return &data->dataTypes[dt].requestIds;
}

// Without an entity type name a request is known by its bare id, never by a blank name.
std::string ZbfQueries::Label(std::uint32_t dt, std::uint32_t id) {
  const char* entity = DataTypeEntityName(dt);
  const char first =
      entity != nullptr && *entity != '\0' ? static_cast<char>(entity[0] | 0x20) : '\0';
  const bool long_prefix = control_.HasLongRequestNames(dt);
  std::string prefix;
  if (first == 'e') prefix = long_prefix ? "Element " : "E";
  if (first == 'n') prefix = long_prefix ? "Node " : "N";
  return prefix + std::to_string(id);
}

std::optional<std::uint32_t> ZbfQueries::NumRequests(std::uint32_t dt) {
  const auto* ids = Ids(dt);
  if (ids == nullptr || ids->empty()) return std::nullopt;
  return static_cast<std::uint32_t>(ids->size());
}

const char* ZbfQueries::RequestName(std::uint32_t dt, std::uint32_t req) {
  const auto* ids = Ids(dt);
  if (ids == nullptr || req >= ids->size()) return nullptr;
  std::string& slot = labels_[nextLabel_++ % labels_.size()];
  slot = Label(dt, (*ids)[req]);
  return slot.c_str();
}

const NameList* ZbfQueries::RequestNames(std::uint32_t dt) {
  const auto* ids = Ids(dt);
  if (ids == nullptr || dt >= control_.requestNames.size()) return nullptr;
  NameList& names = control_.requestNames[dt];
  if (!names.empty()) return &names;
  if (ids->empty()) return nullptr;
  names.reserve(ids->size());
  for (const std::uint32_t id : *ids) names.emplace_back(Label(dt, id));
  return &names;
}

std::optional<std::uint32_t> ZbfQueries::RequestId(std::uint32_t dt, std::uint32_t req) {
  const auto* ids = Ids(dt);
  if (ids == nullptr || req >= ids->size()) return std::nullopt;
  return (*ids)[req];
}

bool ZbfQueries::AnswersRequests(std::uint32_t dt) {
  const auto* ids = Ids(dt);
  return ids != nullptr && !ids->empty();
}

std::uint32_t ZbfQueries::FindRequestById(std::uint32_t dt, std::uint32_t id) {
  const auto* ids = Ids(dt);
  if (ids == nullptr) return kNoIndex;
  if (idIndex_.size() <= dt) idIndex_.resize(dt + 1);
  auto& index = idIndex_[dt];
  if (index.empty()) {
    for (std::size_t i = ids->size(); i-- > 0;) index[(*ids)[i]] = static_cast<std::uint32_t>(i);
  }
  const auto found = index.find(id);
  return found != index.end() ? found->second : kNoIndex;
}

std::uint32_t ZbfQueries::FindRequest(std::uint32_t dt, const char* name, bool* exact) {
  if (exact != nullptr) *exact = false;
  if (Ids(dt) == nullptr || name == nullptr) return kNoIndex;
  const char* digits = name;
  while (*digits != '\0' && (*digits < '0' || *digits > '9')) ++digits;
  if (*digits == '\0') return kNoIndex;
  const auto id = static_cast<std::uint32_t>(std::strtoul(digits, nullptr, 10));
  const std::uint32_t found = FindRequestById(dt, id);
  if (found != kNoIndex && exact != nullptr) *exact = true;
  return found;
}

const char* ZbfQueries::DataTypeEntityName(std::uint32_t dt) {
  const ZBFReaderPrivateDatatype* data = Data();
  if (data == nullptr || dt >= data->dataTypes.size() || data->dataTypes[dt].entityName.empty())
    return nullptr;
  return data->dataTypes[dt].entityName.c_str();
}

const char* ZbfQueries::DataTypeEntityCode(std::uint32_t dt) {
  const ZBFReaderPrivateDatatype* data = Data();
  if (data == nullptr || dt >= data->dataTypes.size() || data->dataTypes[dt].entityCode.empty())
    return nullptr;
  return data->dataTypes[dt].entityCode.c_str();
}

std::optional<bool> ZbfQueries::HasEntityRequests(std::uint32_t dt) {
  const auto* ids = Ids(dt);
  if (ids == nullptr) return std::nullopt;
  return !ids->empty();
}

std::optional<bool> ZbfQueries::HasLongRequestNames(std::uint32_t dt) {
  ZBFReaderPrivateDatatype* data = Data();
  if (data == nullptr || data->formatVersion < 10) return std::nullopt;
  if (dt >= data->dataTypes.size()) return true;
  return data->dataTypes[dt].longPrefix;
}

const char* ZbfQueries::SolverName() {
  solver_ = GuessSolverFromReaderName(control_.externalReader);
  return solver_.c_str();
}

}  // namespace quarion::results
