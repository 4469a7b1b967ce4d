#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "descriptor/units/dimensions.hpp"
#include "reader/block/lines/field_reader.hpp"

namespace quarion {

/// The unit that a code of the /BEGIN card stands for: a name such as "mm", or the unit's size in
/// kilograms, metres or seconds.
std::optional<std::string> FindUnitName(BaseDimension dimension, std::string_view code);

/// Reads the main deck's /BEGIN, which is the current keyword, and sets the deck version. Throws
/// BlockReadStopped if the keyword is another or the version is not supported.
void ReadBlockBegin(FieldReader& fields);

/// Reads the /BEGIN of an include into its record. Its version is only noted, unless it
/// `sets_version`.
void ReadIncludeBeginHeader(FieldReader& fields, bool sets_version);
/// Tells a /BEGIN of the main deck behind its first, which is not read: the current line is its
/// keyword line. Returns on the line behind its cards.
void TellRepeatedBegin(FieldReader& fields);

}  // namespace quarion
