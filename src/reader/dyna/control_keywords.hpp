#pragma once

// The keywords that steer the read instead of describing the model.

namespace quarion {

struct DynaReadState;

/// Reads *KEYWORD, whose options LONG and I10 set the format of the current file.
void ReadDynaKeywordCardOptions(DynaReadState& state);
/// Passes over *TITLE.
void ReadDynaTitleKeyword(DynaReadState& state);
void ReadDynaParameterDuplicationKeyword(DynaReadState& state);

}  // namespace quarion
