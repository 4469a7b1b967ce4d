#pragma once

namespace quarion {

class LinksToCome;
class NOXPreObject;
struct BlockModel;

/// Whether each parameter is to note where it was used. That is done once, after the read.
enum class ParameterLinks { kKeep, kIgnore };

/// Writes the present values of the parameters that an instance and its sub-objects refer to into
/// their attributes. False if that takes a descriptor which the instance does not have. With
/// links kept, an instance whose keyword line names a parameter that gives no id is told, and
/// `id_refused` set: it is to make nothing. `links_to_come`, where given, has counted the
/// references of every instance to resolve, so that each parameter's list of links is sized once.
bool ResolveAttributeParameters(BlockModel& model, NOXPreObject& instance, ParameterLinks links,
                                bool* id_refused = nullptr, LinksToCome* links_to_come = nullptr);

}  // namespace quarion
