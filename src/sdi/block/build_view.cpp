/*
 * Reads a deck, or makes an empty model, and wraps it in a view that owns it. Both ways use one
 * process-wide input version, so a caller that wants its own sets it first.
 */
#include "sdi/block/build_view.hpp"

#include <utility>

#include "reader/block/messages/block_messages.hpp"
#include "reader/block/read_deck.hpp"

namespace quarion::sdi {
namespace {

int g_input_version = 0;

}  // namespace

int GetInputVersion() { return g_input_version; }

void SetInputVersion(int version) { g_input_version = version; }

std::unique_ptr<SDIModelViewQuarionblk> BuildBlockModelView(const std::string& deck_path) {
  // Stored, not just passed on, so that GetInputVersion afterwards gives the version the deck was
  // read with.
  if (g_input_version == 0) g_input_version = kDefaultInputVersion;
  return std::make_unique<SDIModelViewQuarionblk>(ReadBlockDeck(deck_path, g_input_version));
}

std::unique_ptr<SDIModelViewQuarionblk> CreateEmptyBlockModelView() {
  std::unique_ptr<BlockModel> model = CreateEmptyBlockModel(g_input_version);
  return model ? std::make_unique<SDIModelViewQuarionblk>(std::move(model)) : nullptr;
}

}  // namespace quarion::sdi
