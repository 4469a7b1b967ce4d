#pragma once

#include <cstdint>

#include "reader/block/includes/id_offsets.hpp"

namespace quarion {

struct BlockModel;

/// The one of a sub-model's resolved offsets that moves the ids of an entity type.
std::int32_t SubmodelOffsetForType(const IdOffsets& offsets, int entity_type);

/// Adds each sub-model's offsets to the ids and references of everything in it, or takes them off
/// again. Only the sub-models below the include `root_include_id` take part.
void OffsetSubmodelEntities(BlockModel& model, OffsetMode mode, std::uint32_t root_include_id = 0);

}  // namespace quarion
