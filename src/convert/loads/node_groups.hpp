#pragma once

#include <optional>
#include <string_view>

#include "convert/core/conversion.hpp"
#include "convert/core/rigid_body_index.hpp"

// The node groups on which loads and supports act.

namespace quarion::sdiD2Q {

/// Whether the set pass made a set of the LS-DYNA set of that kind that the card's `field` names;
/// if not, the card is told as not converted, by that field.
bool HasConvertedSet(Conversion& conversion, const Source& card, std::string_view kind,
                     std::string_view field);

/// Whether the deck or the set pass has the LS-DYNA node set.
bool HasNodeSet(Conversion& conversion, uint32_t source_id);

/// The nodes of an LS-DYNA node set, whatever its form, ascending and each once: those of the set
/// that it became, else those that the deck lists.
IdList GetNodeSetMembers(Conversion& conversion, uint32_t source_id);

/// The main node of the /RBODY made of the LS-DYNA rigid body (a rigid part by its id, a nodal
/// rigid body by its own); 0 when there is none.
uint32_t MainNodeOf(const Conversion& conversion, uint32_t rigid_body_id);

/// The counterpart of a load card: with the card's id, unless an entity of that type has it, as
/// loads of several families may, and then with the next free id.
Target ConvertKeepingFreeId(Conversion& conversion, const Source& card, std::string_view keyword);

/// Tells that the card gives a field for which the block format has no place.
void ReportFieldDropped(Conversion& conversion, const Source& card, std::string_view field);

/// A /SET/GENERAL of one node clause.
Target CreateNodeSet(Conversion& conversion, std::string_view title, IdList nodes);

/// The nodes, ascending, with those of every rigid body that holds any of them replaced by the
/// body's main node: the free nodes first, then the main nodes in the order of the bodies. Nothing
/// when no body holds any of them.
std::optional<IdList> ReplaceRigidBodyNodes(const RigidBodyIndex& bodies, const IdList& nodes);

}  // namespace quarion::sdiD2Q
