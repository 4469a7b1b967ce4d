/*
 * Offers a result file to import templates, turns the state of the one that claims it into the
 * control object's table of contents, and later fills the marked data vectors. TryImportTemplates
 * picks candidates and hands them one by one to ClaimWithTemplate, which builds a
 * TemplateReaderState and calls BuildTemplateTableOfContents. That step records in requestPlaces
 * where each template request landed; ReadTemplateResults relies on those places, so it has work
 * to do only after a claim. The control object carries the state and the reader data between the
 * two phases, while the list of templates that claimed before is shared by the whole process.
 */
#include "results/import/template_reader.hpp"

#include <algorithm>
#include <cstdlib>

#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "results/core/guards.hpp"
#include "results/core/reader_timing.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/import/import_template_registry.hpp"
#include "results/import/template_reader_state.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

/// The templates that claimed a file in this process, the latest last; they are asked again
/// oldest first.
std::vector<const ImportTemplate*>& PreviouslyUsed() {
  // Holds plain addresses, so a template listed here has to stay alive and in place for the rest
  // of the process.
  static std::vector<const ImportTemplate*> used;
  return used;
}

// The cast is unchecked and readerKind alone vouches for it, so code that sets kTemplate must
// store a TemplateReaderState with it.
std::shared_ptr<TemplateReaderState> StateOf(const VectorFileControl& control) {
  if (control.readerKind != ReaderKind::kTemplate) return nullptr;
  return std::static_pointer_cast<TemplateReaderState>(control.readerState);
}

}  // namespace

bool ClaimWithTemplate(VectorFileControl& control, const ImportTemplate& t) {
  if (t.errorState != ImportTemplate::kNoError) return false;  // never run a half-parsed program
  // Remembers whether the reader data is made by this call, so that a failed trial removes only
  // its own.
  const bool created = control.GetReaderData() == nullptr;
  if (CreateTemplateReaderData(control) != 0) return false;
  ReaderStopwatch watch;
  watch.Reset();
  watch.Resume();
  const double started = ReaderClockSeconds();
  NotifyReaderStart(control.fileName, t.fileName, started);
  // The constructor is the whole trial: it opens the file, runs the header program and counts the
  // records, and that is the time the stopwatch takes. The start of −1 means position 0.
  auto state = std::make_shared<TemplateReaderState>(control.fileName, t, -1);
  watch.Stop();
  PrintReaderTimingLine(GetReaderLogFile(), ReaderLogFileName(t.fileName), watch);
  // Every return after the start notice passes through here, so a start gets its end whether or
  // not the template claims; the done notice with the elapsed seconds follows a claim only.
  const auto ended = [&](bool claimed) {
    const double now = ReaderClockSeconds();
    NotifyReaderEnd(control.fileName, t.fileName, now);
    if (claimed) NotifyReaderDone(control.fileName, t.fileName, now - started);
    return claimed;
  };
  if (!state->Succeeded()) {
    if (created) control.ReleaseReaderData();  // another reader's data stays
    return ended(false);
  }
  // Kind and state go in before the table of contents is built, because
  // BuildTemplateTableOfContents finds the state through StateOf. When that build fails they are
  // still set, and TryImportTemplates puts the kind back and drops the state before it tries the
  // next candidate.
  control.readerKind = ReaderKind::kTemplate;
  control.readerState = state;
  if (BuildTemplateTableOfContents(control) != 0) return ended(false);
  ended(true);
  control.requestLabel = t.requestLabel;
  control.componentLabel = t.componentLabel;
  if (t.demanglePattern) {
    const RegexPattern* pattern = t.demanglePattern.get();
    // Reduces a request name to the part the pattern matches and passes a name without a match
    // through whole: a pattern for digits turns "Node 42" into "42". The function keeps a plain
    // pointer into the template, which must therefore outlive it.
    control.requestKeyTransform = [pattern](std::string_view name) {
      const auto match = pattern->Search(name);
      return match ? std::string(name.substr(match->position, match->length)) : std::string(name);
    };
  }
  // A forced default order keeps the reader order as it stands.
  auto& used = PreviouslyUsed();
  // An unset setting and an empty one count the same. The search compares addresses, so a template
  // that claims ten files is listed once, at the place of its first claim.
  if (FindSetting("USE_DEFAULT_READER_ORDER").value_or("").empty() &&
      std::find(used.begin(), used.end(), &t) == used.end()) {
    used.push_back(&t);
  }
  return true;
}

// The label and the kind are ignored, and a null name or value is stored as an empty text.
void TemplateReaderData::SetChannelValue(const ChannelKey& channel, const char* name,
                                         const char* /*label*/, const char* value,
                                         std::int32_t /*kind*/) {
  const std::string text = name != nullptr ? name : "";
  channelValues[channel].push_back({text, text, -1, value != nullptr ? value : ""});
}

std::string TemplateReaderData::GetReaderName() {
  const VectorFileControl* control = owner();
  const std::shared_ptr<TemplateReaderState> state = control ? StateOf(*control) : nullptr;
  if (!state) return {};
  const std::string& name = state->import_template().fileName;
  // Cuts after the last separator of either style: "templates/run/force.txt" gives "force.txt",
  // and a name without a separator is returned whole. Without an owner or a template state the
  // result is empty.
  const std::size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

TemplateReaderState* GetTemplateReaderState(const VectorFileControl& control) {
  // The control object keeps the ownership, so the pointer holds only until its readerState is
  // replaced or reset.
  return StateOf(control).get();
}

std::optional<std::pair<std::string, std::string>> FindTemplateRequestById(
    const VectorFileControl& control, std::int64_t id, std::int32_t component) {
  const std::shared_ptr<TemplateReaderState> state = StateOf(control);
  if (state == nullptr || component < 0 ||
      static_cast<std::size_t>(component) >= state->componentNames.size()) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < state->shortNames.size(); ++i) {
    // Base 0 lets the prefix choose the number system, so "010" reads as 8. Text after the number
    // is ignored ("12a" reads as 12), and a name without a leading number reads as 0.
    if (std::strtoll(state->shortNames[i].c_str(), nullptr, 0) != id) continue;
    if (i >= state->longNames.size()) return std::nullopt;
    return std::pair{state->longNames[i],
                     state->componentNames[static_cast<std::size_t>(component)]};
  }
  return std::nullopt;
}

int CreateTemplateReaderData(VectorFileControl& control) {
  // Data that another reader attached is kept, and the result is still 0; the dynamic_cast in
  // BuildTemplateTableOfContents is what then turns the claim down.
  if (control.GetReaderData() == nullptr) {
    control.SetReaderData(std::make_unique<TemplateReaderData>(&control));
  }
  return 0;
}

// Lays the template's requests out by data type and adds one more type, "Index", after them. With
// two types and three requests of types 0, 1, 0, the places become (0,0), (1,0), (0,1) and the
// index is type 2. Both checks that return 1 come before the first change to the control object.
int BuildTemplateTableOfContents(VectorFileControl& control) {
  auto* data = dynamic_cast<TemplateReaderData*>(control.GetReaderData());
  const std::shared_ptr<TemplateReaderState> state = StateOf(control);
  if (data == nullptr || !state) return 1;
  const TemplateReaderState& s = *state;
  const auto types = static_cast<std::uint32_t>(s.typeNames.size());
  const auto count = types + 1;
  const auto components = static_cast<std::uint32_t>(std::max(s.componentCount, 0));
  const auto requests = static_cast<std::size_t>(std::max(s.requestCount, 0));
  if (s.requestTypeIndex.size() < requests) return 1;  // counted after the types were given
  control.dataTypeCount = static_cast<std::int32_t>(count);
  control.dataTypeNames.clear();
  for (const std::string& name : s.typeNames)
    control.dataTypeNames.emplace_back(std::string_view(name));
  control.dataTypeNames.emplace_back("Index");
  control.componentCounts.assign(count, components);
  control.componentCounts[types] = 1;
  control.requestCounts.assign(count, 0);
  control.requestNames.assign(count, {});
  control.requestNotes.assign(count, {});
  control.componentNames.assign(count, {});
  data->requestPlaces.assign(requests, {kNoIndex, kNoIndex});
  for (std::size_t i = 0; i < requests; ++i) {
    const auto d = static_cast<std::uint32_t>(s.requestTypeIndex[i]);
    // The count of the type so far is the next free request number in it, so the names and notes
    // appended below must stay in step with this increment.
    data->requestPlaces[i] = {d, control.requestCounts[d]++};
    control.requestNames[d].emplace_back(
        std::string_view(i < s.longNames.size() ? s.longNames[i] : ""));
    control.requestNotes[d].emplace_back(
        std::string_view(i < s.requestNotes.size() ? s.requestNotes[i] : ""));
  }
  const std::optional<std::string>& time = s.import_template().timeName;
  for (std::uint32_t d = 0; d < types; ++d) {
    control.componentNames[d].resize(components);
    // The type of the explicit time names just its first component, after the time itself; its
    // other components keep empty names.
    if (time && s.typeNames[d] == *time) {
      if (components > 0) control.componentNames[d][0].Assign(std::string_view(*time));
      continue;
    }
    for (std::uint32_t c = 0; c < components && c < s.componentNames.size(); ++c) {
      control.componentNames[d][c].Assign(std::string_view(s.componentNames[c]));
    }
  }
  control.requestCounts[types] = 1;
  control.requestNames[types] = {"Index"};
  control.requestNotes[types] = {"Index"};
  control.componentNames[types] = {"Index"};
  control.indexDataType = types;
  control.readerVersion = s.unitScale;  // the scale a `units` setting gave
  data->categories = s.categories;
  return 0;
}

namespace {

/// A step of the control object as a record of the file: `fallback` when outside the records.
std::int32_t RecordWithin(std::uint32_t step, std::int32_t records, std::int32_t fallback) {
  // A step above 0x7fffffff turns negative in the cast and so takes the fallback as well. With 10
  // records, 0xffffffff and 12 both give the fallback, while 9 is kept.
  const auto record = static_cast<std::int32_t>(step);
  return record < 0 || record >= records ? fallback : record;
}

}  // namespace

// Selects the marked requests, lets the state read them in one pass over the file, and moves the
// values into data vectors. The index is computed rather than read, so marking it alone does not
// open the file.
int ReadTemplateResults(VectorFileControl& control) {
  if (!control.HasAnyMarks()) return 0;
  auto* data = dynamic_cast<TemplateReaderData*>(control.GetReaderData());
  const std::shared_ptr<TemplateReaderState> state = StateOf(control);
  if (data == nullptr || !state) return 1;
  TemplateReaderState& s = *state;
  const auto requests = static_cast<std::size_t>(std::max(s.requestCount, 0));
  // The places are indexed by request number below, so a request count that differs from the one
  // at the time of the claim ends the read.
  if (data->requestPlaces.size() != requests) return 1;
  // Requests are found by the places the table of contents gave them, never by their names,
  // so that two requests of one name keep their own values.
  s.selected.assign(requests, false);
  bool any = false;
  for (std::size_t i = 0; i < requests; ++i) {
    const auto [d, r] = data->requestPlaces[i];
    // A request whose first component already has a vector is not read again, so a second call
    // reads only what was marked since.
    if (control.IsRequestMarked(d, r) && control.GetDataVector(d, r, 0) == nullptr) {
      s.selected[i] = true;
      any = true;
    }
  }
  // The step window as the records allow it: a first or last step outside them falls back to
  // the first or the last record.
  const std::int32_t first = RecordWithin(control.firstStep, s.recordCount, 0);
  const std::int32_t last = RecordWithin(control.lastStep, s.recordCount, s.recordCount - 1);
  // An increment of 0 becomes 1, which keeps the division for the index length valid, and the
  // upper bound makes the value fit the signed type.
  const std::int32_t step =
      static_cast<std::int32_t>(std::clamp<std::uint32_t>(control.stepIncrement, 1, 0x7fffffff));
  if (any) {
    s.firstRecord = first;
    s.lastRecord = last;
    s.recordStep = step;
    SetCurrentControlObject(&control);
    if (s.ReadRecords()) return 3;
    if (s.nanSeen) ReportWarning("This file contains at least one NAN");
    for (std::size_t i = 0; i < requests; ++i) {
      if (!s.selected[i] || i >= s.values.size()) continue;
      const auto [d, r] = data->requestPlaces[i];
      for (std::uint32_t c = 0; c < control.GetNumComponents(d); ++c) {
        DataVector* vector = control.GetOrCreateDataVector(d, r, c, 8);
        if (vector == nullptr || vector->doubles() == nullptr) return 1;
        const std::uint32_t source = d == control.abscissaDataType ? 0 : c;
        // The list is moved, not copied, to avoid holding the values twice; ReadRecords sizes it
        // anew on the next read. A component for which the state has no list gets an empty vector.
        if (source < s.values[i].size()) {
          *vector->doubles() = std::move(s.values[i][source]);
          s.values[i][source].clear();
        } else {
          vector->ResizeZero(0);
        }
        if (i < s.requestNotes.size() && !s.requestNotes[i].empty()) {
          vector->SetName(s.requestNotes[i].c_str());
        }
      }
      if (IsReaderProgressEnabled()) {
        // The share of requests handled, scaled to stay below 90: request 5 of 10 reports 45.
        ReportProgress("Reading time history", static_cast<int>(i * 90 / requests));
      }
    }
  }
  const std::uint32_t index = control.indexDataType;
  if (index != kNoIndex && control.IsRequestMarked(index, 0) &&
      control.GetDataVector(index, 0, 0) == nullptr) {
    DataVector* vector = control.GetOrCreateDataVector(index, 0, 0, 8);
    if (vector == nullptr || vector->doubles() == nullptr) return 1;
    // The same window formula as in ReadRecords, so the index is as long as the vectors read with
    // it: records 4 to 10 by 3 give 3 entries. They hold 0, 1, 2, the positions in the window and
    // not the record numbers. A file without records has last −1 and gives an empty index.
    const std::int32_t n = last < first ? 0 : (last - first) / step + 1;
    vector->Resize(static_cast<std::uint64_t>(n), 0.0);
    for (std::int32_t k = 0; k < n; ++k) (*vector->doubles())[static_cast<std::size_t>(k)] = k;
    if (!data->categories.empty()) {
      NameList& labels = vector->labels();
      labels.clear();
      for (const std::string& c : data->categories) labels.emplace_back(std::string_view(c));
    }
  }
  return 0;
}

int TryImportTemplates(VectorFileControl& control, ResultReaders::Group group,
                       const std::string& extension) {
  const ImportTemplateRegistry& registry = ImportTemplateRegistry::Instance();
  SetCurrentControlObject(&control);
  std::vector<const ImportTemplate*> candidates;
  switch (group) {
    case ResultReaders::Group::kPreviouslyUsed:
      candidates.assign(PreviouslyUsed().begin(), PreviouslyUsed().end());
      break;
    case ResultReaders::Group::kByExtension:
      // Counting down with the test before the decrement is right for an unsigned index: three
      // templates are visited as 2, 1, 0, and an empty registry not at all.
      for (std::size_t k = registry.templates().size(); k-- > 0;) {
        // The pattern list runs parallel to the templates, and the comparison is for equality,
        // without wildcards. An empty extension selects nothing.
        if (!extension.empty() && registry.extension_patterns()[k] == extension) {
          candidates.push_back(registry.templates()[k].get());
        }
      }
      break;
    case ResultReaders::Group::kAll:
      for (std::size_t k = registry.templates().size(); k-- > 0;) {
        candidates.push_back(registry.templates()[k].get());
      }
      break;
  }
  const ReaderKind before = control.readerKind;
  for (const ImportTemplate* t : candidates) {
    if (ClaimWithTemplate(control, *t)) return 0;
    // A failed trial may have set kind and state, so both are cleared away before the next
    // template sees the control object.
    control.readerKind = before;
    control.readerState.reset();
  }
  return -1;
}

}  // namespace quarion::results
