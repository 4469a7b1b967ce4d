#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reader/dyna/read_state.hpp"
#include "runtime/messages/instance_roll.hpp"

namespace quarion {

enum class DynaComments {
  kGather,   ///< Into the state's `comments`.
  kHandOut,  ///< To the caller. Assembly records are still read on the way.
};

/// Moves to the next line that a keyword reader has to see. On the way it follows includes, passes
/// over enciphered blocks and deals with comments. At the end of the deck: false, and `at_end`.
bool ReadNextDynaLine(DynaReadState& state, DynaComments comments = DynaComments::kGather);

/// Moves to the next line of the current file that is no comment, unless that is a keyword line or
/// the file ends: then false, an empty line, and nothing but comments consumed.
bool ReadDynaCardOfThisFile(DynaReadState& state);

/// With a blank data line current, moves over the blank lines behind it where they lie in the
/// input, and makes the last of them current: ReadNextDynaLine would hand out each as it stands.
/// A deck may hold millions in a row, which then cost a look at each byte. Nothing is read in
/// skip mode or between the file names of an include keyword.
void PassDynaBlankLines(DynaReadState& state);

/// How many keyword lines the current file holds up to the one named `name`, and whether it holds
/// that one, which is then the current line.
struct DynaPassedKeywords {
  std::size_t count = 0;
  bool found = false;
  /// The keywords passed over, by their lines and names.
  InstanceRoll keywords;
};
/// Passes over the lines of the current file up to the keyword line named `name`, in any case,
/// without reading them: no include that they name is opened. Without that line the file is
/// passed over to its end, and the line is empty.
DynaPassedKeywords PassDynaLinesUpToKeyword(DynaReadState& state, std::string_view name);

/// Reads *END. In an include it ends that file. What follows it in the deck itself is searched for
/// assembly records only.
void ReadDynaEndKeyword(DynaReadState& state);

/// The name of a keyword line: the line up to its first blank, without a final '%', '-' or '+'.
std::string DynaKeywordName(std::string_view line);

/// The same name, as a view of the line.
std::string_view DynaKeywordNamePart(std::string_view line);

/// What the line holds behind its name, without the blanks around it.
std::string_view DynaWordsBehindName(std::string_view line);

/// Tells once what the current keyword line holds behind its name, which the solver does not
/// read either; not the format marks, and not the remarks that pre-processors write there.
void TellDynaWordsBehindName(DynaReadState& state);

/// The same name, written over `name`, whose room it keeps.
void AssignDynaKeywordName(std::string& name, std::string_view line);

/// The same name, written to `name`, which has room for the whole line; gives its length.
std::size_t CopyDynaKeywordName(std::string_view line, char* name);

}  // namespace quarion
