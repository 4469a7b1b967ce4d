#pragma once

// The keywords that steer the read instead of describing the model.

namespace quarion {

struct DynaReadState;

/// Reads *KEYWORD, whose options LONG and I10 set the format of the current file.
void ReadDynaKeywordCardOptions(DynaReadState& state);
/// Passes over *TITLE.
void ReadDynaTitleKeyword(DynaReadState& state);
void ReadDynaParameterDuplicationKeyword(DynaReadState& state);
/// Whether the keyword is *CASE_BEGIN_n.
bool IsDynaCaseBegin(const DynaReadState& state);
/// Whether the keyword is *CASE, which defines the runs of the cases.
bool IsDynaCaseDefinition(const DynaReadState& state);
/// Passes over the cards of *CASE and tells that its runs are not made: the model is the deck's
/// base model.
void ReadDynaCaseDefinitions(DynaReadState& state);
/// Leaves out the keywords of the case that *CASE_BEGIN_n begins, up to its *CASE_END_n, and
/// tells how many they are: the model is the deck's base model, which every case shares.
void ReadDynaCaseKeywords(DynaReadState& state);

}  // namespace quarion
