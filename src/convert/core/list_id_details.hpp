#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

/// The deck's set of that id of a kind other than `what` ("node set"); invalid for none, and for a
/// `what` that is no kind of set.
Source SetOfOtherKind(const Conversion& conversion, std::string_view what, uint32_t id);

/// The same, and of a set or a definition whose card holds a field that the read refused or of a
/// set of a form that is not converted, which it is ("the deck's *SET_NODE_LIST 92, whose card at
/// line 6 of a.k holds a field that the read refused"); empty for an id that the deck lacks.
std::string ListedIdDetail(const Conversion& conversion, std::string_view what, uint32_t id);

/// What a message of ids that make nothing in the model says of the first and of all of them.
struct MissingIdsWords {
  std::string first, all;
};
/// Of ids of `what`, whose first is `ids.front()`: "which does not exist" and "do not exist" for
/// ids that the deck lacks; of parts, also those of a form that is not converted; of sets, also
/// those of another kind, those whose card holds a field that the read refused and those of a form
/// that is not converted; of definitions, those whose card the read refused ("make nothing in the
/// model (1 is a set of another kind, 1 does not exist)").
MissingIdsWords WordsOfListedIds(const Conversion& conversion, std::string_view what,
                                 std::span<const uint32_t> ids);
/// The same for ids in no order, whose first is `first`.
template <typename Ids>
MissingIdsWords WordsOfListedIds(const Conversion& conversion, std::string_view what,
                                 uint32_t first, const Ids& ids) {
  std::vector<uint32_t> listed{first};
  for (const uint32_t id : ids) {
    if (id != first) listed.push_back(id);
  }
  return WordsOfListedIds(conversion, what, listed);
}
/// The deck's element of that id that the model lacks, which the conversion left out and told at
/// its card; invalid where the deck holds no element of that id, or the model holds one.
Source LeftOutElement(const Conversion& conversion, uint32_t id);
/// Of such an element, why in a few words: "as it names node 7777, which the model lacks" (or
/// "node 5, whose card at line 9 of a.k holds a field that the read refused"), "as its part 8 is
/// not in the model", or "as its card's message tells".
std::string WhyLeftOut(const Conversion& conversion, const Source& element);

/// Why a card's reference to the `what` of that id finds nothing in the model, as a message says it
/// after the id: "which does not exist", or what the deck gives under that id in its place (a set
/// of another kind or a part of a form that is not converted, by `OtherKindOf`; a card whose field
/// the read refused; a nodal rigid body, which has no elements).
std::string CauseOfLacking(Conversion& conversion, std::string_view what, uint32_t id);

/// "nodes 91, 92 and 93": what each of two or more `ids` is, and the ids in their order, the first
/// `InstanceRoll::kNamed` of them by id and the rest by their count.
std::string IdsOf(std::string_view what, const std::vector<uint32_t>& ids);

/// Why a card cannot take the `what` of that id, which the deck lacks as such: a set of another
/// kind, a definition whose card holds a field that the read refused; empty where the deck has none
/// of the id.
std::string NotTakenCause(const Conversion& conversion, std::string_view what, uint32_t id);

/// Whether `text` names the card's field `attribute` as a list whole, whose ids its own columns
/// name, as its label or the list's labels do.
bool NamesListWhole(const Source& card, std::string_view attribute, std::string_view text);
/// The part of that id that the deck gives in a form that no pass converts; invalid for none.
Source UnconvertedPart(const Conversion& conversion, uint32_t id);
/// A roll entry's detail of two parts, either of which may be empty: the id's own column and
/// what it is where it names a set of another kind ("NID2; the deck's *SET_PART_LIST 95, …").
std::string JoinedDetail(const std::string& column, const std::string& other);

}  // namespace quarion::sdiD2Q
