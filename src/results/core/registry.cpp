#include "results/core/registry.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <sstream>

#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "expr/functions/trust.hpp"
#include "expr/template/extensions.hpp"
#include "results/core/guards.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/path_text.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

constexpr double kDefaultTargetVersion = 22.1;

/// Open objects by key, and the objects they replaced. Made after the tables that a dying
/// control object still calls, so that it is destroyed before them at process end.
struct OpenFiles {
  OpenFiles() { (void)GetResultReaders(); }
  ~OpenFiles() {
    OpenFileTeardownActive() = true;
    CloseAll();
  }

  void CloseAll() {
    FileChangeCheckSuspender suspend;
    std::map<std::string, std::unique_ptr<VectorFileControl>> open = std::move(cache);
    std::vector<std::unique_ptr<VectorFileControl>> old = std::move(retired);
    open.clear();
    old.clear();
  }

  void Retire(std::unique_ptr<VectorFileControl> control) {
    if (control) retired.push_back(std::move(control));
  }

  std::map<std::string, std::unique_ptr<VectorFileControl>> cache;
  std::vector<std::unique_ptr<VectorFileControl>> retired;
};

OpenFiles& Files() {
  static OpenFiles files;
  return files;
}

bool UsesTargetVersion(const VectorFileControl& control) {
  return control.GetReaderData() != nullptr && control.GetReaderData()->HasTargetVersion();
}

std::string NormalizeForKey(const std::string& path) {
  std::string key;
  key.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i] == '\\' ? '/' : path[i];
    // A doubled slash from the third character on is one; a leading "//" names a share.
    if (c == '/' && key.size() >= 2 && key.back() == '/') continue;
    key += c;
  }
  return key;
}

struct ExternalReaders {
  std::vector<ExternalReaderRecord> ascii, binary, generic;

  std::vector<ExternalReaderRecord>& ForKind(const std::string& kind) {
    if (StartsWithIgnoringCase(kind, "asc")) return ascii;
    if (StartsWithIgnoringCase(kind, "bin")) return binary;
    return generic;
  }
};

ExternalReaders& Readers() {
  static ExternalReaders readers;
  return readers;
}

}  // namespace

bool& OpenFileTeardownActive() {
  static bool active = false;
  return active;
}

ResultReaders& GetResultReaders() {
  static ResultReaders readers;
  return readers;
}

std::string MakeVectorFileKey(double version, const std::string& file_name, std::uint32_t subcase,
                              std::int32_t first, std::int32_t last, std::int32_t step) {
  std::ostringstream key;
  key << version << ':' << NormalizeForKey(file_name) << ':' << subcase << ':' << first << ':'
      << last << ':' << step;
  return key.str();
}

namespace {

std::uint64_t g_readers_generation = 0;

/// The object stands for its file as it is now: unchanged, and not a failure that another reader
/// or the gate might mend.
bool IsCurrent(const VectorFileControl& control) {
  if (control.readerKind == ReaderKind::kNone &&
      (control.readersGeneration != g_readers_generation ||
       control.readerGateOpen != IsReaderExtensionGateOpen())) {
    return false;
  }
  return control.IsFileUnchanged();
}

}  // namespace

void NoteResultReadersChanged() { ++g_readers_generation; }
std::uint64_t ResultReadersGeneration() { return g_readers_generation; }

VectorFileControl* OpenVectorFileControl(std::uint32_t subcase, const std::string& file_name,
                                         std::int32_t first, std::int32_t last, std::int32_t step) {
  if (file_name.empty()) return nullptr;
  OpenFiles& files = Files();
  const std::string plain_key = MakeVectorFileKey(0, file_name, subcase, first, last, step);
  const std::string version_key =
      MakeVectorFileKey(kDefaultTargetVersion, file_name, subcase, first, last, step);
  const auto usable = [](VectorFileControl* control) {
    return control->readerKind == ReaderKind::kNone ? nullptr : control;
  };

  if (auto found = files.cache.find(plain_key); found != files.cache.end() && found->second) {
    VectorFileControl* control = found->second.get();
    if (!UsesTargetVersion(*control)) {
      if (IsCurrent(*control)) return usable(control);
      files.Retire(std::move(found->second));
    }
  }
  VectorFileControl* previous = nullptr;
  if (auto found = files.cache.find(version_key); found != files.cache.end() && found->second) {
    VectorFileControl* control = found->second.get();
    if (IsCurrent(*control)) return usable(control);
    previous = control;
    files.Retire(std::move(found->second));
  }

  auto control = std::make_unique<VectorFileControl>(subcase);
  control->firstStep = static_cast<std::uint32_t>(first - 1);
  control->lastStep = last > 0 ? static_cast<std::uint32_t>(last - 1) : 0x7fffffff;
  control->stepIncrement = static_cast<std::uint32_t>(step);
  control->readersGeneration = g_readers_generation;
  control->readerGateOpen = IsReaderExtensionGateOpen();
  if (OpenResultFile(*control, file_name, std::string()) == 3) {
    control->readerKind = ReaderKind::kUnexamined;
  }
  const std::string& key = UsesTargetVersion(*control) ? version_key : plain_key;

  if (previous != nullptr) {
    const ReaderKind kind = control->readerKind;
    const bool keep_previous =
        kind == ReaderKind::kNone || kind == ReaderKind::kUnexamined ||
        (kind == ReaderKind::kColumn && previous->readerKind != ReaderKind::kColumn) ||
        (kind == ReaderKind::kStream && (previous->readerKind != ReaderKind::kStream ||
                                         previous->externalReader != control->externalReader ||
                                         control->fileSize < previous->fileSize));
    if (keep_previous) {
      files.Retire(std::move(control));
      return previous;
    }
  }
  VectorFileControl* opened = control.get();
  files.cache[key] = std::move(control);
  return usable(opened);
}

VectorFileControl* AdoptOpenVectorFileControl(std::unique_ptr<VectorFileControl> control) {
  if (!control) return nullptr;
  control->firstStep = 0;
  control->lastStep = 0x7fffffff;
  control->stepIncrement = 1;
  const std::string key =
      MakeVectorFileKey(UsesTargetVersion(*control) ? kDefaultTargetVersion : 0, control->fileName,
                        control->GetSubcaseIndex(), 1, -1, 1);
  OpenFiles& files = Files();
  if (auto found = files.cache.find(key); found != files.cache.end()) {
    files.Retire(std::move(found->second));
  }
  VectorFileControl* adopted = control.get();
  files.cache[key] = std::move(control);
  return adopted;
}

VectorFileControl* FindOpenVectorFileControl(std::uint32_t subcase, const std::string& file_name,
                                             std::int32_t first, std::int32_t last,
                                             std::int32_t step) {
  if (file_name.empty()) return nullptr;
  OpenFiles& files = Files();
  const auto plain = files.cache.find(MakeVectorFileKey(0, file_name, subcase, first, last, step));
  if (plain != files.cache.end() && plain->second && !UsesTargetVersion(*plain->second) &&
      plain->second->IsFileUnchanged()) {
    return plain->second.get();
  }
  const auto versioned = files.cache.find(
      MakeVectorFileKey(kDefaultTargetVersion, file_name, subcase, first, last, step));
  return versioned != files.cache.end() ? versioned->second.get() : nullptr;
}

int CloseVectorFileControls(std::uint32_t subcase, const std::string& file_name, std::int32_t first,
                            std::int32_t last, std::int32_t step) {
  if (file_name.empty()) return 1;
  OpenFiles& files = Files();
  const auto key_for = [&](std::uint32_t s) {
    const auto plain = files.cache.find(MakeVectorFileKey(0, file_name, s, first, last, step));
    const bool use_plain =
        plain != files.cache.end() && plain->second && !UsesTargetVersion(*plain->second);
    return MakeVectorFileKey(use_plain ? 0 : kDefaultTargetVersion, file_name, s, first, last,
                             step);
  };
  const auto found = files.cache.find(key_for(subcase));
  if (found == files.cache.end() || !found->second) return 0;
  const std::uint32_t n = std::max(found->second->GetNumSubcases(), 1u);
  for (std::uint32_t s = 0; s < n; ++s) {
    const auto entry = files.cache.find(key_for(s));
    if (entry == files.cache.end()) continue;
    // Out of the cache first: the dying object may itself ask the cache.
    std::unique_ptr<VectorFileControl> dying = std::move(entry->second);
    files.cache.erase(entry);
    dying.reset();
  }
  return 0;
}

void CloseAllVectorFileControls() { Files().CloseAll(); }

bool IsResultFileUnchanged(const VectorFileControl& control) {
  const bool unexamined = control.readerKind == ReaderKind::kUnexamined;
  const std::optional<FileStatus> status = GetFileStatus(control.fileName);
  if (!status) return unexamined;
  if (status->modified_seconds != control.fileTime ||
      static_cast<std::uint64_t>(status->size) != control.fileSize) {
    return false;
  }
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  if (now - control.fileTime >= 6 || now - control.identifiedAt >= 6) return true;
  FileStream file = OpenFile(control.fileName, "rb");
  if (!file) return unexamined;
  if (unexamined) return false;
  std::array<unsigned char, 512> head{};
  (void)std::fread(head.data(), 1, head.size(), file.get());
  return head == control.fileHead;
}

std::string ResolveResultFilePath(const std::string& name) {
  const std::string path = RelativeToAbsolutePath(get_current_dir(), name);
  return CanRead(path) ? path : name;
}

double GetReaderTargetVersion() {
  static const std::optional<std::string> at_start = FindEnvironment("ZBF_READER_TARGET_VERSION");
  const auto convert = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
  if (at_start) return convert(*at_start);
  if (const auto now = AskHook(GetEnvironmentHooks().secondary, "ZBF_READER_TARGET_VERSION");
      now && !now->empty()) {
    return convert(*now);
  }
  return kDefaultTargetVersion;
}

std::uint32_t SolverCodeFromName(const std::string& name) {
  static constexpr std::string_view kSolvers[] = {
      "ABAQUS",   "ADAMS",       "ANSYS",   "DADS",   "LS-DYNA", "MADYMO",    "MARC",
      "Moldflow", "Kinetrovant", "Nastran", "Nike3D", "None",    "PAM-CRASH", "QUARION"};
  for (std::uint32_t i = 0; i < std::size(kSolvers); ++i) {
    if (EqualsIgnoringCase(name, kSolvers[i])) return i;
  }
  return 15;
}

void RegisterExternalReader(const std::string& program, const std::string& description,
                            const std::string& extensions, const std::string& kind,
                            const std::string& extra, bool check_open) {
  if (!ExternalReaderProgramExists(program)) {
    ReportWarning("External reader " + program + " not found.");
    return;
  }
  std::vector<ExternalReaderRecord>& list = Readers().ForKind(kind);
  const bool known = std::any_of(list.begin(), list.end(), [&](const ExternalReaderRecord& r) {
    return r.program == program;
  });
  // A shared library is a reader library, loaded rather than run.
  const auto ends_with = [&](std::string_view suffix) {
    return program.size() >= suffix.size() &&
           EqualsIgnoringCase(std::string_view(program).substr(program.size() - suffix.size()),
                              suffix);
  };
  const bool library = ends_with(".dll") || ends_with(".so");
  if (!known) {
    list.push_back({program, library ? "dll" : "exe", kind, description, extensions, extra});
    NoteResultReadersChanged();
  }
  if (check_open) (void)OpenFile(program, "rb");
}

void UnregisterExternalReader(const std::string& program, const std::string& kind) {
  if (EqualsIgnoringCase(kind, "all")) {
    UnregisterExternalReader(program, "ascii");
    UnregisterExternalReader(program, "binary");
    UnregisterExternalReader(program, "generic");
    return;
  }
  std::vector<ExternalReaderRecord>& list = Readers().ForKind(kind);
  const auto found = std::find_if(list.begin(), list.end(), [&](const ExternalReaderRecord& r) {
    return r.program == program;
  });
  if (found != list.end()) {
    list.erase(found);
    NoteResultReadersChanged();
  }
}

bool ExternalReaderProgramExists(const std::string& program) {
  return !program.empty() && (PathExists(program) || PathExists(program + ".exe"));
}

const std::vector<ExternalReaderRecord>& GetExternalReaders(ExternalReaderList list) {
  switch (list) {
    case ExternalReaderList::kAscii:
      return Readers().ascii;
    case ExternalReaderList::kBinary:
      return Readers().binary;
    case ExternalReaderList::kGeneric:
      break;
  }
  return Readers().generic;
}

void InstallResultReaderServices() {
  // The text of an input file may not choose a program to run.
  templates::GetTemplateExtensions().register_external_reader = [](const std::string& name) {
    if (IsInputUntrusted()) {
      ReportWarning("registerexternalreader is ignored in untrusted input: " + name);
      return;
    }
    RegisterExternalReader(name, "", "", "generic", "", false);
  };
}

}  // namespace quarion::results

namespace quarion::results {
namespace {

// The library's start-up: the template statements reach the readers from the first template on.
[[maybe_unused]] const bool kServicesInstalled = (InstallResultReaderServices(), true);

}  // namespace
}  // namespace quarion::results
