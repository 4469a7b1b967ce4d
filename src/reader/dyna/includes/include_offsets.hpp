#pragma once

namespace quarion {

struct DynaModel;

/// Shifts the ids of everything read from a transformed include, or from any include below one, and
/// the ids that it refers to, each by the offset of its type; extends the titles. To be done once.
void ApplyIncludeTransforms(DynaModel& model);

}  // namespace quarion
