// The reader order: which reader claims a file, and what happens right after.

#include <algorithm>
#include <cctype>
#include <ctime>
#include <unordered_map>

#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "results/core/guards.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/reader_timing.hpp"
#include "results/core/registry.hpp"
#include "results/core/text_helpers.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/platform/clock.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

constexpr int kDeclined = -1;

std::string_view WithoutLeadingStarsAndDots(std::string_view pattern) {
  while (!pattern.empty() && (pattern.front() == '*' || pattern.front() == '.')) {
    pattern.remove_prefix(1);
  }
  return pattern;
}

/// What identification remembers for the life of the process.
struct Remembered {
  std::unordered_map<std::string, std::string>
      associations;  ///< file → program; "" the column reader
  std::vector<std::string> externalReadersUsed;
};

Remembered& Memory() {
  static Remembered memory;
  return memory;
}

void Trace(const std::string& group) {
  if (std::FILE* log = GetReaderLogFile()) {
    const std::string line = "\n>>>>>>>> TRY { " + group + " }\n";
    std::fwrite(line.data(), 1, line.size(), log);
    std::fflush(log);
  }
}

/// Runs `attempt` under the stopwatch and writes its timing line.
template <typename Attempt>
int Timed(const std::string& label, Attempt&& attempt) {
  ReaderStopwatch& watch = IdentificationStopwatch();
  watch.Reset();
  watch.Resume();
  const int code = attempt();
  watch.Stop();
  PrintReaderTimingLine(GetReaderLogFile(), label, watch);
  return code;
}

int Call(const ResultReaders::Attempt& attempt, VectorFileControl& control) {
  return attempt ? attempt(control) : kDeclined;
}

/// The state of one identification.
struct Identification {
  VectorFileControl& control;
  const std::string& name;
  std::set<std::string> tried;
  std::string extension;
  bool has_extension = false;
  bool binary = false;
  bool default_order = false;
  bool python_asked = false;
  bool runs_code = false;  // the host's gate lets readers that run code of their own be asked
  ReaderKind last_tried = ReaderKind::kNone;

  /// An attempt under the stopwatch (unless `log_label` is empty), told to the host's
  /// notifications as `reader`: start, end, and done when it succeeded.
  template <typename Attempt>
  int Notified(const std::string& reader, const std::string& log_label, Attempt&& attempt) {
    const double started = ReaderClockSeconds();
    NotifyReaderStart(name, reader, started);
    const int code = log_label.empty() ? attempt() : Timed(log_label, attempt);
    const double ended = ReaderClockSeconds();
    NotifyReaderEnd(name, reader, ended);
    if (code == 0) NotifyReaderDone(name, reader, ended - started);
    return code;
  }
  template <typename Attempt>
  int Notified(const std::string& reader, Attempt&& attempt) {
    return Notified(reader, reader, attempt);
  }
  /// The program's curve stream, told as the program.
  int RunProgram(const std::string& program) {
    return Notified(program, ReaderLogFileName(program), [&] { return RunExternalProgram(); });
  }

  /// The curve stream of the program in externalReader, or of the file itself.
  int RunExternalProgram() {
    return Call(GetResultReaders().run_stream, control) == 0 ? 0 : kDeclined;
  }

  int TryExternalReader(const ExternalReaderRecord& record) {
    control.externalReader = record.program;
    if (tried.contains(record.program)) {
      control.externalReader.clear();
      return kDeclined;
    }
    int code = kDeclined;
    const bool library = record.type == "dll";
    code = Notified(record.program, ReaderLogFileName(record.program), [&] {
      if (record.type == "exe") return RunExternalProgram();
      if (library) {
        control.readerKind = ReaderKind::kLibrary;
        const int claim = Call(GetResultReaders().load_library, control);
        return claim > 0 ? 0 : claim;  // a library's positive status is a claim
      }
      return kDeclined;
    });
    if (code >= 0) {
      if (library) return code;
      if (!default_order) Memory().externalReadersUsed.push_back(record.program);
      Memory().associations[name] = record.program;
      return code;
    }
    if (!library) tried.insert(record.program);
    control.externalReader.clear();
    if (library) control.readerKind = ReaderKind::kNone;
    return code;
  }

  int TryExternalReadersByExtension(const std::string& label,
                                    const std::vector<ExternalReaderRecord>& list) {
    if (!runs_code || list.empty() || !has_extension) return kDeclined;
    Trace(label + " external readers based on file extension:  " + extension);
    // A copy: an attempt may register readers, and a missing program forgets itself.
    const std::vector<ExternalReaderRecord> records = list;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
      std::string_view patterns = record->extensions;
      while (true) {
        const std::size_t comma = patterns.find(',');
        const std::string_view token = WithoutLeadingStarsAndDots(patterns.substr(0, comma));
        if (EqualsIgnoringCase(token, extension)) {
          if (const int code = TryExternalReader(*record); code >= 0) return code;
        }
        if (comma == std::string_view::npos) break;
        patterns.remove_prefix(comma + 1);
      }
    }
    return kDeclined;
  }

  int TryExternalReaders(const std::string& label, const std::vector<ExternalReaderRecord>& list) {
    if (!runs_code || list.empty()) return kDeclined;
    Trace(label + " external readers");
    const std::vector<ExternalReaderRecord> copy = list;
    for (auto record = copy.rbegin(); record != copy.rend(); ++record) {
      if (const int code = TryExternalReader(*record); code >= 0) return code;
    }
    return kDeclined;
  }

  bool HeadBeginsWith(std::string_view text) const {
    return std::equal(text.begin(), text.end(), control.fileHead.begin());
  }

  int TryBuiltInBinaryReaders() {
    if (HeadBeginsWith("GYROS TRACE BINARY")) {
      control.readerKind = ReaderKind::kBinaryPlot;
      const int code = Notified("Internal Gyrotracer binary reader", [&] {
        return Call(GetResultReaders().identify_binary_plot, control);
      });
      if (code == 0) {
        control.AssignAbscissaDataTypes();
      } else {
        control.readerKind = ReaderKind::kNone;
      }
      // The reader's 3 (a version it does not read) would say here that the file is missing.
      if (code == 3) return 1;
      return code == kDeclined ? kDeclined : code;
    }
    if (HeadBeginsWith("GYROTRACER EXTERNAL XY")) {
      control.readerKind = ReaderKind::kStream;
      return Notified("Internal ZBF reader",
                      [&] { return Call(GetResultReaders().run_stream, control); });
    }
    return kDeclined;
  }

  int TryNastranPunchReader() {
    static constexpr std::string_view kHeads[] = {
        "ACCE",      "BOUT",  "DISP",     "ELFORCE", "ENTHALPY", "FLUX", "HDOT",
        "NONLINEAR", "OLOAD", "PRESSURE", "SACCE",   "SDISP",    "SPCF", "STEMP",
        "STRESS",    "SVELO", "TEMP",     "VECTOR",  "VELO",     "VG"};
    if (control.fileHead[0] != '$') return kDeclined;
    const std::string_view rest(reinterpret_cast<const char*>(control.fileHead.data()) + 1,
                                control.fileHead.size() - 1);
    if (std::none_of(std::begin(kHeads), std::end(kHeads),
                     [&](std::string_view head) { return rest.starts_with(head); })) {
      return kDeclined;
    }
    control.readerKind = ReaderKind::kPunch;
    const int code = Notified("Internal NASTRAN reader",
                              [&] { return Call(GetResultReaders().parse_punch, control); });
    if (code != 0) {
      control.readerKind = ReaderKind::kNone;
      return kDeclined;
    }
    control.AssignAbscissaDataTypes();
    return 0;
  }

  int TryTemplates(ResultReaders::Group group) {
    const auto& try_templates = GetResultReaders().try_templates;
    if (!try_templates) return kDeclined;
    const int code = try_templates(control, group, extension);
    if (code == 0) control.AssignAbscissaDataTypes();
    return code;
  }

  int TryPlugins(ResultReaders::Group group) {
    const auto& try_plugins = GetResultReaders().try_plugins;
    if (!runs_code || !try_plugins) return kDeclined;
    const int code = try_plugins(control, group, extension, !binary, tried);
    if (code == 0) control.readerKind = ReaderKind::kPlugin;
    return code;
  }

  int TryPython() {
    if (!runs_code) return kDeclined;
    const ReaderKind before = control.readerKind;
    control.readerKind = ReaderKind::kPython;
    if (Call(GetResultReaders().set_up_python, control) == 0) return 0;
    control.readerKind = before;
    return kDeclined;
  }

  int ColumnStage() {
    ReportProgress("Identifying file", 90);
    // Neither is read as columns of text, but the file exists: the host learns what it is not.
    if (binary || extension == "pch") {
      ReportError("File not recognized:  " + name +
                  (binary ? ": it holds binary data that no reader reads"
                          : ": it is no punch file that the punch reader reads"));
      return 1;
    }
    int code = 1;
    const std::optional<std::string> external = FindSetting("EXTERNAL_COLUMN_READER");
    const auto internal = [&] {
      Trace("Internal column reader");
      control.externalReader.clear();
      control.readerKind = ReaderKind::kColumn;
      return Call(GetResultReaders().identify_column, control);
    };
    if (external && !external->empty() && !tried.contains(*external)) {
      Trace("External column reader");
      control.externalReader = *external;
      code = Notified(*external, "External column reader", [&] { return RunExternalProgram(); });
      if (code == 0) {
        Memory().associations[name] = *external;
      } else {
        code = Notified("Internal column reader", internal);
        if (code == 0) Memory().associations[name] = "";
      }
    } else {
      code = Notified("Internal column reader", internal);
    }
    if (code != 0) {
      ReportError("File not recognized:  " + name);
      control.readerKind = ReaderKind::kNone;
    }
    return code;
  }

  /// Groups 2 to 15 of the reader order. The built-in readers and the import templates only read,
  /// and are always asked; external programs, reader libraries and scripts run code of their
  /// own, and only while the host's gate is open.
  int ExtendedGroups() {
    const ResultReaders& readers = GetResultReaders();
    const std::vector<std::string> used =
        runs_code ? Memory().externalReadersUsed : std::vector<std::string>();
    for (const std::string& program : used) {
      if (tried.contains(program)) continue;
      Trace("External readers previously used");
      control.externalReader = program;
      if (RunProgram(program) >= 0) {
        Memory().associations[name] = program;
        return 0;
      }
      tried.insert(program);
      control.externalReader.clear();
    }
    if (!binary) {
      if (const int code = TryTemplates(ResultReaders::Group::kPreviouslyUsed); code == 0) return 0;
    }
    if (TryPlugins(ResultReaders::Group::kPreviouslyUsed) == 0) return 0;

    // The extension step.
    bool by_extension = has_extension;
    const bool d3plot = name == "d3plot" || name.ends_with("/d3plot") || name.ends_with("\\d3plot");
    if (d3plot) {
      extension = name;
      has_extension = true;
      by_extension = false;
    } else if (has_extension) {
      if (EqualsIgnoringCase(extension, "tqres")) extension = "res";
      if (EqualsIgnoringCase(extension, "rth") || EqualsIgnoringCase(extension, "rmg"))
        extension = "rst";
      by_extension = EqualsIgnoringCase(extension, "bin") || EqualsIgnoringCase(extension, "zbf");
    }
    if (by_extension) {
      Trace("Built-in binary readers based on file extension:  " + extension);
      if (const int code = TryBuiltInBinaryReaders(); code >= 0) return code;
      last_tried = ReaderKind::kBinaryPlot;
    }
    if (const int code = TryExternalReadersByExtension(
            binary ? "binary" : "ASCII",
            GetExternalReaders(binary ? ExternalReaderList::kBinary : ExternalReaderList::kAscii));
        code >= 0) {
      return code;
    }
    if (const int code = TryExternalReadersByExtension(
            "Generic", GetExternalReaders(ExternalReaderList::kGeneric));
        code >= 0) {
      return code;
    }
    // Asked also without an extension: the selection may reorder the plug-in readers.
    if (TryPlugins(ResultReaders::Group::kByExtension) == 0) return 0;
    ReportProgress("Identifying file", 20);
    control.readerKind = ReaderKind::kNone;
    if (!binary) {
      if (has_extension && readers.python_extensions) {
        const std::vector<std::string> patterns = readers.python_extensions();
        for (auto pattern = patterns.rbegin(); pattern != patterns.rend(); ++pattern) {
          if (!EqualsIgnoringCase(WithoutLeadingStarsAndDots(*pattern), extension)) continue;
          Trace("Python readers based on file extension:  " + extension);
          if (TryPython() == 0) return 0;
          python_asked = true;
          control.readerKind = ReaderKind::kNone;
          break;
        }
      }
      if (has_extension) {
        const int code = TryTemplates(ResultReaders::Group::kByExtension);
        if (code >= 0) return code;
        last_tried = ReaderKind::kTemplate;
      }
    }
    ReportProgress("Identifying file", 30);
    control.readerKind = ReaderKind::kNone;
    if (last_tried != ReaderKind::kBinaryPlot) {
      Trace("Built-in binary readers");
      if (const int code = TryBuiltInBinaryReaders(); code >= 0) return code;
    }
    ReportProgress("Identifying file", 40);
    if (const int code = TryExternalReaders(
            binary ? "Binary" : "ASCII",
            GetExternalReaders(binary ? ExternalReaderList::kBinary : ExternalReaderList::kAscii));
        code >= 0) {
      return code;
    }
    if (const int code =
            TryExternalReaders("Generic", GetExternalReaders(ExternalReaderList::kGeneric));
        code >= 0) {
      return code;
    }
    ReportProgress("Identifying file", 50);
    Trace("Built-in NASTRAN punch file reader");
    if (TryNastranPunchReader() == 0) return 0;
    ReportProgress("Identifying file", 60);
    control.readerKind = ReaderKind::kNone;
    if (!binary) {
      if (!python_asked) {
        Trace("Python readers");
        if (TryPython() == 0) return 0;
        control.readerKind = ReaderKind::kNone;
      }
      Trace("Template readers");
      if (const int code = TryTemplates(ResultReaders::Group::kAll); code >= 0) return code;
    }
    ReportProgress("Identifying file", 70);
    Trace("Lumograph readers");
    if (TryPlugins(ResultReaders::Group::kAll) == 0) return 0;
    return kDeclined;
  }

  int Run() {
    control.fileName = name;
    if (name.empty()) return 1;
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos) {
      extension = name.substr(dot + 1);
      has_extension = true;
    }
    const std::optional<FileStatus> status = GetFileStatus(name);
    if (!status) {
      if (GetReaderErrorReporting()) ReportError("File not found:  " + name);
      return 3;
    }
    if (status->is_directory) {
      ReportError("File not found:  " + name);
      return 3;
    }
    ReportProgress("Identifying file", 0);
    control.fileSize = static_cast<std::uint64_t>(status->size);
    control.fileTime = status->modified_seconds;
    control.identifiedAt = static_cast<std::int64_t>(std::time(nullptr));
    if (status->size == 0) {
      ReportError("File is empty");
      return 3;
    }
    control.readerKind = ReaderKind::kNone;
    FileStream file = OpenFile(name, "rb");
    if (!file) return 1;
    control.fileHead.fill(0);
    const std::size_t got =
        std::fread(control.fileHead.data(), 1, control.fileHead.size(), file.get());
    file.reset();

    std::size_t zeros = 0, non_text = 0;
    for (std::size_t i = 0; i < got; ++i) {
      const unsigned char c = control.fileHead[i];
      if (c == 0) {
        ++zeros;
      } else if (c < 32 ? c != 9 && c != 10 && c != 13 : c >= 128) {
        ++non_text;
      }
    }
    const std::size_t score = non_text > 0 || zeros >= 52 ? non_text + zeros : 0;
    binary = score >= 52;
    default_order = !FindSetting("USE_DEFAULT_READER_ORDER").value_or("").empty();

    const bool xydata =
        got >= 6 &&
        EqualsIgnoringCase(
            std::string_view(reinterpret_cast<const char*>(control.fileHead.data()), 6), "xydata");
    if (xydata) return ColumnStage();
    if (!binary && has_extension && EqualsIgnoringCase(extension, "csv") && !CsvHasOwnReader()) {
      return ColumnStage();
    }

    ReportProgress("Identifying file", 10);
    if (const auto associated = Memory().associations.find(name);
        associated != Memory().associations.end()) {
      Trace("External reader previously associated with file");
      control.externalReader = associated->second;
      if (!associated->second.empty()) {
        const std::string program = associated->second;
        if (RunProgram(program) >= 0) return 0;
        tried.insert(program);
        control.externalReader.clear();
        control.readerKind = ReaderKind::kNone;
      } else {
        control.readerKind = ReaderKind::kColumn;
        const int code = Notified("Internal column reader", "", [&] {
          return Call(GetResultReaders().identify_column, control);
        });
        if (code == 0) return 0;
        control.readerKind = ReaderKind::kNone;
      }
    }
    runs_code = IsReaderExtensionGateOpen();
    if (const int code = ExtendedGroups(); code >= 0) return code;
    return ColumnStage();
  }

  bool CsvHasOwnReader() const {
    for (const ExternalReaderList list :
         {ExternalReaderList::kAscii, ExternalReaderList::kGeneric}) {
      for (const ExternalReaderRecord& record : GetExternalReaders(list)) {
        if (MatchesExtensionPattern(record.extensions, "csv")) return true;
      }
    }
    const auto& has = GetResultReaders().template_has_extension;
    return has && has("csv");
  }
};

std::string LocalTimeText() {
  const std::tm moment = LocalTime();
  char text[64];
  std::strftime(text, sizeof(text), "%a %b %e %H:%M:%S %Y", &moment);
  return text;
}

void WriteLog(const std::string& text) {
  if (std::FILE* log = GetReaderLogFile()) {
    std::fwrite(text.data(), 1, text.size(), log);
    std::fflush(log);
  }
}

}  // namespace

int IdentifyResultFile(VectorFileControl& control, const std::string& file_name) {
  Identification identification{control, file_name, {}, {}};
  return identification.Run();
}

int OpenResultFile(VectorFileControl& control, const std::string& file_name,
                   const std::string& options) {
  FileChangeCheckSuspender suspend;
  const std::string rule(60, '=');
  WriteLog(rule + "\nIdentifying file:    " + file_name +
           "\nStart Time:          " + LocalTimeText() + "\n" + rule + "\n\n");
  SetCurrentControlObject(&control);
  control.options = options;
  const int status = IdentifyResultFile(control, file_name);
  std::string closing = "\n" + rule + "\n";
  if (status == 0) {
    closing += "File identified:     " + file_name + "\n";
    if (ReaderDataBase* data = control.GetReaderData()) {
      closing += "Claimed by reader:   " + data->GetReaderName() + "\n";
    }
  } else {
    closing += "File NOT identified: " + file_name + "\n";
  }
  WriteLog(closing + "End Time:            " + LocalTimeText() + "\n" + rule + "\n\n\n");
  if (status != 0) return status;

  std::string reader_name = file_name;
  if (ReaderDataBase* data = control.GetReaderData(); data && !data->GetReaderName().empty()) {
    reader_name = data->GetReaderName();
  }
  const char* solver = control.GetSolverName();
  control.solverKey = MakeIdentifier(solver != nullptr && *solver != '\0' ? solver : reader_name,
                                     control.GetSubcaseIndex());
  PreloadSmallResultFile(control);
  if (control.externalReader.size() >= 7 &&
      control.externalReader.find("wqadams") != std::string::npos) {
    control.flags |= 1u;
  }
  control.CompressRequestIndependentAbscissas();
  return 0;
}

std::uint64_t& PreloadSizeLimit() {
  static std::uint64_t limit = 2000000000;
  return limit;
}

bool IsSmallResultFile(const VectorFileControl& control) {
  return control.readerKind != ReaderKind::kPlugin && control.fileSize < PreloadSizeLimit();
}

void PreloadSmallResultFile(VectorFileControl& control) {
  if (control.readerKind == ReaderKind::kPlugin) return;
  if (control.readerKind == ReaderKind::kStream && !control.externalReader.empty()) return;
  if (control.readerKind == ReaderKind::kLibrary && !control.externalReader.empty()) {
    const std::optional<std::string> no_preload = FindSetting("NO_PRELOAD_DLL_READER");
    if (no_preload && *no_preload != "0") return;
    if (!control.externalReader.starts_with("wqexodusfrq")) return;
  }
  if (control.fileSize >= PreloadSizeLimit()) return;
  for (std::uint32_t dt = 0; dt < control.GetNumDataTypes(); ++dt) {
    const std::uint32_t requests = control.GetNumRequests(dt);
    for (std::uint32_t r = 0; r < requests; ++r) {
      if (control.flags & 1u) {
        control.MarkAllComponents(dt, r);
      } else {
        for (std::uint32_t c = 0; c < control.GetNumComponents(dt); ++c)
          control.MarkRange(dt, r, c);
      }
    }
  }
  (void)control.ReadResultData();
}

bool ReaderOptionsContain(const VectorFileControl& control, const std::string& text) {
  return control.options.find(text) != std::string::npos;
}

std::string ReaderLogFileName(const std::string& path) {
  static const bool verbose = [] {
    const std::string value = FindSetting("ZW_READER_TIMING_VERBOSE").value_or("");
    for (const char* quiet : {"0", "no", "off", "false"}) {
      if (EqualsIgnoringCase(value, quiet)) return false;
    }
    return true;
  }();
  if (verbose) return path;
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace quarion::results
