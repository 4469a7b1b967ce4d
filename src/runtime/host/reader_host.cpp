/*
 * Keeps the state of the current translator run in one process-wide object and passes messages,
 * includes and label requests on to whatever the application has registered. The host, hook and
 * callbacks should be set before ParseTranslatorOptions, which announces the run through the hook,
 * stores the deck name and clears the entity counts. With nothing registered, the forwarding
 * functions return an empty result or do nothing. No lock guards the state, so calls from several
 * threads must be kept apart by the callers.
 */
#include "runtime/host/reader_host.hpp"

#include <array>
#include <cstdio>

#include "runtime/platform/clock.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion {
namespace {

struct HostState {
  ReaderHost* host = nullptr;
  LabelCallback type_label;
  LabelCallback category_label;
  HostMessageHook hook;
  std::string deck_name;
  std::optional<std::string> options_file;
  std::optional<std::string> temporary_file;
  IncludeImportMode include_mode = IncludeImportMode::kMerge;
  bool library_mode = false;
  std::array<std::uint32_t, kEntityTypeCount> entity_counts = {};
};

// Built on first use, so it is ready even for calls made while other static objects are being
// initialised.
HostState& State() {
  static HostState state;
  return state;
}

struct NameRequest {
  bool asked = false;
  bool silent = false;
};

/// The run modes "-d" and "-m" and the selections of entity types ("-nodes", "-mats", ...) are
/// passed over like any other argument: the readers read every type in the one mode.
NameRequest TakeOptions(std::span<const std::string> options) {
  HostState& state = State();
  // Only the options file is cleared for a new run; the library and include modes keep their
  // values until an option or a setter changes them.
  state.options_file.reset();

  NameRequest name;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string_view option = options[i];
    if (option == "-p") name.silent = true;
    if (option == "-name") name.asked = true;
    if (option == "-dyload") state.library_mode = true;
    if (option == "-noincludes") state.include_mode = IncludeImportMode::kSkip;
    if (option == "-yesincludes") state.include_mode = IncludeImportMode::kPreserve;
    // These two take a value, which is skipped so that it is not read as an option: in "-h -p",
    // the "-p" does not make the run silent.
    if (option == "-h" || option == "-i") ++i;
    // A "-fedata" at the very end has no value and leaves the options file unset.
    if (option == "-fedata" && ++i < options.size()) state.options_file = options[i];
  }
  return name;
}

void PrintLine(std::FILE* stream, std::string_view text) {
  // Written by length, because a string_view need not end in a null character.
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

void SetReaderHost(ReaderHost* host) {
  State().host = host;
  // The returned code is dropped, but a host must be ready to answer this query as soon as it is
  // registered.
  if (host != nullptr) host->GetTypeCode("Assembly");
}

void ReportIncludeToHost(const IncludeReport& report) {
  ReaderHost* host = State().host;
  if (host == nullptr) return;
  // A host may return null to pass over an include.
  if (auto* reporter = host->GetIncludeReporter(report.name, report.path, report.parent_index)) {
    reporter->ReportInclude(report);
  }
}

void SetTypeLabelCallback(LabelCallback callback) { State().type_label = std::move(callback); }

void SetTypeCategoryLabelCallback(LabelCallback callback) {
  State().category_label = std::move(callback);
}

namespace {
std::string LabelOf(const LabelCallback& callback, int code) {
  // Code 0 is never passed to the callback, and an empty std::function would throw if called.
  return code != 0 && callback ? callback(code) : std::string();
}
}  // namespace

std::string GetTypeLabel(int code) { return LabelOf(State().type_label, code); }

std::string GetTypeCategoryLabel(int code) { return LabelOf(State().category_label, code); }

void SetHostMessageHook(HostMessageHook hook) { State().hook = std::move(hook); }

int SendHostMessage(MessageLevel level, std::string_view text, std::string_view extra_text) {
  return SendHostMessageAt(level, {}, text, extra_text);
}

int SendHostMessageAt(MessageLevel level, const MessagePlace& place, std::string_view text,
                      std::string_view extra_text) {
  return State().hook ? State().hook(level, text, extra_text, place) : 0;
}

bool ParseTranslatorOptions(std::string_view product, std::string_view version,
                            std::string_view build, std::span<const std::string> arguments) {
  constexpr std::size_t kFixedArguments = 3;
  if (arguments.size() < kFixedArguments) {
    PrintToStderr(Printf(build.empty() ? "%s Tessaloom translator version %s"
                                       : "%s Tessaloom translator version %s-%s",
                         product, version, build));
    return false;
  }

  // The options are taken before "-name" is looked at, so they change the state even when the run
  // ends here. "-p" suppresses only the printed name and the result is still false, while
  // "-dyload" makes "-name" have no effect.
  const NameRequest name = TakeOptions(arguments.subspan(kFixedArguments));
  if (name.asked && !State().library_mode) {
    if (!name.silent) PrintLine(stdout, product);
    return false;
  }

  const std::tm now = LocalTime();
  // std::tm counts months from 0 and years from 1900: 4 March 2024 is held as month 2 and year
  // 124, and is shown as 03-04-2024.
  SendHostMessage(MessageLevel::kInformation,
                  Printf("Reading %s from %s using %s on %02d-%02d-%d %02d:%02d:%02d.", product,
                         arguments[1], arguments[0], now.tm_mon + 1, now.tm_mday,
                         now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec));
  // Stored after the announcement, so a hook that asks for the deck name during that message still
  // gets the previous one.
  State().deck_name = arguments[1];
  ResetEntityCounts();
  return true;
}

const std::string& GetInputDeckName() { return State().deck_name; }

const std::optional<std::string>& GetReaderOptionsFileName() { return State().options_file; }

void SetIncludeImportMode(IncludeImportMode mode) { State().include_mode = mode; }

IncludeImportMode GetIncludeImportMode() { return State().include_mode; }

std::uint32_t NextEntityCount(unsigned entity_type) {
  // Valid types run from 0 to 366. The test must come before the array is indexed, and
  // incrementing first makes the first number 1.
  if (entity_type < kEntityTypeCount) return ++State().entity_counts[entity_type];
  PrintToStderr("Bad entity type specified.");
  return 0;
}

void ResetEntityCounts() { State().entity_counts.fill(0); }

void SetHostTemporaryFile(std::optional<std::string> path) {
  std::optional<std::string>& registered = State().temporary_file;
  // The old file is deleted before its name is overwritten, as no other record of it is kept here.
  if (path && registered) DeleteFileByName(*registered);
  registered = std::move(path);
}

void PrintToStderr(std::string_view text) { PrintLine(stderr, text); }

void PrintToStderr(std::string_view format, std::string_view argument) {
  // The finished text is written as it is, so a percent sign within the argument is not taken for
  // a format.
  PrintToStderr(Printf(format, argument));
}

}  // namespace quarion
