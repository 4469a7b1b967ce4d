#pragma once

#include "reader/block/lines/field_reader.hpp"

namespace quarion {

/// Reads the /PARAMETER keyword at the current line and declares its parameter, unless that would
/// repeat a declaration. Returns on the line behind its cards.
void ReadBlockParameterKeyword(FieldReader& fields);

}  // namespace quarion
