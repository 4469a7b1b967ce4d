#pragma once

// What a deck holds beyond that which is read. Lines and fields are reported only under the option
// `check_unsupported_fields_lines`.

#include <cstddef>
#include <string>

namespace quarion {

struct DynaReadState;

/// Passes over the data lines from the current one on.
void ReportUnsupportedDynaDataLines(DynaReadState& state);

/// Notes the fields that are neither blank nor zero in the rest of the current card.
void CheckUnsupportedDynaFields(DynaReadState& state, int fields_read, int columns_left,
                                int field_width);

/// Passes over the current keyword, or over the whole of a *MECHANISM_START block. Gives the
/// number of data lines passed, which are neither blank nor a comment (0 for a block).
std::size_t SkipUnsupportedDynaKeyword(DynaReadState& state);

/// "30 data lines", "1 data line", "no data line".
std::string DataLinesOf(std::size_t count);

}  // namespace quarion
