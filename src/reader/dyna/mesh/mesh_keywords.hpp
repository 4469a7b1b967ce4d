#pragma once

// The readers of the node and element keywords. Each takes its options from the keyword line.

namespace quarion {

class DynaMesh;
struct DynaReadState;

void ReadDynaNodeKeyword(DynaReadState& state);
void ReadDynaBeamKeyword(DynaReadState& state);
void ReadDynaDiscreteKeyword(DynaReadState& state);
void ReadDynaSphKeyword(DynaReadState& state);
void ReadDynaSeatbeltKeyword(DynaReadState& state);
void ReadDynaPlotelKeyword(DynaReadState& state);
void ReadDynaShellKeyword(DynaReadState& state);
/// Nothing serves composite shells, so the keyword is also reported as unsupported.
void ReadDynaShellCompositeKeyword(DynaReadState& state);
void ReadDynaTShellKeyword(DynaReadState& state);
void ReadDynaSolidKeyword(DynaReadState& state);

/// Once all ids have their values: fills the node slots that the cards only imply.
void FillImpliedDynaNodes(DynaMesh& mesh);

}  // namespace quarion
