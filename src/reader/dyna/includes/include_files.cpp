#include "reader/dyna/includes/include_files.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "reader/dyna/lines/line_reader.hpp"
#include "runtime/files/file_handle.hpp"
#include "runtime/files/open_failure.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/path_text.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::string_view kSkipOptionDetail =
    "Skip include file option is selected while importing";

bool HasDriveLetter(std::string_view path) { return path.size() > 1 && path[1] == ':'; }

std::string ApplyDriveMapping(const DynaReaderOptions& options, std::string_view path) {
  for (const DynaDriveMapping& mapping : options.drive_mappings) {
    const std::string start = path_to_forward_slashes(mapping.deck_path);
    if (StartsWithIgnoringCase(path, start)) {
      return path_to_forward_slashes(mapping.local_path).append(path.substr(start.size()));
    }
  }
  return std::string(path);
}

/// The folders that a name is sought in, as the messages give them: by paths that the analyst can
/// open from anywhere, where the files are named from the main deck's folder, each once however
/// often the deck names it.
std::string SearchedFolders(const DynaReadState& state) {
  const auto path_of = [](const std::string& directory) {
    std::string path = CanonicalPath(directory.empty() ? "." : directory);
    // A folder that is not there keeps the slash that its name ends in.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  };
  std::vector<std::string> given = {path_of(state.deck_directory)};
  for (const std::string& directory : state.include_paths) {
    std::string path = path_of(directory);
    if (std::find(given.begin(), given.end(), path) == given.end())
      given.push_back(std::move(path));
  }
  std::string folders = given.front();
  for (size_t i = 1; i < given.size(); ++i) folders.append(", ").append(given[i]);
  return folders;
}

/// The place of the current keyword, at `line` of the current file where that is not 0: the line
/// where the name of a file begins, which its card's further lines follow.
MessagePlace PlaceAt(const DynaReadState& state, std::uint32_t line) {
  MessagePlace place = state.Place();
  if (line != 0) place.line = line;
  return place;
}

/// Null, after a message, when the file is nowhere. The message stands at the card that names the
/// file, in the file that includes it: at `line`, where the file's name begins, when the card's
/// further lines (a name's continuation, a transform's cards) were read past it.
std::unique_ptr<NOXInputFile> Locate(const DynaReadState& state, const std::string& name,
                                     std::uint32_t line = 0) {
  const std::string path = ResolveDynaIncludePath(state.deck_directory, name);
  if (auto input = NOXInputFile::Open(path)) return input;
  for (const std::string& directory : state.include_paths) {
    if (auto input = NOXInputFile::Open(directory + name)) return input;
  }

  // A name with a drive letter is never one of this system's own, so the mappings apply to it too.
  if (state.options.drive_mappings.empty()) {
    const NOXInputFile& includer = *state.file().input;
    const MessagePlace place = {.context1 = state.keyword_name,
                                .fileName = includer.display_name(),
                                .line = line != 0 ? line : includer.line_number(),
                                .copy = state.file().copy};
    std::string found = path;
    for (std::size_t i = 0; !PathExists(found) && i < state.include_paths.size(); ++i) {
      found = state.include_paths[i] + name;
    }
    if (IsDamagedGzipFile(path)) {
      AddDynaMessage(DynaMessage::kDamagedCompressedFile, place, name);
    } else if (PathExists(found)) {
      // A folder or a file that may not be read stands where the name leads: say which.
      const std::string where = CanonicalPath(found);
      const std::string key = name + '\n' + where;
      state.unopened_include_places.Add(key, place);
      if (state.unopened_includes.IsFirst(key)) {
        const zwReaderMessage& told = AddReaderMessageAt(
            GetDynaReaderMessages(), static_cast<std::uint32_t>(DynaMessage::kUnreadableInclude),
            MessageLevel::kError, place, name, where, WhyDeckFileDidNotOpen(found));
        state.unopened_includes.Keep(told, told.text);
        state.unopened_include_places.Keep(key, told);
      }
    } else {
      // The same name sought elsewhere is another file.
      const std::string key = name + '\n' + SearchedFolders(state);
      state.unopened_include_places.Add(key, place);
      if (state.unopened_includes.IsFirst(key)) {
        const zwReaderMessage& told = AddReaderMessageAt(
            GetDynaReaderMessages(), static_cast<std::uint32_t>(DynaMessage::kCannotOpenInclude),
            MessageLevel::kError, place, name, SearchedFolders(state));
        state.unopened_includes.Keep(told, told.text);
        state.unopened_include_places.Keep(key, told);
      }
    }
    return nullptr;
  }
  const std::string mapped = ApplyDriveMapping(state.options, path);
  if (auto input = NOXInputFile::Open(mapped)) return input;
  SendHostMessageAt(
      MessageLevel::kError, PlaceAt(state, line),
      Printf("Error: Can't open include file '%s': %s", mapped, WhyDeckFileDidNotOpen(mapped)),
      "Skipping Include File.");
  return nullptr;
}

/// Whether the file is being read, so that including it would never end. Told at `line`.
bool RefuseIfOpen(const DynaReadState& state, const std::string& identity, std::string_view name,
                  std::uint32_t line) {
  if (std::ranges::count(state.open_includes, identity, &DynaIncludeFile::identity) == 0) {
    return false;
  }
  AddDynaMessage(DynaMessage::kIncludesItself, PlaceAt(state, line), name, MessageLevel::kWarning);
  return true;
}

/// `include.line` is the line of the card that names the file.
void Enter(DynaReadState& state, SubModel& include, std::unique_ptr<NOXInputFile> input,
           std::string identity, std::string_view name) {
  const MessagePlace named_at = PlaceAt(state, include.line);
  std::string named_by(named_at.context1), named_in(named_at.fileName);
  include.path = input->path();
  include.deck_name = DynaDeckName(state, include.path);
  input->SetDisplayName(include.deck_name);
  state.TellCutsOf(*input);
  const std::uint32_t transform_id = include.IsTransform() ? include.id : state.file().transform_id;
  std::string copy = Printf("included at line %u of %s", include.line, named_in);
  if (const std::string& outer = state.file().copy; !outer.empty()) copy += ", itself " + outer;
  include.copy = copy;
  if (state.file_copies) state.file_copies->Enter(include.deck_name, copy);
  state.read_includes.try_emplace({transform_id, identity}, named_in, named_at.line);
  state.open_includes.push_back({.input = std::move(input),
                                 .identity = std::move(identity),
                                 .include_id = include.id,
                                 .transform_id = transform_id,
                                 .named_by = std::move(named_by),
                                 .named_in = std::move(named_in),
                                 .named_on_line = named_at.line,
                                 .written_name = std::string(name),
                                 .copy = std::move(copy)});
  state.comments.Release();
}

SubModel& AddRecord(DynaReadState& state, std::string_view name, DynaIncludeKind kind,
                    std::uint32_t line) {
  SubModel& include = state.model.AddInclude(state.include_id());
  include.line = line;
  include.file_name = DynaBaseName(name);
  include.kind = std::exchange(state.options.preset_include_kind, std::nullopt).value_or(kind);
  return include;
}

void ReportSkipped(const DynaReadState& state, const SubModel& include, std::string_view name,
                   std::string_view reason) {
  SendHostMessageAt(MessageLevel::kWarning, PlaceAt(state, include.line),
                    Printf("Include file '%s' specified in *INCLUDE is skipped", include.file_name),
                    reason);
  ReportIncludeToHost({.counter = static_cast<int>(include.id),
                       .name = include.file_name,
                       .path = name,
                       .parent_index = static_cast<int>(include.parent_id),
                       .flags = {true, include.kind != DynaIncludeKind::kPlain, false}});
}

}  // namespace

std::string_view DynaBaseName(std::string_view path) {
  return path.substr(path.find_last_of("/:") + 1);
}

std::string DynaDeckName(const DynaReadState& state, std::string_view path) {
  // A file in the deck's folder, or below it, is named from there by the path that the system
  // resolves, so that "extra/../deep/l3.k", "./deep/l3.k" and an absolute name of it are one name.
  if (std::string within = PathWithinFolder(state.deck_directory, std::string(path));
      !within.empty())
    return within;
  // Elsewhere, as it was opened.
  const std::string_view deck_folder = state.deck_directory;
  if (!deck_folder.empty() && path.starts_with(deck_folder)) path.remove_prefix(deck_folder.size());
  return path.empty() ? std::string(".") : std::string(path);
}

std::string ResolveDynaIncludePath(std::string_view directory, std::string_view name) {
  if (name.starts_with('/') || HasDriveLetter(name)) return std::string(name);
  while (name.starts_with("../") && !directory.empty()) {
    const std::string_view path = directory.substr(0, directory.size() - 1);
    const std::string_view last = DynaBaseName(path);
    if (last.empty() || last == "." || last == "..") break;
    directory = path.substr(0, path.size() - last.size());
    name.remove_prefix(3);
  }
  return std::string(directory).append(name);
}

std::string ReadDynaIncludeFileName(DynaReadState& state) {
  constexpr int kMaxLines = 9;
  std::string name;
  for (int count = 1;; ++count) {
    if (count > kMaxLines) {
      throw DynaReadStopped(state.Place(),
                            "The name of an include file goes on over more than nine lines, each "
                            "ending in \" +\": " +
                                name.substr(0, 80));
    }
    const std::string_view line = Trim(state.line.text(), " ");
    const std::string_view written = line.substr(0, line.find('$'));
    const std::size_t mark = written.find(" +");
    name += TrimRight(written.substr(0, mark));
    if (mark == written.npos || !ReadDynaCardOfThisFile(state)) break;
  }
  std::erase(name, '\t');
  return path_to_forward_slashes(name);
}

void OpenDynaIncludeFile(DynaReadState& state, const std::string& name, DynaIncludeKind kind,
                         std::uint32_t line) {
  const bool is_tqx = Contains(name, ".tqx");
  if (is_tqx || GetIncludeImportMode() == IncludeImportMode::kSkip) {
    ReportSkipped(state, AddRecord(state, name, kind, line), name,
                  is_tqx ? "Skip include file is a tqx file" : kSkipOptionDetail);
    return;
  }

  std::unique_ptr<NOXInputFile> input = Locate(state, name, line);
  if (!input) {
    AddRecord(state, name, kind, line);
    return;
  }
  std::string identity = CanonicalPath(input->path());
  if (RefuseIfOpen(state, identity, name, line)) return;
  const auto read = state.read_includes.find({state.file().transform_id, identity});
  if (read != state.read_includes.end()) {
    const NOXInputFile& includer = *state.file().input;
    if (state.empty_include_identities.contains(identity)) {
      // Named again, an empty file is counted into the message that told it: nothing is lost.
      state.empty_include_places.Add(
          identity, {.fileName = includer.display_name(), .line = line, .copy = state.file().copy});
      state.empty_includes.IsFirst(identity);
    } else {
      // Its cards would add what they add once more, so the model lacks that: the results would
      // not be those of the deck as LS-DYNA reads it.
      AddReaderMessageAt(GetDynaReaderMessages(),
                         static_cast<std::uint32_t>(DynaMessage::kIncludedAgain),
                         MessageLevel::kError, PlaceAt(state, line), name,
                         read->second.named_on_line, read->second.named_in);
    }
    return;
  }
  Enter(state, AddRecord(state, name, kind, line), std::move(input), std::move(identity), name);
}

void OpenDynaTransformFile(DynaReadState& state, SubModel& transform) {
  if (GetIncludeImportMode() == IncludeImportMode::kSkip) {
    SendHostMessageAt(MessageLevel::kWarning, PlaceAt(state, transform.line),
                      Printf("Include file '%s'specified in 'IncludeTransform' is skipped",
                             DynaBaseName(transform.file_name)),
                      kSkipOptionDetail);
    return;
  }
  std::unique_ptr<NOXInputFile> input = Locate(state, transform.file_name, transform.line);
  if (!input) return;
  std::string identity = CanonicalPath(input->path());
  if (RefuseIfOpen(state, identity, transform.file_name, transform.line)) return;
  Enter(state, transform, std::move(input), std::move(identity), transform.file_name);
}

}  // namespace quarion
