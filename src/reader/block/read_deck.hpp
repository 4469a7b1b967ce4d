#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "reader/block/block_model.hpp"

// The ways to a block-format model. Their messages go to GetQuarionReaderMessages, and so do the
// host messages that follow a read. `input_version` is the version of the calling solver, which
// chooses the descriptors; 0 stands for the default.

namespace quarion {

inline constexpr int kDefaultInputVersion = 2612;

/// The descriptor profile of a solver version, such as "quarion2612".
std::string MakeBlockProfileName(int input_version);

/// Reads a deck. Never null and never throws: a read that fails leaves a model that is not
/// complete. Ids are as written until OffsetSubmodelEntities is asked to move them.
std::unique_ptr<BlockModel> ReadBlockDeck(const std::string& path, int input_version = 0);

/// A model to convert into; null, after a message, when the descriptors cannot be loaded.
std::unique_ptr<BlockModel> CreateEmptyBlockModel(int input_version = 0);

/// Reads one more file into a model, as a new include of its main deck, and returns that include's
/// number; 0 when the model has no descriptors or, after a message, the file cannot be opened. A
/// `directory` replaces the model's deck directory. Sub-model offsets are not applied.
std::uint32_t ImportBlockFile(BlockModel& model, std::string_view file_name,
                              std::string_view directory = {});

}  // namespace quarion
