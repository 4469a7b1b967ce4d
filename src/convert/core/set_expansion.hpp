#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"

// The plain lists of ids behind sets and parts.

namespace quarion::sdiD2Q {

/// Sorts, and drops repeats.
void EraseDuplicateIds(IdList& ids);
/// Both lists are ascending.
void RemoveSortedIds(IdList& ids, const IdList& removed);

// ---- Of the block model

/// The nodes of the parts' elements, ascending. A part that does not exist has none.
IdList GetPartsNodeIds(Conversion& conversion, std::span<const uint32_t> part_ids);

/// Whether `set` is a group of the block deck (/GRNOD, /GRSHEL...) and not a /SET.
bool IsBlockGroup(const Target& set);
/// The /SET, or else the group of the block deck, of that id, as a set clause of sets names it:
/// the conversion writes a set that adds a group as such a clause. Invalid when there is none.
Target FindSetOfClause(Conversion& conversion, uint32_t id);
/// The block keyword of the members of a group of the block deck ("/SHELL" for a /GRSHEL, "/NODE"
/// for a /GRNOD); empty for a /SET and for a group of another kind.
std::string_view GroupMemberKeyword(const Target& group);
/// The ids of the `keyword` targets that lie in the ranges of a group of the block deck given by
/// ranges (/GRNOD/GENE, /GRPART/GENE, /GRSHEL/GENE...), each from Ifirst to Ilast, in the order of
/// the targets.
IdList GetGroupRangeIds(Conversion& conversion, const Target& group, std::string_view keyword);
/// The members that a group of the block deck lists by their ids (/GRNOD/NODE, /GRSHEL/SHEL...),
/// less those it leaves out, ascending; nothing for a group that gives them otherwise.
IdList GetGroupListedIds(const Target& group);
/// The nodes of a group of the block deck, ascending, less those it leaves out: those it lists,
/// those of its ranges (/GRNOD/GENE), of its parts, of the elements that it lists, that its ranges
/// hold or that its parts hold of its kind, and of the groups that it names. Nothing of a group,
/// or of a group within it, that gives them by a box, a subset, a sub-model or a surface, which
/// the solver alone resolves (`WhyGroupNodesUnlisted`).
IdList GetGroupNodeIds(Conversion& conversion, const Target& group);
/// How a group of the block deck, or a group that it names, gives nodes that `GetGroupNodeIds`
/// cannot list ("a box", "sub-models"); the same of a /SET of the block deck, through the groups
/// that its clauses name. Empty where it lists them all, and for a /SET that the conversion made.
std::string WhyGroupNodesUnlisted(Conversion& conversion, const Target& group);

/// The parts of a group of the block deck (/GRPART), ascending, less those it leaves out: those it
/// lists, those of its ranges (/GRPART/GENE), of the subsets that it names and every subset below
/// them, and of the groups of parts that it names. Nothing of a group of another kind, nor of a
/// group, or a group within it, that gives them by a box or a sub-model (`WhyGroupPartsUnlisted`).
IdList GetGroupPartIds(Conversion& conversion, const Target& group);
/// How a group of parts of the block deck, or a group that it names, gives parts that
/// `GetGroupPartIds` cannot list ("a box"); empty where it lists them all, and for a /SET.
std::string WhyGroupPartsUnlisted(Conversion& conversion, const Target& group);

/// The nodes of a /SET, ascending: of its node, part, element, segment, set and "ALL" clauses, as
/// they add, remove and intersect. Ranges yield the ids that exist. Boxes are not looked into
/// (`SelectsByBox` tells of them).
IdList GetSetNodeIds(Conversion& conversion, const Target& set);
/// The same, and whether they depend on which set ids the model has: a clause, of the set or of
/// one that it holds, names a set that the model lacks or gives a range of set ids, which a set
/// made later may fill.
IdList GetSetNodeIds(Conversion& conversion, const Target& set, bool& depends_on_set_ids);

/// The entities of the keyword that the ranges of a generated clause reach, in range order.
IdList GetGeneratedIds(Conversion& conversion, const Target& set, size_t clause,
                       std::string_view keyword);
/// What the clauses of one kind list, in the order of reading.
IdList GetListedIds(const Target& set, std::string_view kind);
/// The parts of a /SET, ascending: of its part, set and "ALL" clauses, as they add and remove.
/// Ranges yield the parts that exist. Of a group of the block deck, `GetGroupPartIds`.
IdList GetSetPartIds(Conversion& conversion, const Target& set);
IdList GetSetDeletedPartIds(const Target& set);

// ---- Of the LS-DYNA model

/// The cards of the deck's set of the keyword's family and id: the one that `FindSource` gives, or,
/// where that is a piece of a _COLLECT set, every piece of its keyword and id in deck order, which
/// LS-DYNA joins into one set. None where the deck lacks the set.
std::vector<Source> GetSetPieces(Conversion& conversion, std::string_view keyword, uint32_t id);
/// The members of a list set, as written.
IdList GetSetIds(const Conversion& conversion, std::string_view keyword, uint32_t id);
/// The nodes of a *SET_NODE, which may list parts, of all its pieces where it is collected, in
/// deck order; none for a generated or general one.
IdList GetNodeSetIds(Conversion& conversion, uint32_t id);

}  // namespace quarion::sdiD2Q
