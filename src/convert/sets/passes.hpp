#pragma once

#include "convert/core/conversion.hpp"

// Every LS-DYNA set becomes a /SET/GENERAL, or a /SET/COLLECT, of clauses. LS-DYNA numbers each
// kind of set by itself and the block format has one range for all, so a set keeps its id only
// while no other set has taken it; later passes find the new ids through the renumbering.

namespace quarion::sdiD2Q {

/// After the elements, whose keywords decide how shell and beam sets are split.
void ConvertSets(Conversion& conversion);
/// The kind of members of a set keyword that the set walk takes ("NODE", "SET" for additions and
/// intersections, ...); empty for one that it leaves to another step or does not convert, such as
/// a tree of parts or an addition of sets of several kinds.
std::string_view SetKindOf(std::string_view keyword);

}  // namespace quarion::sdiD2Q
