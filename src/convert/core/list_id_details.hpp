#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/core/conversion.hpp"

// What the messages of ids that the deck lacks say of each id of a list: its own column, and
// what it is where it names a set of another kind; the members of sets and the cards share them.
namespace quarion::sdiD2Q {

/// Of a list of ids, the field of the id at `row` named by its own columns on its line, as the
/// read names it ("PID2" for the tenth part of a *SET_PART_LIST); empty where the field is no
/// such list, or the id's place is not known.
std::string OwnColumnOf(const Source& card, std::string_view attribute, int row);

/// Of an id that a roll names, where it is a set of another kind than `what` ("node set"): which
/// set that is and where, the cause that the analyst is to mend ("the deck's *SET_PART_LIST 95, at
/// line 20 of a.k, is a part set, not a node set"); of a part, one of a form that is not converted
/// ("the deck's *PART_COMPOSITE_TSHELL 1, at line 16 of a.k, is not converted"); empty for any
/// other.
std::string OtherKindOf(const Conversion& conversion, std::string_view what, uint32_t id);

/// A roll entry's detail of two parts, either of which may be empty: the id's own column and
/// what it is where it names a set of another kind ("NID2; the deck's *SET_PART_LIST 95, …").
std::string JoinedDetail(const std::string& column, const std::string& other);

}  // namespace quarion::sdiD2Q
