#pragma once

#include "reader/block/lines/field_reader.hpp"

// The readers of nodes and elements. Each starts on its keyword line, behind the first word, and
// returns on the next keyword line or at the end of the deck.

namespace quarion {

void ReadNodeBlock(FieldReader& fields);
void ReadCnodeBlock(FieldReader& fields);

/// Reads the elements of a keyword code; false, with nothing read, if it is no element's code.
bool ReadElementBlock(FieldReader& fields, int keyword_code);

/// Keeps the keyword's lines as they are.
void ReadShellLevelBlock(FieldReader& fields);

}  // namespace quarion
