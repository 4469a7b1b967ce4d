#pragma once

namespace quarion {

class NOXPreObject;
struct BlockModel;

/// Whether each parameter is to note where it was used. That is done once, after the read.
enum class ParameterLinks { kKeep, kIgnore };

/// Writes the present values of the parameters that an instance and its sub-objects refer to into
/// their attributes. False if that takes a descriptor which the instance does not have. With
/// links kept, an instance whose keyword line names a parameter that gives no id is told, and
/// `id_refused` set: it is to make nothing.
bool ResolveAttributeParameters(BlockModel& model, NOXPreObject& instance, ParameterLinks links,
                                bool* id_refused = nullptr);

}  // namespace quarion
