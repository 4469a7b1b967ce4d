/*
 * Runs a template's header and record programs over one file and keeps what they learn. The
 * constructor runs the header, counts the records unless the header gave their number, then
 * completes the names and types of the requests; ReadRecords later opens the file again and runs
 * the record program from dataStart. The programs work on the state's own fields, such as line,
 * position and recordIndex, so each run has to be preceded by setting these. Lines reach the
 * programs through NextLine, which ties the text in hand to its place in the file.
 */
#include "results/import/template_reader_state.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "expr/functions/messages.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {

bool TemplateReaderState::NextLine() {
  // Taken before the read, so that linePosition + position is the file offset of the next unread
  // character.
  linePosition = file.Tell();
  std::string_view text;
  if (!file.ReadLine(text, kLongestTemplateLine)) return false;
  if (readingRecords_) cutEnd_.Check(file, text, fileName);
  line.assign(WithoutLineEnd(text));
  position = 0;
  return true;
}

bool TemplateReaderState::EnsureText() {
  // A loop, because an empty line leaves the read position at its end at once; blank lines are
  // skipped this way.
  while (AtEndOfText()) {
    if (!NextLine()) return false;
  }
  return true;
}

std::int32_t TemplateReaderState::LoopRequestCount() const {
  return template_->timeName ? requestCount - 1 : requestCount;
}

void TemplateReaderState::SetRequestCount(std::int32_t count) {
  if (!template_->timeName) {
    requestCount = count;
    return;
  }
  // A count of 5 with an explicit time gives 6 requests, and LoopRequestCount takes the extra one
  // off again. The first call appends the time's names, so it must come before other requests are
  // named for the time to be request 0, as NameRequests assumes. Later calls change only the
  // number.
  requestCount = count + 1;
  if (std::exchange(timeNamed_, true)) return;
  for (auto* list : {&requestTypeNames, &longNames, &shortNames, &requestNotes}) {
    list->push_back(*template_->timeName);
  }
}

TemplateReaderState::TemplateReaderState(const std::string& file_name,
                                         const ImportTemplate& import_template, std::int64_t start)
    : fileName(file_name), template_(&import_template) {
  markPosition = start < 0 ? 0 : start;
  if (!file.Open(fileName)) {
    errorState = kFileNotFound;
    ReportError("I/O Error:  File \"" + fileName + "\" not found");
    return;
  }
  // Variables start at 0 and keep their values for the life of the state.
  variableValues.assign(static_cast<std::size_t>(template_->variableCount), 0);
  // A true result means that an operation stopped the program, and the template then does not
  // claim the file.
  if (ReadHeader()) {
    errorState = kHeaderFailed;
    file.Close();
    return;
  }
  // The place where the header stopped: the next line if the current one is used up, otherwise a
  // point inside it. A line that starts at 120 with 7 characters read gives 127.
  markPosition = AtEndOfText() ? file.Tell() : linePosition + static_cast<std::int64_t>(position);
  mark2Position = 0;
  // The header program can change the whole state, so the records start at whatever dataStart it
  // leaves. The line in hand is dropped because it belongs to the old file position.
  file.Seek(dataStart);
  line.clear();
  position = 0;
  // Records may change the number of requests, so requests are named and typed once counted.
  if (recordCount == 0) CountRecords();
  NameRequests();
  AssignRequestTypes();
  file.Close();
  firstRecord = 0;
  lastRecord = recordCount - 1;
  recordStep = 1;
}

bool TemplateReaderState::ReadHeader() {
  dataStart = markPosition;
  file.Seek(dataStart);
  const ImportTemplate& t = *template_;
  return t.headerProgram != nullptr && RunTemplateProgram(t.headerProgram.get(), *this);
}

void TemplateReaderState::NameRequests() {
  const ImportTemplate& t = *template_;
  // With an explicit time, index 0 is the time and index 1 becomes "Request 1"; without one, index
  // 0 does. Names already given stay, since fill only appends up to the count.
  const int from = t.timeName ? 0 : 1;
  const auto fill = [](std::vector<std::string>& list, std::int32_t count, auto name) {
    for (std::int32_t i = static_cast<std::int32_t>(list.size()); i < count; ++i) {
      list.push_back(name(i));
    }
  };
  const auto numbered = [from](const char* prefix) {
    return [prefix, from](std::int32_t i) { return prefix + std::to_string(i + from); };
  };
  fill(longNames, requestCount, numbered("Request "));
  fill(shortNames, requestCount, numbered("Request "));
  fill(requestNotes, requestCount, [](std::int32_t) { return std::string(); });
  fill(componentNames, componentCount, numbered("Component "));
  if (!t.manglePattern.empty()) {
    // Starts at 1 with an explicit time, whose long name stays as it is. The pattern "%short:
    // %long" makes "12: Force" from the short name "12" and the long name "Force".
    for (std::int32_t i = t.timeName ? 1 : 0; i < requestCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      std::string text = t.manglePattern;
      text = Replaced(text, "%long", k < longNames.size() ? longNames[k] : "");
      text = Replaced(text, "%short", k < shortNames.size() ? shortNames[k] : "");
      if (k < longNames.size()) longNames[k] = text;
    }
  }
}

void TemplateReaderState::AssignRequestTypes() {
  const auto count = static_cast<std::size_t>(std::max(requestCount, 0));
  requestTypeIndex.assign(count, 0);
  if (requestTypeNames.size() < count) requestTypeNames.resize(count, defaultTypeName);
  // The distinct names in order of first use, found through a hash beside the list.
  std::unordered_map<std::string, std::int32_t> known;
  // Types already listed keep their numbers, and new ones are added behind them. With an empty
  // list, the request types Time, Unknown, Unknown give the indexes 0, 1, 1.
  for (std::size_t k = 0; k < typeNames.size(); ++k) {
    known.try_emplace(typeNames[k], static_cast<std::int32_t>(k));
  }
  for (std::size_t r = 0; r < count; ++r) {
    const auto [at, added] =
        known.try_emplace(requestTypeNames[r], static_cast<std::int32_t>(typeNames.size()));
    if (added) typeNames.push_back(requestTypeNames[r]);
    requestTypeIndex[r] = at->second;
  }
}

void TemplateReaderState::CountRecords() {
  const ImportTemplate& t = *template_;
  file.Seek(dataStart);
  // This layout is counted without running a program: a record is one line per request, so three
  // requests take three lines. A blank line, a line starting with "<" or a first line without its
  // line end stops the count, and a record with an unfinished line is not counted.
  if (t.layout == 18) {
    std::string_view text;
    while (file.ReadLine(text, kLongestTemplateLine)) {
      const std::string_view first = TrimLeft(WithoutLineEnd(text));
      if (!file.last_line_ended() || first.empty() || first[0] == '<') break;
      bool complete = true;
      for (std::int32_t k = 1; k < requestCount; ++k) {
        if (!file.ReadLine(text, kLongestTemplateLine)) break;
        if (!file.last_line_ended()) complete = false;
      }
      if (complete) ++recordCount;
    }
    return;
  }
  if (t.recordProgram == nullptr) return;
  // No request is marked as wanted during the count, as the value lists have no room yet.
  selected.assign(static_cast<std::size_t>(std::max(requestCount, 0)), false);
  while (true) {
    currentRequest = currentComponent = 0;
    recordIndex = recordCount;
    const std::int64_t before = file.Tell();
    const std::size_t position_before = position;
    const std::string line_before = line;
    // The end of the file normally shows up here, as a stopped program; the record it was in is
    // not counted.
    if (RunTemplateProgram(t.recordProgram.get(), *this)) break;
    // A record that consumed nothing would be counted for ever.
    if (file.Tell() == before && position == position_before && line == line_before) break;
    if (++recordCount <= 0) break;
  }
}

bool TemplateReaderState::ReadRecords() {
  nanSeen = false;
  if (selected.empty()) return false;
  const ImportTemplate& t = *template_;
  if (t.recordProgram == nullptr) {
    errorState = kNoRecordProgram;
    ReportError("Runtime Error:  Template does not contain code to read file");
    return true;
  }
  if (!file.Open(fileName)) return true;
  linePosition = dataStart;
  file.Seek(dataStart);
  line.clear();
  position = 0;
  // Kept aside because recordCount holds the size of the window while the programs run. It is put
  // back before the result is returned, so that a later read sees all records again.
  const std::int32_t counted = recordCount;
  const std::int32_t step = std::max(recordStep, 1);
  const std::int32_t last = std::min(lastRecord, counted - 1);
  const std::int32_t first = std::max(firstRecord, 0);
  const std::int32_t window = last < first ? 0 : (last - first) / step + 1;
  recordCount = window;
  const auto requests = static_cast<std::size_t>(std::max(requestCount, 0));
  const auto components = static_cast<std::size_t>(std::max(componentCount, 0));
  bool failed = false;
  try {
    values.resize(requests);
    for (std::size_t r = 0; r < requests && r < selected.size(); ++r) {
      if (!selected[r]) continue;
      values[r].resize(components);
      for (auto& list : values[r]) list.assign(static_cast<std::size_t>(window), 0.0);
    }
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  recordIndex = 0;
  const bool any = std::find(selected.begin(), selected.end(), true) != selected.end();
  readingRecords_ = true;
  // Starts at record 0 even when the window starts later, since the text of earlier records must
  // be consumed to reach it. Records after the last one wanted are not read.
  for (std::int32_t n = 0; !failed && any && n <= last; ++n) {
    currentRequest = currentComponent = 0;
    if (RunTemplateProgram(t.recordProgram.get(), *this)) {
      failed = true;
      break;
    }
    // The slot moves on only after a wanted record. For records 2 to 9 by 3 the window is 3:
    // records 0 to 2 run with slot 0, 3 to 5 with slot 1 and 6 to 8 with slot 2, so that 2, 5 and
    // 8 are the last to run on their slots.
    if (n >= first && (n - first) % step == 0) ++recordIndex;
  }
  readingRecords_ = false;
  recordCount = counted;
  file.Close();
  if (failed) return true;
  if (nanSeen) ReportWarning("NAN detected in data");
  return false;
}

}  // namespace quarion::results
