#include "reader/dyna/read_deck.hpp"

#include <algorithm>
#include <stdexcept>

#include "descriptor/kernel/kernel_holder.hpp"
#include "reader/dyna/dispatcher.hpp"
#include "reader/dyna/finish_read.hpp"
#include "reader/dyna/lines/line_reader.hpp"
#include "reader/dyna/mesh/mesh_keywords.hpp"
#include "reader/dyna/messages/object_type_names.hpp"
#include "runtime/files/file_handle.hpp"
#include "runtime/files/open_failure.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/host/startup.hpp"
#include "runtime/platform/shared_library.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion {
namespace {

bool SetUpReaderHost(const std::string& path, std::span<const std::string> options) {
  SetReaderHost(nullptr);
  SetTypeLabelCallback(GetDynaObjectTypeName);
  SetTypeCategoryLabelCallback([](int code) { return std::string(GetDynaElementKindName(code)); });
  std::vector<std::string> arguments = {std::string(kReaderLibraryFile), path, "deckreader.tmp",
                                        "-yesincludes"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return ParseTranslatorOptions("DYNA KEYWORD", "1.0.0.0", "000", arguments);
}

bool LoadProfile(DynaModel& model, int deck_version) {
  constexpr auto kFatal = static_cast<MessageLevel>(3);
  std::string error;
  model.kernel = LoadKernelForProfile(GetDynaProfileName(deck_version), error);
  if (!model.kernel) AddDynaMessage(DynaMessage::kCannotLoadDescriptors, {}, error, kFatal);
  return model.kernel != nullptr;
}

bool IsSkippedAsStampedPart(const DynaReaderOptions& options) {
  return options.skip_include_stamp &&
         (options.preset_include_kind == DynaIncludeKind::kStampedPart ||
          options.preset_include_kind == DynaIncludeKind::kStampedPartSet);
}

/// False, after a message, when the deck holds no keyword: an empty file is no empty model.
bool ReadDynaKeywordDeck(DynaReadState& state) {
  while (ReadNextDynaLine(state) && state.line.IsBlank()) continue;
  // Without the '$' that begins each.
  state.model.header_lines = state.comments.TakeKept(1);
  if (state.at_end) {
    const std::string& name = state.file().input->display_name();
    AddDynaMessage(DynaMessage::kEmptyDeck, {.fileName = name, .line = 1}, name);
    return false;
  }
  if (state.AtCard()) {
    throw DynaReadStopped(state.Place(), "The file selected is not a ls-dyna keyword file");
  }

  while (!state.at_end) DispatchDynaKeyword(state);
  // What the read's end tells of a copy of a file, its place names.
  if (state.file_copies) state.file_copies->StopFollowing();
  FinishDynaRead(state);
  ReportUnsupportedDynaFields(state.unsupported_fields);
  return true;
}

/// False, after a message, when the read cannot begin.
bool RunDynaReaderSession(DynaModel& model, const std::string& path, FileCopies& copies) {
  // Even a deck that cannot be opened gives a model that a view can serve.
  DynaReaderOptions options = ReadDynaReaderOptions();
  if (!LoadProfile(model, options.deck_version)) return false;
  std::unique_ptr<NOXInputFile> deck = NOXInputFile::Open(path_to_forward_slashes(path));
  if (!deck) {
    // A damaged file is told at its first line; one that cannot be opened has no line.
    if (IsDamagedGzipFile(path)) {
      AddDynaMessage(DynaMessage::kDamagedCompressedFile, {.fileName = path, .line = 1}, path);
    } else {
      AddReaderMessageAt(
          GetDynaReaderMessages(), static_cast<std::uint32_t>(DynaMessage::kCannotOpenDeck),
          MessageLevel::kError, {.fileName = path}, path, WhyDeckFileDidNotOpen(path));
    }
    return false;
  }
  model.is_opened = true;
  if (IsSkippedAsStampedPart(options)) return true;

  const ScopedProfileOverride profile(*model.kernel);
  DynaReadState state(model, std::move(deck));
  state.options = std::move(options);
  state.file_copies = &copies;
  return ReadDynaKeywordDeck(state);
}

}  // namespace

std::unique_ptr<DynaModel> ReadDynaDeck(const std::string& path,
                                        std::span<const std::string> translator_options) {
  SetUpDynaReaderMessages();
  auto model = std::make_unique<DynaModel>();
  // Each message at a line of a file that the deck reads more than once names its copy, once
  // the read has ended, however it ended.
  FileCopies copies(GetDynaReaderMessages());
  try {
    model->is_complete =
        SetUpReaderHost(path, translator_options) && RunDynaReaderSession(*model, path, copies);
  } catch (const DynaReadStopped& stop) {
    // One numbered message tells the cause: the field's own where the stop has one, else that the
    // read stops; what was read so far stays and is served.
    AddDynaMessage(stop.number() ? *stop.number() : DynaMessage::kReadStopped, stop.place(),
                   stop.what());
    FillImpliedDynaNodes(model->mesh);
    model->is_complete = false;
  } catch (const std::exception& error) {
    AddDynaMessage(DynaMessage::kReadStopped, {.fileName = path}, error.what());
    FillImpliedDynaNodes(model->mesh);
    model->is_complete = false;
  }
  return model;
}

std::string GetDynaProfileName(int deck_version) {
  if (deck_version >= 51 && deck_version <= 60) return "Keyword971";
  if (std::ranges::count(kSupportedDynaVersions, deck_version) == 0) return {};
  return Printf("Keyword971_R%d.%d", deck_version / 10, deck_version % 10);
}

}  // namespace quarion
