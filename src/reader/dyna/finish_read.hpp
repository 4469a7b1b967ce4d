#pragma once

#include "reader/dyna/read_state.hpp"

namespace quarion {

/// After the last keyword: fills in the parameters' values, reports the names that were never
/// declared and repeated global damping, and applies the offsets of transformed includes.
void FinishDynaRead(DynaReadState& state);

/// Sends a warning for each record; a long list of lines goes in pieces.
void ReportUnsupportedDynaFields(const UnsupportedDynaFields& fields);

}  // namespace quarion
