#pragma once

#include <cstdint>
#include <string_view>

namespace quarion {

struct DynaModel;

/// Shifts the ids of everything read from a transformed include, or from any include below one, and
/// the ids that it refers to, each by the offset of its type; extends the titles. To be done once.
void ApplyIncludeTransforms(DynaModel& model);

/// The id that `id`, of an entity of the type (and keyword) read from the include `include_id`,
/// takes once the offsets of the transforms around its file are added after the read: the read's
/// messages name both. `id` itself outside them, and where the offsets take it out of range.
std::uint32_t DynaModelId(const DynaModel& model, std::uint32_t include_id, std::uint32_t id,
                          int type_code, std::string_view keyword = {});

}  // namespace quarion
