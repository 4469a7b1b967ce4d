#pragma once

#include <string>
#include <string_view>

#include "reader/dyna/includes/sub_model.hpp"

// From the name that an include keyword gives to an open file. Names have forward slashes.

namespace quarion {

struct DynaReadState;

/// What follows the last '/' or ':'.
std::string_view DynaBaseName(std::string_view path);

/// How the messages name a file or a folder: from the main deck's folder when it lies there, else
/// as it was opened. The main deck itself is named by its base name.
std::string DynaDeckName(const DynaReadState& state, std::string_view path);

/// A relative name as seen from `directory`, which is empty or ends in a slash. Only leading ".."
/// steps are worked out.
std::string ResolveDynaIncludePath(std::string_view directory, std::string_view name);

/// The name that starts on the current line, with the lines that " +" joins to it.
std::string ReadDynaIncludeFileName(DynaReadState& state);

/// Gives the file of a plain or compensation include a record and makes it the current file. It is
/// sought in the deck's directory, then in the search directories, then through the drive mappings.
/// A file that was read before, under the same transform, is passed over without a record. What
/// is told of it stands at `line`, where its name begins.
void OpenDynaIncludeFile(DynaReadState& state, const std::string& name, DynaIncludeKind kind,
                         std::uint32_t line);

/// The same for a transform, whose record exists and whose file may be read any number of times.
void OpenDynaTransformFile(DynaReadState& state, SubModel& transform);

}  // namespace quarion
