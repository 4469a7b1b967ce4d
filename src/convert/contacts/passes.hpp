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
/// Why a joint makes no spring, by the deck's fields: N1 or N2 blank, a node that would give it an
/// axis or a direction left blank, or a node of its spring that the model lacks, as the joint's
/// walk finds them; empty where it makes one, or where the joint is of no kind that the pass
/// converts.
std::string WhyJointMakesNoSpring(Conversion& conversion, const Source& joint);
/// Tells what of a joint its spring cannot hold: the failure that the block joint does not have
/// (an error, since the joint then never fails), and takes the nodes the spring does not take as
/// without effect.
void TellWhatTheSpringLeaves(Conversion& conversion, const Source& joint);

}  // namespace quarion::sdiD2Q
