#pragma once

#include "convert/core/conversion.hpp"

// Contacts become interfaces with the sets of their sides, force transducers sub-interfaces, and
// one time history covers them all. Friction definitions keep their ids, by which the interfaces
// refer to them. Joints become springs whose parts carry joint properties.

namespace quarion::sdiD2Q {

/// After the sets, whose converted ids the sides name, and after the properties, which interior
/// contacts edit.
void ConvertContacts(Conversion& conversion);
/// After the contacts.
void ConvertFriction(Conversion& conversion);
void ConvertJoints(Conversion& conversion);
/// The title of the part that a joint keyword's springs go into, such as
/// "CONSTRAINED_JOINT_REVOLUTE"; empty for a keyword that is no joint the pass converts.
std::string_view JointKindOf(std::string_view keyword);
/// The nodes of a joint's spring, in order, for a joint of a kind that the pass converts.
IdList JointSpringNodes(const Source& joint);
/// Why a joint's spring would lack a node that gives it an axis or a direction, by the deck's
/// fields; empty where it lacks none, or where the joint is of no kind that the pass converts.
std::string WhyJointLacksADirection(const Source& joint);
/// Tells what of a joint its spring cannot hold: the failure that the block joint does not have
/// (an error, since the joint then never fails), and takes the nodes the spring does not take as
/// without effect.
void TellWhatTheSpringLeaves(Conversion& conversion, const Source& joint);

}  // namespace quarion::sdiD2Q
