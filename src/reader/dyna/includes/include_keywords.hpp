#pragma once

namespace quarion {

struct DynaReadState;

/// Reads *INCLUDE_PATH or *INCLUDE_PATH_RELATIVE.
void ReadDynaIncludePathKeyword(DynaReadState& state);

/// Reads *INCLUDE_TRANSFORM. The next keyword line is the first of the included file.
void ReadDynaIncludeTransformKeyword(DynaReadState& state);

// The other two are for the line reader. When they return, the next line of the current file is
// the one to go on with.

/// If the current line is *INCLUDE or one of its compensation forms, opens the first file that it
/// names. Any other keyword gives false and is left to the dispatcher.
bool ReadDynaIncludeKeyword(DynaReadState& state);

/// Takes the current line as the start of one more file of the current file's `open_keyword`.
void ContinueDynaIncludeKeyword(DynaReadState& state);

}  // namespace quarion
