#pragma once

#include <memory>
#include <string>

#include "sdi/block/block_view.hpp"

// The ways to a block-format view. Each begins by emptying GetQuarionReaderMessages, where its
// messages go.
namespace quarion::sdi {

/// The version of the calling solver, which chooses the descriptors. It is 0 until it is set or a
/// deck is read, which stores the default.
int GetInputVersion();
void SetInputVersion(int version);

/// Never null: after a read that failed, the view has what was read until then and its model is
/// not complete. Ids are as written until the view is asked to apply the sub-model offsets.
std::unique_ptr<SDIModelViewQuarionblk> BuildBlockModelView(const std::string& deck_path);

/// A view to convert into; null, after a message, when the descriptors cannot be loaded.
std::unique_ptr<SDIModelViewQuarionblk> CreateEmptyBlockModelView();

}  // namespace quarion::sdi
