/*
 * Keeps the set of channels that are to be read and runs the reader on them. Callers mark
 * channels, call ReadResultData and then fetch the vectors. The marks are request ranges kept per
 * data type and component, and a read uses them up whether it succeeds or not. The table gets its
 * shape only when something is marked, and Unmark shrinks it again, so an empty row means that
 * nothing of that type is marked. PushMarks and PopMarks let a nested read work without losing the
 * marks of an outer one.
 */
#include "results/core/vector_file_control.hpp"

#include <algorithm>

#include "results/core/guards.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/registry.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {

// ---- Marks -----------------------------------------------------------------------------------

void VectorFileControl::ClearMarks() {
  marks_.Clear();
  requestedChannels.clear();
}

void VectorFileControl::MarkRange(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) {
  // With this flag a mark of one component becomes a mark of all components of the request, and
  // `comp` is not even checked.
  if (flags & 1u) {
    MarkAllComponents(dt, req);
    return;
  }
  // Marks that cannot be placed are ignored without a message. With four components, 9 is moved to
  // 3 further down, but 0xffffffff is negative when taken as signed and is dropped here.
  if (dataTypeCount <= 0 || dt >= static_cast<std::uint32_t>(dataTypeCount) ||
      static_cast<std::int32_t>(comp) < 0) {
    return;
  }
  const std::uint32_t count = dt < componentCounts.size() ? componentCounts[dt] : 0;
  if (count == 0) return;
  auto& rows = marks_.rows();
  // The table must match the current counts of types and components, since Unmark does nothing on
  // a table of another shape.
  if (rows.size() != static_cast<std::size_t>(dataTypeCount)) rows.resize(dataTypeCount);
  if (rows[dt].size() != count) rows[dt].resize(count);
  if (comp >= count) comp = count - 1;  // beyond the last: the last
  rows[dt][comp].Insert(static_cast<std::int32_t>(req));
}

void VectorFileControl::MarkAllComponents(std::uint32_t dt, std::uint32_t req) {
  if (dataTypeCount <= 0 || dt >= static_cast<std::uint32_t>(dataTypeCount)) return;
  const std::uint32_t count = dt < componentCounts.size() ? componentCounts[dt] : 0;
  if (count == 0) return;
  auto& rows = marks_.rows();
  if (rows.size() != static_cast<std::size_t>(dataTypeCount)) rows.resize(dataTypeCount);
  if (rows[dt].size() != count) rows[dt].resize(count);
  for (RangeList& list : rows[dt]) list.Insert(static_cast<std::int32_t>(req));
}

void VectorFileControl::Unmark(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) {
  auto& rows = marks_.rows();
  if (rows.size() != static_cast<std::size_t>(std::max(dataTypeCount, 0)) || dt >= rows.size() ||
      dt >= componentCounts.size() || rows[dt].size() != componentCounts[dt] ||
      comp >= rows[dt].size() || rows[dt][comp].empty()) {
    return;
  }
  rows[dt][comp].Remove(static_cast<std::int32_t>(req));
  if (!rows[dt][comp].empty()) return;
  // Rows and the table are emptied once their last mark is gone, because HasMarks only asks
  // whether the row has entries. A row of empty lists would still count as marked.
  if (std::all_of(rows[dt].begin(), rows[dt].end(), [](const RangeList& l) { return l.empty(); })) {
    rows[dt].clear();
  }
  if (std::all_of(rows.begin(), rows.end(), [](const MarkTable::Row& r) { return r.empty(); })) {
    rows.clear();
  }
}

// The marks are copied, so the current ones stay in force until they are cleared.
void VectorFileControl::PushMarks() { marksStack_.push_back(marks_); }

void VectorFileControl::PopMarks() {
  // Without a matching push, this leaves no marks at all.
  ClearMarks();
  if (!marksStack_.empty()) {
    marks_ = std::move(marksStack_.back());
    marksStack_.pop_back();
  }
}

bool VectorFileControl::IsMarked(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) const {
  const RangeList* list = marks_.Entry(dt, comp);
  return list != nullptr && list->Contains(static_cast<std::int32_t>(req));
}

bool VectorFileControl::IsRequestMarked(std::uint32_t dt, std::uint32_t req) const {
  if (dt >= marks_.rows().size()) return false;
  for (const RangeList& list : marks_.rows()[dt]) {
    if (list.Contains(static_cast<std::int32_t>(req))) return true;
  }
  return false;
}

bool VectorFileControl::HasMarks(std::uint32_t dt) const {
  return dt < marks_.rows().size() && !marks_.rows()[dt].empty();
}

// ---- Reading ---------------------------------------------------------------------------------

int VectorFileControl::ReadResultData() {
  SetCurrentControlObject(this);
  ReportProgress("Reading data", 0);
  // What the marked channels held before, so that a failed read can take back what it made.
  std::vector<std::pair<ChannelKey, const DataVector*>> before;
  const auto& rows = marks_.rows();
  for (std::uint32_t dt = 0; dt < rows.size(); ++dt) {
    for (std::uint32_t comp = 0; comp < rows[dt].size(); ++comp) {
      for (const RequestRange& range : rows[dt][comp].ranges()) {
        // The end of a range is not part of it: 3 to 5 covers requests 3 and 4.
        for (std::int32_t req = range.first; req < range.end; ++req) {
          before.emplace_back(ChannelKey(dt, req, comp),
                              GetDataVector(dt, static_cast<std::uint32_t>(req), comp));
        }
      }
    }
  }
  // The status starts as a failure, so a kind without a read function counts as a failed read.
  int status = 1;
  const auto kind = static_cast<std::size_t>(readerKind);
  const ResultReaders& readers = GetResultReaders();
  // Kinds 0, 1 and 5 are never handed to a read function, even if the table has one for them.
  if (kind < readers.read.size() && readers.read[kind] && kind != 0 && kind != 1 && kind != 5) {
    status = readers.read[kind](*this);
  }
  if (status != 0) ReleaseAfterFailedRead(before);
  // Marks are cleared after a failure too, so whoever tries again has to mark the channels anew.
  ClearMarks();
  ReportProgress("Reading data", 100);
  return status;
}

void VectorFileControl::ReleaseAfterFailedRead(
    const std::vector<std::pair<ChannelKey, const DataVector*>>& before) {
  for (const auto& [key, previous] : before) {
    std::shared_ptr<DataVector>* slot =
        Slot(static_cast<std::uint16_t>(key.data_type), static_cast<std::uint32_t>(key.request),
             static_cast<std::uint32_t>(key.component), false);
    if (slot == nullptr || !*slot) continue;
    // A vector that was there with values stays; one the read made or filled goes.
    if (slot->get() != previous || previous->Size() == 0) {
      sharedChannels.erase(key);
      slot->reset();
    }
  }
}

bool VectorFileControl::CancelRead() { return readerData_ && readerData_->RequestAbort(); }

bool VectorFileControl::IsFileUnchanged() const {
  // While checks are suspended every file counts as unchanged. Otherwise a plug-in's own answer
  // comes first, and the general check decides when it has none.
  if (FileCheckSuspensionCount() > 0) return true;
  if (readerKind == ReaderKind::kPlugin && queries_) {
    if (const auto answer = queries_->IsFileUnchanged()) return *answer;
  }
  return IsResultFileUnchanged(*this);
}

bool VectorFileControl::AddCloseListener(std::function<void(const std::string&)> listener) {
  // Listeners pile up in order of registration; one that is added twice is stored twice.
  closeListeners_.push_back(std::move(listener));
  return true;
}

}  // namespace quarion::results
