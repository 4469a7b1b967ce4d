/*
 * Finds a plug-in reader that claims a file, opens the file with it and fills the control object's
 * table of contents. Candidates are filtered by solver words in their names and then asked in
 * turn; rejected ones are remembered in the caller's set. The chosen reader's subcase supplies the
 * abscissa name, an optional mode table and the records that become data types. The order is
 * fixed: the abscissa comes first, the records follow and "Index" comes last. Once the private
 * data is handed to the control object, a failure must be undone through that object.
 */
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "expr/functions/host_hooks.hpp"
#include "results/core/abscissa_map_writer.hpp"
#include "results/core/guards.hpp"
#include "results/core/reader_timing.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/plugins/plot_allocator.hpp"
#include "results/plugins/plugin_adapter.hpp"
#include "results/plugins/plugin_queries.hpp"
#include "results/plugins/shared_reader_library.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

// Decides which files a reader is offered: finite element readers are skipped for text files,
// multibody readers for other files, and kEither is offered both.
enum class ReaderClass { kFiniteElement, kMultibody, kEither };

struct SolverWord {
  std::string_view word;
  ReaderClass kind;
};

// The first row found in the reader's name wins, so the row order matters for a name with two of
// these words. The match is case-sensitive.
constexpr SolverWord kSolverWords[] = {
    {"ABAQUS", ReaderClass::kFiniteElement},  {"ADAMS", ReaderClass::kMultibody},
    {"ADVC", ReaderClass::kFiniteElement},    {"Qvf", ReaderClass::kFiniteElement},
    {"ANSYS", ReaderClass::kFiniteElement},   {"DYNA", ReaderClass::kFiniteElement},
    {"DADS", ReaderClass::kFiniteElement},    {"DSY", ReaderClass::kFiniteElement},
    {"d3plot", ReaderClass::kFiniteElement},  {"MADYMO", ReaderClass::kMultibody},
    {"MARC", ReaderClass::kFiniteElement},    {"Moldflow", ReaderClass::kMultibody},
    {"NASTRAN", ReaderClass::kFiniteElement}, {"Nike3D", ReaderClass::kEither},
    {"QUARION", ReaderClass::kFiniteElement}, {"FLX", ReaderClass::kMultibody},
    {"HDF5", ReaderClass::kFiniteElement},
};

ReaderClass ClassOf(std::string_view name) {
  for (const SolverWord& word : kSolverWords) {
    if (name.find(word.word) != std::string_view::npos) return word.kind;
  }
  // A reader with no known word is not filtered out by file kind.
  return ReaderClass::kEither;
}

/// The readers this adapter knows by name.
struct KnownReader {
  bool tessaloom = false;
  bool abaqusDatabase = false;
  bool voxelon = false;
  bool op2 = false;
  bool resultModule = false;

  // One name must match in full; the others are searched for inside the reader's name, so longer
  // names match too.
  explicit KnownReader(const std::string& name)
      : tessaloom(name == "Tessaloom Result Reader"),
        abaqusDatabase(name.find("ABAQUS ODB") != std::string::npos),
        voxelon(name.find("Voxelon Reader") != std::string::npos),
        op2(name.find("NASTRAN/Tensorfold OP2") != std::string::npos),
        resultModule(name.find("ResultModule XML") != std::string::npos) {}
};

/// The number at the start of `text` after letters, blanks and '=' (and '#' when asked).
bool NumberAfter(std::string_view text, bool skip_hash, double& value) {
  std::size_t i = 0;
  // The cast is needed because std::isalpha is undefined for negative char values.
  while (i < text.size() && (std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == ' ' ||
                             text[i] == '=' || (skip_hash && text[i] == '#'))) {
    ++i;
  }
  // strtod needs a terminated string, which a view does not promise. "f= 12.5 Hz" leaves "12.5 Hz"
  // here and yields 12.5.
  const std::string rest(text.substr(i));
  char* end = nullptr;
  // `value` is overwritten even on failure: with no number to read it becomes 0 and the function
  // returns false.
  value = std::strtod(rest.c_str(), &end);
  return end != rest.c_str();
}

void TimingLine(const std::string& label, ReaderStopwatch& watch) {
  PrintReaderTimingLine(GetReaderLogFile(), label, watch);
}

/// Asks the reader whether it claims the file; `started` is when it was asked.
bool Validate(SharedReaderLibrary& reader, const VectorFileControl& control, double& started) {
  ReaderStopwatch watch;
  watch.Reset();
  watch.Resume();
  SharedReaderSetActive(reader, 1);
  // Overwritten for each candidate, so after the search it holds the start time of the reader that
  // was accepted.
  started = ReaderClockSeconds();
  // Opens a start/end pair: the caller must send NotifyReaderEnd for this reader on whichever path
  // it leaves.
  NotifyReaderStart(control.fileName, reader.name, started);
  const bool claimed = SharedReaderCanRead(reader, control.fileName);
  watch.Stop();
  TimingLine(reader.name + " (Validating file...)", watch);
  return claimed;
}

/// The mode table of a frequency abscissa; empty when a simulation does not fit.
void BuildModeTable(PluginSubcase& subcase, std::uint32_t start, _FEReaderPrivateData& data) {
  // modes and frequencies are parallel lists, filled together and cleared together. Simulations
  // that are null or unnamed are skipped, so a row number need not equal a simulation number.
  const double version = data.targetVersion;
  const std::uint32_t n = subcase.GetSimulationCount();
  for (std::uint32_t s = start; s < n; ++s) {
    PluginSimulation* simulation = subcase.GetSimulation(s);
    if (simulation == nullptr || simulation->GetName() == nullptr) continue;
    const std::string_view name = simulation->GetName();
    // The accepted spellings depend on the target version. The first mark in list order that
    // occurs in the name wins, even if another stands earlier in the name.
    std::vector<std::string_view> marks = {"f=", "f =", "F=", "F ="};
    if (version >= 21.21) {
      marks.insert(marks.end(), {"freq", "Freq"});
    } else if (version >= 20.0) {
      marks.insert(marks.end(), {"frequency", "Frequency"});
    }
    std::size_t at = std::string_view::npos;
    for (std::string_view mark : marks) {
      if ((at = name.find(mark)) != std::string_view::npos) break;
    }
    // Last resort: a name that begins with "freq" in any case, read from its first blank. "FREQ
    // 40" gives 40. Failing that, the whole table is dropped.
    if (at == std::string_view::npos) {
      if (!StartsWithIgnoringCase(name, "freq") ||
          (at = name.find(' ')) == std::string_view::npos) {
        data.modes.clear();
        data.frequencies.clear();
        return;
      }
    }
    double frequency = 0.0;
    const bool has_frequency = NumberAfter(name.substr(at), false, frequency);
    // Without the word "Mode" the simulation's zero-based index serves as the mode number.
    double mode = s;
    if (const std::size_t m = name.find("Mode"); m != std::string_view::npos) {
      std::string_view rest = name.substr(m + 4);
      // From 20.0 on, letters, blanks, '=' and '#' before the number are skipped, so "Mode = 3"
      // gives 3. Below that strtod reads directly and stops at the '=', giving 0.
      if (version >= 20.0) {
        NumberAfter(rest, true, mode);
      } else {
        const std::string text(rest);
        mode = std::strtod(text.c_str(), nullptr);
      }
    }
    // One unusable row empties both lists and ends the scan; a partial table is never left behind.
    if (!has_frequency || frequency <= 0.0 || mode < 0.0) {
      data.modes.clear();
      data.frequencies.clear();
      return;
    }
    data.modes.push_back(mode);
    data.frequencies.push_back(frequency);
  }
}

/// Names the abscissa from the simulation names; builds the mode table of a frequency abscissa.
void NameAbscissa(VectorFileControl& control, PluginSubcase& subcase, _FEReaderPrivateData& data) {
  const std::uint32_t n = subcase.GetSimulationCount();
  std::uint32_t start = 0;
  std::string name;
  if (n > 0) {
    PluginSimulation* first = subcase.GetSimulation(0);
    if (first != nullptr && first->GetName() != nullptr) name = first->GetName();
    // An undeformed first state does not describe the abscissa, so the second name is used and the
    // mode table starts at simulation 1. A lone undeformed simulation is kept.
    if ((Contains(name, "undeformed") || Contains(name, "Undeformed")) && n >= 2) {
      start = 1;
      PluginSimulation* second = subcase.GetSimulation(1);
      name = second != nullptr && second->GetName() != nullptr ? second->GetName() : "";
    }
  }
  bool frequency = false;
  bool decided = false;
  if (!data.tessaloom) {
    // Whichever word stands first in the name decides: "1200 rpm, freq 20" gives RPM. Case is
    // ignored.
    for (std::size_t i = 0; i < name.size() && !decided; ++i) {
      const std::string_view rest = std::string_view(name).substr(i);
      if (StartsWithIgnoringCase(rest, "freq")) {
        frequency = decided = true;
      } else if (StartsWithIgnoringCase(rest, "rpm")) {
        control.abscissaLabel.Assign("RPM");
        decided = true;
      }
    }
  }
  if (!decided) {
    // Time marks are tested before frequency marks, so a name holding both gives Time. If nothing
    // matches, the label stays as it was, except for the reader handled last.
    if (Contains(name, "t=") || Contains(name, "t =") || Contains(name, "T=") ||
        Contains(name, "T =")) {
      control.abscissaLabel.Assign("Time");
    } else if (Contains(name, "f=") || Contains(name, "f =") || Contains(name, "F=") ||
               Contains(name, "F =")) {
      frequency = true;
    } else if (data.tessaloom) {
      control.abscissaLabel.Assign("Simulation");
    }
  }
  if (!frequency) return;
  control.abscissaLabel.Assign("Frequency");
  // The setting suppresses the mode table alone; the abscissa is still labelled Frequency.
  if (!FindSetting("WQ_DISABLE_MODE_FREQUENCY")) BuildModeTable(subcase, start, data);
}

// The name, request and component lists and both count lists run in parallel by data type index,
// so each must grow by one here, along with dataTypeCount.
void AppendSingleChannelDataType(VectorFileControl& control, const char* name) {
  control.dataTypeNames.emplace_back(name);
  control.requestNames.push_back({ShortString(name)});
  control.componentNames.push_back({ShortString(name)});
  control.requestCounts.push_back(1);
  control.componentCounts.push_back(1);
  ++control.dataTypeCount;
}

// Undoes the names and data types written so far when identification fails late. The reader's
// private data is released separately by the caller.
void ClearTableOfContents(VectorFileControl& control) {
  control.abscissaLabel.Assign("Time");
  control.abscissaDataType = kNoIndex;
  control.subcaseNames.clear();
  control.ClearDataTypes();
}

bool IsTimeComponent(const std::string& name) {
  return name.starts_with("Time") || Contains(name, " (Time)");
}

/// Turns the records into the data types of the control object.
void AppendRecordDataTypes(VectorFileControl& control, _FEReaderPrivateData& data, bool op2) {
  // Moves time history records behind the others and keeps the order within both groups. It must
  // precede the loop, which numbers data types in record order.
  if (op2) {
    std::stable_partition(data.records.begin(), data.records.end(),
                          [](const auto& record) { return !record->showTimeHistory; });
  }
  AbscissaMapWriter links(&control);
  std::unordered_set<std::string> taken;
  // Seeded with the names already present, so a record cannot repeat the abscissa's name either.
  for (const ShortString& name : control.dataTypeNames) taken.insert(std::string(name.view()));
  for (const auto& record : data.records) {
    const std::string display = record->DisplayName();
    if (!taken.insert(display).second) {
      // A skipped record breaks the fixed offset between records and data types. With the abscissa
      // at 0, records A, A, B become types 1 and 2, though B is the third record.
      data.matchDataTypesByName = true;
      continue;
    }
    const auto dt = static_cast<std::uint32_t>(control.dataTypeNames.size());
    control.dataTypeNames.emplace_back(std::string_view(display));
    NameList components;
    components.reserve(record->components.size());
    for (const PluginComponentRef& component : record->components) {
      components.emplace_back(std::string_view(component.name));
    }
    // The count must be read before the list is moved away on the next statement.
    control.componentCounts.push_back(static_cast<std::uint32_t>(components.size()));
    control.componentNames.push_back(std::move(components));
    control.requestNames.emplace_back();
    control.requestCounts.push_back(0);
    ++control.dataTypeCount;
    const auto& parts = record->components;
    // Mapping needs a leading time component and at least one more to plot against it.
    if (parts.size() < 2 || !IsTimeComponent(parts.front().name)) continue;
    if (IsNonlinearWrapperSet(data.FindPluginDataReader(*record, data.subcaseIndex, 0), false)) {
      continue;
    }
    links.SetRequestIndependent(dt, true);
    // Holds the latest time component seen. For "Time", "Force", "Time (2)", "Moment", component 1
    // maps to 0 and component 3 maps to 2.
    std::uint32_t abscissa = 0;
    for (std::uint32_t c = 1; c < parts.size(); ++c) {
      if (IsTimeComponent(parts[c].name)) {
        abscissa = c;
      } else {
        links.MapToAbscissa(dt, 0, c, dt, 0, abscissa);
      }
    }
  }
}

}  // namespace

// Returns the reader, still owned by the shared list or the caller, or null when none fits. A
// given reader skips the filters and is not added to `tried` when it refuses.
SharedReaderLibrary* IdentifyWithPluginReaders(VectorFileControl& control,
                                               SharedReaderLibrary* given, bool text_file,
                                               std::set<std::string>& tried) {
  if (FindSetting("USE_NO_FE_READERS")) return nullptr;
  ReportProgress("Identifying file", -1);
  SharedReaderLibrary* reader = nullptr;
  double started = 0.0;
  {
    // Lives for the validation block only; opening and parsing below run without it.
    MessageCallbackSuspender quiet;
    if (given != nullptr) {
      if (!Validate(*given, control, started)) {
        NotifyReaderEnd(control.fileName, given->name, ReaderClockSeconds());
        return nullptr;
      }
      reader = given;
    } else {
      for (const auto& candidate : GetSharedReaders()) {
        if (candidate->IsModelOnly() || tried.contains(candidate->name)) continue;
        const ReaderClass kind = ClassOf(candidate->name);
        // Readers passed over for file kind are not put in `tried`, so a later call with the other
        // kind can still ask them.
        if (kind == ReaderClass::kFiniteElement && text_file) continue;
        if (kind == ReaderClass::kMultibody && !text_file) continue;
        if (Validate(*candidate, control, started)) {
          reader = candidate.get();
          break;
        }
        NotifyReaderEnd(control.fileName, candidate->name, ReaderClockSeconds());
        tried.insert(candidate->name);
      }
      // No end notice is needed here, as each rejected candidate has already had its own.
      if (reader == nullptr) return nullptr;
      PreferSharedReader(*reader);  // the next file goes to it first
    }
  }
  const std::string reader_name = reader->name;
  if (!SharedReaderCanOpen(*reader)) {
    NotifyReaderEnd(control.fileName, reader_name, ReaderClockSeconds());
    return nullptr;
  }

  ReaderStopwatch watch;
  watch.Reset();
  watch.Resume();
  const std::string label = reader->name + " (Building table of contents...)";
  const KnownReader known(reader->name);
  const bool non_matrix = Contains(control.fileName, "non-matrix");
  // Assigned for each file that gets this far, on or off, so the setting from the previous file
  // does not carry over.
  GetPlotAllocator().cache.enabled = known.op2 || known.voxelon || known.resultModule;
  // Closes the notification and the timing but frees nothing; callers must release the handle or
  // private data first.
  const auto fail = [&]() -> SharedReaderLibrary* {
    NotifyReaderEnd(control.fileName, reader_name, ReaderClockSeconds());
    watch.Stop();
    TimingLine(label, watch);
    return nullptr;
  };

  PluginFileHandle* handle = OpenPluginResultFile(control.fileName, *reader);
  if (handle == nullptr || handle->file == nullptr) {
    // The private data does not exist yet, so the handle has to be released directly. This also
    // covers a handle whose file is null.
    ReleasePluginResultFile(control.fileName, handle);
    return fail();
  }
  ReportProgress("Identifying file:  Reading header", 0);
  PluginResultFile& file = *handle->file;
  const std::uint32_t subcases = file.GetSubcaseCount();
  std::uint32_t subcase_index = 0;
  if (!known.tessaloom) {
    subcase_index = control.GetSubcaseIndex();
    // An index left over from a file with more subcases falls back to 0, and the control object is
    // told so that both agree.
    if (subcase_index >= subcases) {
      subcase_index = 0;
      control.SetSubcaseIndex(0);
    }
  }
  PluginSubcase* subcase = subcases == 0 ? nullptr : file.GetSubcase(subcase_index);
  if (subcase == nullptr) {
    ReleasePluginResultFile(control.fileName, handle);
    return fail();
  }

  auto owned = std::make_unique<_FEReaderPrivateData>(&control, control.fileName, known.tessaloom);
  _FEReaderPrivateData& data = *owned;
  data.headerReadingOff = known.abaqusDatabase || known.op2 || known.resultModule;
  data.plotCache = known.op2 || known.voxelon || known.resultModule;
  data.file = handle;
  // The plug-in's subcase that serves the file: subcase 0 also for the complex view of the one
  // reader that shows a complex subcase as two.
  data.subcaseIndex = subcase_index;
  data.v3rReader = known.voxelon;
  // `data` still refers to the same object after the move, but must not be used once
  // ReleaseReaderData has run.
  control.SetReaderData(std::move(owned));

  if (known.tessaloom) {
    control.subcaseNames.emplace_back("Scalar");
    data.complexSubcase = subcase->GetAnalysisType() == 1;
  } else {
    for (std::uint32_t s = 0; s < subcases; ++s) {
      PluginSubcase* each = file.GetSubcase(s);
      // A null subcase still gets an empty name, so positions in the list keep matching the
      // plug-in's subcase numbers.
      control.subcaseNames.emplace_back(std::string_view(each != nullptr ? each->name : ""));
    }
  }
  NameAbscissa(control, *subcase, data);
  // NameAbscissa must run first, as its label becomes the data type's name. Index 0 below presumes
  // the control object has no data types yet.
  AppendSingleChannelDataType(control, control.abscissaLabel.c_str());
  control.abscissaDataType = 0;

  const char* separator_text = subcase->GetScalarSetSeparator();
  const std::string separator = separator_text != nullptr ? separator_text : "|";
  ReportProgress("Identifying file:  Parsing data types", 30);
  CollectPluginHistorySets(data, *subcase);
  // Passes the control object's subcase index, not the local one: for the reader with the split
  // complex view the local index stays 0 whichever view is selected.
  BuildPluginTableOfContents(*subcase, separator, data, known.tessaloom, known.op2,
                             control.GetSubcaseIndex());
  ReportProgress("Identifying file:  Parsing scalar sets", 60);
  BuildPluginScalarSets(*subcase, separator, data, known.tessaloom, known.op2);
  ReportProgress("Identifying file:  Constructing table of contents", 90);

  // Rejects the file only when all of these hold. A single subcase with scalar entries and no
  // others is kept, as is a file with two or more subcases.
  if (!data.dataDelivered && !known.abaqusDatabase && !non_matrix &&
      !(data.hasScalarEntries && !data.hasEntries) && subcases < 2) {
    ClearTableOfContents(control);
    // The handle now belongs to the private data, so it is not released directly as on the earlier
    // failures.
    control.ReleaseReaderData();
    return fail();
  }
  if (data.complexSubcase) control.subcaseNames.emplace_back("Complex");
  AppendRecordDataTypes(control, data, known.op2);
  // Taken before the append, so it is the index "Index" will get: an abscissa and three records
  // give 4.
  control.indexDataType = static_cast<std::uint32_t>(control.dataTypeNames.size());
  AppendSingleChannelDataType(control, "Index");
  control.indexLabel.Assign("Index");
  control.SetValuePrecision(4);
  data.recordNameIndex.clear();
  control.SetReaderQueries(std::make_unique<PluginQueries>(control));
  watch.Stop();
  const double now = ReaderClockSeconds();
  NotifyReaderEnd(control.fileName, reader_name, now);
  // The reported duration runs from the start of validation, while the timing line covers just the
  // building of the table of contents.
  NotifyReaderDone(control.fileName, reader_name, now - started);
  TimingLine(label, watch);
  ReportProgress("Identifying file", 99);
  return reader;
}

}  // namespace quarion::results
