/*
 * Answers questions about the subcases, data types, requests, components and abscissas of an open
 * result file. Where the attached reader may know better, a query asks it through queries_ first
 * and falls back to the tables of the control object. Those tables may differ in length, so a
 * lookup tests its index against the table it reads. The list functions and the HasValues
 * functions are built on these single lookups. Solver name, solver code, entity names and result
 * type members are also stored on the object, so the functions that fill them are not const.
 */
#include "results/core/vector_file_control.hpp"

#include <algorithm>
#include <cstdlib>

#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {

// ---- Table of contents -----------------------------------------------------------------------

bool VectorFileControl::IsReadable() const {
  // A claimed file still counts as unreadable while it has no data types.
  return readerKind != ReaderKind::kNone && readerKind != ReaderKind::kUnexamined &&
         dataTypeCount > 0;
}

const char* VectorFileControl::GetSubcaseName(std::int32_t subcase) const {
  if (subcase < 0 || static_cast<std::size_t>(subcase) >= subcaseNames.size()) return nullptr;
  return subcaseNames[subcase].c_str();
}

// A stored id wins unless it is 0 or missing; then the first run of digits in the name is read.
// "Case 12 step 3" gives 12, and a name without digits gives 0, because strtoul then sees an empty
// text.
std::uint32_t VectorFileControl::GetSubcaseId(std::int32_t subcase) const {
  if (subcase >= 0 && static_cast<std::size_t>(subcase) < subcaseIds.size() &&
      subcaseIds[subcase] != 0) {
    return subcaseIds[subcase];
  }
  const char* name = GetSubcaseName(subcase);
  if (name == nullptr) return 0;
  while (*name != '\0' && !IsDigit(*name)) ++name;
  return static_cast<std::uint32_t>(std::strtoul(name, nullptr, 10));
}

std::uint32_t VectorFileControl::GetNumDataTypes() const {
  // The count is signed, so a negative value is raised to 0 here instead of wrapping to a huge
  // unsigned number that loops would run to.
  return static_cast<std::uint32_t>(std::max(dataTypeCount, 0));
}

std::uint32_t VectorFileControl::GetNumRequests(std::uint32_t dt) const {
  if (queries_) {
    // A count of 0 from the reader is treated like no answer, so the table still gets its say.
    if (const auto count = queries_->NumRequests(dt); count && *count != 0) return *count;
  }
  return dt < requestCounts.size() ? requestCounts[dt] : 0;
}

std::uint32_t VectorFileControl::GetNumComponents(std::uint32_t dt) const {
  return dt < componentCounts.size() ? componentCounts[dt] : 0;
}

const char* VectorFileControl::GetDataTypeName(std::uint32_t dt) const {
  return dt < dataTypeNames.size() ? dataTypeNames[dt].c_str() : nullptr;
}

const char* VectorFileControl::GetComponentName(std::uint32_t dt, std::uint32_t comp) const {
  if (dt >= componentNames.size() || comp >= componentNames[dt].size()) return nullptr;
  return componentNames[dt][comp].c_str();
}

const NameList* VectorFileControl::GetComponentNames(std::uint32_t dt) const {
  return dt < componentNames.size() ? &componentNames[dt] : nullptr;
}

const char* VectorFileControl::GetRequestName(std::uint32_t dt, std::uint32_t req) const {
  if (queries_) {
    if (const char* name = queries_->RequestName(dt, req)) return name;
  }
  if (dt < requestNames.size() && req < requestNames[dt].size()) {
    return requestNames[dt][req].c_str();
  }
  // Reached when neither the reader nor the table has a name. The request index is not checked
  // here: every request of the abscissa data type answers "Time".
  if (dt == abscissaDataType) return "Time";
  if (dt == indexDataType) return "Index";
  return nullptr;
}

const NameList* VectorFileControl::GetRequestNames(std::uint32_t dt) const {
  if (queries_) {
    if (const NameList* names = queries_->RequestNames(dt)) return names;
  }
  return dt < requestNames.size() ? &requestNames[dt] : nullptr;
}

const char* VectorFileControl::GetRequestNote(std::uint32_t dt, std::uint32_t req) const {
  if (dt >= requestNotes.size() || req >= requestNotes[dt].size()) return nullptr;
  return requestNotes[dt][req].c_str();
}

std::uint32_t VectorFileControl::GetRequestId(std::uint32_t dt, std::uint32_t req) const {
  if (queries_) {
    // Here an id of 0 is a real answer, unlike the zero count in GetNumRequests; only an empty
    // optional leads to the id taken from the name.
    if (const auto id = queries_->RequestId(dt, req)) return *id;
  }
  return GetRequestIdFromName(dt, req);
}

const char* VectorFileControl::GetDisplayTemplate(std::uint32_t group,
                                                  std::uint32_t position) const {
  if (group >= displayTemplates.size() || position >= displayTemplates[group].size()) {
    return nullptr;
  }
  return displayTemplates[group][position].c_str();
}

const char* VectorFileControl::GetDataTypeEntityName(std::uint32_t dt) const {
  if (queries_) {
    if (const char* name = queries_->DataTypeEntityName(dt)) return name;
  }
  return "Unknown";
}

// Finds the name once and keeps it in solverName, which later calls return directly. "Unknown" is
// kept in the same way, so readerKind and the reader must be in place before the first call.
const char* VectorFileControl::GetSolverName() {
  if (!solverName.empty()) return solverName.c_str();
  const char* answer = "Unknown";
  switch (readerKind) {
    case ReaderKind::kTemplate:
      if (readerData_ && readerData_->GetReaderName().find("gceout") != std::string::npos) {
        answer = "LS-DYNA";
      }
      break;
    case ReaderKind::kPunch:
      answer = "NASTRAN";
      break;
    case ReaderKind::kStream:
    case ReaderKind::kLibrary:
    case ReaderKind::kPlugin:
      answer = queries_ ? queries_->SolverName() : nullptr;
      break;
    default:
      break;
  }
  // Null comes only from a stream, library or plug-in reader that gives no name. It is not stored,
  // so the next call asks again.
  if (answer == nullptr) return nullptr;
  solverName = answer;
  return solverName.c_str();
}

std::uint32_t VectorFileControl::GetSolverCode() {
  // 14 marks a code not yet computed; once another code is stored, the name is no longer
  // consulted.
  if (solverCode != 14) return solverCode;
  const char* name = GetSolverName();
  solverCode = name == nullptr ? 15 : SolverCodeFromName(name);
  return solverCode;
}

const char* VectorFileControl::GetAnalysisType() const {
  if (readerKind == ReaderKind::kPlugin && queries_) {
    if (const char* type = queries_->AnalysisType()) return type;
  }
  return "NONLINEAR";
}

std::uint32_t VectorFileControl::GetReaderFamily() const {
  switch (readerKind) {
    case ReaderKind::kTemplate:
      return 2;
    case ReaderKind::kColumn:
    case ReaderKind::kBinaryPlot:
    case ReaderKind::kPunch:
      return 1;
    case ReaderKind::kStream:
      return 3;
    case ReaderKind::kPlugin:
      return 4;
    // Python and library readers end here too, together with the kinds that have no reader.
    default:
      return 0;
  }
}

bool VectorFileControl::IsValidChannel(std::uint32_t dt, std::uint32_t req,
                                       std::uint32_t comp) const {
  // The data type is tested first, so the two counts are asked only for a data type that exists.
  return dt < GetNumDataTypes() && req < GetNumRequests(dt) && comp < GetNumComponents(dt);
}

bool VectorFileControl::GetSubcaseList(std::vector<std::string>& list) const {
  list.clear();
  for (const ShortString& name : subcaseNames) list.emplace_back(name.view());
  return true;
}

bool VectorFileControl::GetSubcaseIdList(std::vector<std::uint32_t>& list) const {
  list.clear();
  // The loop runs over the names, not over subcaseIds, so the list matches GetSubcaseList entry by
  // entry even when ids are missing.
  for (std::uint32_t i = 0; i < subcaseNames.size(); ++i) list.push_back(GetSubcaseId(i));
  return true;
}

bool VectorFileControl::GetDataTypeList(std::vector<std::string>& list, bool all) const {
  list.clear();
  for (std::uint32_t i = 0; i < dataTypeNames.size(); ++i) {
    // Skipped entries close the gap, so without `all` a position in the list is not a data type
    // index: with the abscissa at 0, entry 0 is data type 1.
    if (!all && (i == abscissaDataType || i == indexDataType)) continue;
    list.emplace_back(dataTypeNames[i].view());
  }
  return true;
}

bool VectorFileControl::GetRequestList(std::vector<std::string>& list, std::uint32_t dt,
                                       bool all) const {
  list.clear();
  if (!all && (dt == abscissaDataType || dt == indexDataType)) return true;
  const std::uint32_t n = GetNumRequests(dt);
  for (std::uint32_t i = 0; i < n; ++i) {
    const char* name = GetRequestName(dt, i);
    // A missing name becomes an empty entry, which keeps list position and request index equal.
    list.emplace_back(name != nullptr ? name : "");
  }
  return true;
}

bool VectorFileControl::GetComponentList(std::vector<std::string>& list, std::uint32_t dt,
                                         bool all) const {
  list.clear();
  if (!all && (dt == abscissaDataType || dt == indexDataType)) return true;
  if (dt >= componentNames.size()) return true;
  for (std::uint32_t c = 0; c < componentNames[dt].size(); ++c) {
    // Only the channel of request 0 decides here, since the list is made for the whole data type.
    // GetFilteredComponentList tests the request it is given.
    if (!all && abscissaChannels.contains(ChannelKey(dt, 0, c))) continue;
    list.emplace_back(componentNames[dt][c].view());
  }
  return true;
}

bool VectorFileControl::GetFilteredComponentList(std::vector<std::string>& list, std::uint32_t dt,
                                                 std::uint32_t req, bool all) const {
  list.clear();
  if (!all && (dt == abscissaDataType || dt == indexDataType)) return true;
  for (std::uint32_t c = 0; c < GetNumComponents(dt); ++c) {
    if (!ChannelHasValues(dt, req, c, all)) continue;
    const char* name = GetComponentName(dt, c);
    list.emplace_back(name != nullptr ? name : "");
  }
  return true;
}

// ---- Abscissas -------------------------------------------------------------------------------

bool VectorFileControl::IsRequestIndependentAbscissa(std::uint32_t dt) const {
  return dt < requestIndependentAbscissa.size() && requestIndependentAbscissa[dt];
}

bool VectorFileControl::IsAbscissaChannel(std::uint32_t dt, std::uint32_t req,
                                          std::uint32_t comp) const {
  // Without a request and a component the question is about the data type as a whole, so single
  // abscissa channels are not looked up.
  if (req == kNoIndex && comp == kNoIndex) return dt == abscissaDataType;
  // For a request-independent data type the facts are kept under request 0 alone: channel (3, 7,
  // 1) is looked up as (3, 0, 1).
  const ChannelKey key(dt, IsRequestIndependentAbscissa(dt) ? 0 : req, comp);
  return abscissaChannels.contains(key) || dt == abscissaDataType;
}

// Finds the channel holding the x values for a channel. A link in abscissaMap comes first; without
// one, the file's common abscissa at request 0, component 0 serves. For a request-independent data
// type the link is stored once and the request is put back: with (3, 0, 1) linked to (5, 0, 0),
// asking for (3, 7, 1) gives (5, 7, 0).
bool VectorFileControl::GetAbscissaChannel(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                                           std::uint32_t* adt, std::uint32_t* areq,
                                           std::uint32_t* acomp) {
  // Noted before the lookup, so channels without an abscissa are recorded too, and repeated
  // questions add repeated entries.
  if (readerKind == ReaderKind::kPlugin) requestedChannels.emplace_back(dt, req, comp);
  const bool independent = IsRequestIndependentAbscissa(dt);
  const auto found = abscissaMap.find(ChannelKey(dt, independent ? 0 : req, comp));
  if (found == abscissaMap.end()) {
    // The outputs stay untouched on this path.
    if (independent || abscissaDataType == kNoIndex) return false;
    *adt = abscissaDataType;
    *areq = 0;
    *acomp = 0;
    return true;
  }
  *adt = static_cast<std::uint16_t>(found->second.data_type);
  *areq = independent ? req : static_cast<std::uint32_t>(found->second.request);
  *acomp = static_cast<std::uint32_t>(found->second.component);
  // The outputs are already written at this point, even when the answer is false, so a caller must
  // test the result before using them.
  return IsValidChannel(*adt, *areq, *acomp);
}

bool VectorFileControl::GetIndexAbscissaChannel(std::uint32_t* adt, std::uint32_t* areq,
                                                std::uint32_t* acomp) const {
  if (indexDataType == kNoIndex) return false;
  *adt = indexDataType;
  *areq = 0;
  *acomp = 0;
  return true;
}

// One source calling the channel empty is enough. Punch value counts, the reader's answer and
// emptyChannels are asked in turn, and a source that does not report it empty only passes the
// question on.
bool VectorFileControl::IsChannelKnownEmpty(std::uint32_t dt, std::uint32_t req,
                                            std::uint32_t comp) const {
  if (readerKind == ReaderKind::kPunch) {
    // A channel outside the position table counts as empty, just like one with a count of 0.
    if (dt >= positionTable.size() || req >= positionTable[dt].size() ||
        comp >= positionTable[dt][req].size() || positionTable[dt][req][comp] == 0) {
      return true;
    }
  }
  if ((readerKind == ReaderKind::kPlugin || readerKind == ReaderKind::kPython) && queries_ &&
      queries_->IsChannelEmpty(dt, req, comp)) {
    return true;
  }
  return emptyChannels.contains(ChannelKey(dt, req, comp));
}

bool VectorFileControl::ChannelHasValues(std::uint32_t dt, std::uint32_t req, std::uint32_t comp,
                                         bool all) const {
  const bool empty = IsChannelKnownEmpty(dt, req, comp);
  const bool abscissa = IsAbscissaChannel(dt, req, comp);
  // With `all`, an abscissa channel passes even when it is known to be empty; without it, an
  // abscissa never passes, whatever it holds.
  return all ? !empty || abscissa : !empty && !abscissa;
}

bool VectorFileControl::RequestHasValues(std::uint32_t dt, std::uint32_t req, bool all) const {
  // Stops at the first component that passes; a request without components has no values.
  for (std::uint32_t c = 0; c < GetNumComponents(dt); ++c) {
    if (ChannelHasValues(dt, req, c, all)) return true;
  }
  return false;
}

bool VectorFileControl::DataTypeHasValues(std::uint32_t dt, bool all) const {
  const std::uint32_t n = dt < requestCounts.size() ? requestCounts[dt] : 0;
  for (std::uint32_t r = 0; r < n; ++r) {
    if (RequestHasValues(dt, r, all)) return true;
  }
  return false;
}

std::uint32_t VectorFileControl::GetTemplateTableValue(std::uint32_t row,
                                                       std::uint32_t column) const {
  const auto& value = GetResultReaders().template_table_value;
  // The table function is optional, so it is tested before the call; calling an empty
  // std::function would throw.
  if (readerKind != ReaderKind::kTemplate || !value) return 0;
  return value(*this, row, column);
}

bool VectorFileControl::IsSubcaseResolved() const {
  switch (readerKind) {
    case ReaderKind::kStream:
    case ReaderKind::kLibrary:
      // A name alone does not resolve the subcase; it must also be found among those of the file.
      return !currentSubcaseName.empty() && FindSubcase(currentSubcaseName.c_str()) != kNoIndex;
    case ReaderKind::kPlugin:
      return true;
    default:
      return false;
  }
}

namespace {

const char* NameAt(const NameList& names, std::uint32_t index) {
  return index < names.size() ? names[index].c_str() : nullptr;
}

// Accepts null as an empty list, so the result of GetComponentNames can be passed on unchecked.
std::vector<std::string> Texts(const NameList* names) {
  std::vector<std::string> texts;
  if (names != nullptr) {
    for (const ShortString& name : *names) texts.emplace_back(name.c_str());
  }
  return texts;
}

}  // namespace

const char* VectorFileControl::GetComponentAuxName(std::uint32_t dt, std::uint32_t index) const {
  return dt < componentAuxNames.size() ? NameAt(componentAuxNames[dt], index) : nullptr;
}

const char* VectorFileControl::GetAuxListName(std::uint32_t index) const {
  return NameAt(auxNamesA, index);
}

const char* VectorFileControl::GetSecondAuxListName(std::uint32_t index) const {
  return NameAt(auxNamesB, index);
}

std::vector<std::string> VectorFileControl::GetResultTypeNames() const {
  if (readerKind == ReaderKind::kPlugin && queries_) {
    if (auto names = queries_->ResultTypeNames()) return std::move(*names);
  }
  return Texts(&dataTypeNames);
}

const std::vector<std::string>& VectorFileControl::GetDataTypeEntityNames() {
  if (readerKind == ReaderKind::kPlugin && queries_) {
    // A plug-in's answer is fetched anew on each call and replaces the stored list, so pointers to
    // entries from an earlier call do not survive.
    if (auto names = queries_->ResultTypeEntityNames()) return dataTypeEntityNames_.emplace(*names);
  }
  // Built from the tables once and then kept; data types named after that do not appear in it.
  if (!dataTypeEntityNames_) {
    std::vector<std::string>& names = dataTypeEntityNames_.emplace();
    for (std::uint32_t dt = 0; dt < GetNumDataTypes(); ++dt) {
      const char* name = GetDataTypeEntityName(dt);
      names.emplace_back(name != nullptr ? name : "unknown");
    }
  }
  return *dataTypeEntityNames_;
}

std::vector<std::string> VectorFileControl::GetResultTypeComponentNames(
    std::uint32_t result_type) const {
  if (readerKind == ReaderKind::kPlugin && queries_) {
    if (auto names = queries_->ResultTypeComponentNames(result_type)) return std::move(*names);
  }
  // Outside the plug-in case a result type index is simply a data type index.
  return Texts(GetComponentNames(result_type));
}

const std::vector<std::string>* VectorFileControl::GetResultTypeMembers(std::int32_t result_type) {
  if (readerKind == ReaderKind::kPlugin && queries_) {
    // Assigning the new answer ends the lists that earlier calls pointed to. Without an answer the
    // previously stored members remain in use.
    if (auto members = queries_->ResultTypeMembers()) resultTypeMembers_ = std::move(*members);
  }
  if (result_type < 0 || static_cast<std::size_t>(result_type) >= resultTypeMembers_.size()) {
    return nullptr;
  }
  return &resultTypeMembers_[static_cast<std::size_t>(result_type)];
}

}  // namespace quarion::results
