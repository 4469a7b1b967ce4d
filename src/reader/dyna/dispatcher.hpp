#pragma once

namespace quarion {

struct DynaReadState;

/// Consumes the current line's keyword with its data lines, whatever it is, and leaves the next
/// keyword line current or the state `at_end`.
void DispatchDynaKeyword(DynaReadState& state);

}  // namespace quarion
