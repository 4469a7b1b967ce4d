/*
 * Makes block-format models by reading a whole deck, by loading only the descriptors, or by adding
 * a file to a model that already has them. Both kinds of read go through RunSession, which owns
 * the session for the length of the read and turns exceptions into a cleared is_complete. Message
 * setup comes ahead of loading and reading, because both report through it.
 */
#include "reader/block/read_deck.hpp"

#include <array>
#include <concepts>

#include "descriptor/kernel/kernel_holder.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/messages/object_type_names.hpp"
#include "reader/block/read_session.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/platform/shared_library.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion {
namespace {

std::unique_ptr<BlockModel> NewModel(int input_version) {
  auto model = std::make_unique<BlockModel>();
  model->input_version = input_version != 0 ? input_version : kDefaultInputVersion;
  return model;
}

void SetUpMessages() {
  SetupBlockReaderMessages();
  SetHostMessageHook(BlockReaderMessageHook);
}

void SetUpReaderHost(const std::string& path) {
  SetReaderHost(nullptr);
  SetTypeLabelCallback([](int code) { return std::string(BlockObjectTypeName(code)); });
  SetTypeCategoryLabelCallback([](int code) { return std::string(BlockObjectCategoryName(code)); });
  const std::array<std::string, 4> arguments = {std::string(kReaderLibraryFile), path,
                                                "quarion.tmp", "-yesincludes"};
  ParseTranslatorOptions("QUARION", "1.0.0.0", "000", arguments);
}

/// Runs a read, and turns whatever stops it into a model that is not complete.
void RunSession(BlockModel& model, std::invocable<BlockReadSession&> auto read) {
  // Each message at a line of a file that the deck reads more than once names its copy.
  FileCopies copies(GetQuarionReaderMessages());
  try {
    // The session lives inside the try block, so on a throw its destructor tells the unsupported
    // keywords and removes the parameter hooks before a handler below runs.
    BlockReadSession session(model);
    session.NameCopiesIn(copies);
    read(session);
  } catch (const BlockReadStopped&) {
    model.is_complete = false;
  } catch (const std::exception& error) {
    AddBlockMessage(BlockMessage::kReadStopped, MessageLevel::kError, {}, error.what());
    model.is_complete = false;
  }
  // These are plies to the descriptors, and properties to the solver.
  model.keywords.MoveKeywordsToType(type_code::kPly, {"/PROP/TYPE19", "/PROP/PLY"},
                                    type_code::kProperty);
}

}  // namespace

// Versions below 110 share one profile: 44 gives "quarion110", while 2612 gives "quarion2612".
std::string MakeBlockProfileName(int input_version) {
  return "quarion" + std::to_string(std::max(input_version, 110));
}

std::unique_ptr<BlockModel> ReadBlockDeck(const std::string& path, int input_version) {
  SetUpMessages();
  std::unique_ptr<BlockModel> model = NewModel(input_version);
  RunSession(*model, [&](BlockReadSession& session) {
    // Runs inside the guarded read, so a standard exception from the option parsing also ends as
    // an incomplete model.
    SetUpReaderHost(path);
    session.ReadDeck(path_to_forward_slashes(path));
  });
  return model;
}

std::unique_ptr<BlockModel> CreateEmptyBlockModel(int input_version) {
  SetupBlockReaderMessages();
  std::unique_ptr<BlockModel> model = NewModel(input_version);
  return LoadBlockProfile(*model) ? std::move(model) : nullptr;
}

std::uint32_t ImportBlockFile(BlockModel& model, std::string_view file_name,
                              std::string_view directory) {
  if (model.kernel == nullptr) return 0;
  SetUpMessages();
  if (!directory.empty()) {
    model.deck_directory = path_to_forward_slashes(directory);
    if (!model.deck_directory.ends_with('/')) model.deck_directory += '/';
  }

  // The number the import's own include will get. With 4 as the last one, 5 is expected; if the
  // file does not open, FindInclude(5) finds nothing and the result is 0. A read that stops later
  // still returns 5, with is_complete cleared.
  const std::uint32_t include_id = model.include_tree.last_include_id() + 1;
  const ScopedProfileOverride profile(*model.kernel);
  RunSession(model, [&](BlockReadSession& session) { session.Import(file_name); });
  return model.include_tree.FindInclude(include_id) ? include_id : 0;
}

}  // namespace quarion
