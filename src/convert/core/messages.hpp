#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/messages/reader_messages.hpp"

namespace quarion::sdiD2Q {

/// A converter message has this id plus its number.
inline constexpr uint32_t kConversionMessageIdBase = 200000;

struct Message {
  uint32_t number;
  MessageLevel level;
  /// Whether it tells of a part of an entity that is converted all the same, such as a reference
  /// left out, rather than of an entity that is not converted.
  bool is_partial = false;
};

// Unless noted, each takes the name of an entity (`EntityName`): its keyword, id and title.
inline constexpr Message kNotConverted{1, MessageLevel::kError};
/// The same for a keyword that is converted as a rule, with why this entity is not: a text that
/// names the deck's fields and values.
inline constexpr Message kNotConvertedBecause{4, MessageLevel::kError};
/// The same for the cards of a keyword that are not converted for one cause: the first's name,
/// its cause and how many there are.
inline constexpr Message kCardsNotConvertedBecause{72, MessageLevel::kError};
/// A keyword, a name and a field.
inline constexpr Message kFieldNotConverted{22, MessageLevel::kWarning, true};
/// The same for a field that some copies of the entity drop and others keep (a material made into
/// a law with an equation of state and one without): a name, a field, the copies that drop it and
/// those that keep it, each with its parts.
inline constexpr Message kFieldNotConvertedForCopies{5, MessageLevel::kWarning, true};
/// The same for a field that a later pass takes for some of the parts that use the entity and
/// not for the others (a fabric's damping, which a shell's property takes): a name, a field, the
/// parts that lose it and those that take it.
inline constexpr Message kFieldNotConvertedForParts{171, MessageLevel::kWarning, true};
/// An entity's name and why it joins nothing: a rigid body merged with itself, or with one that
/// other merges join to it already. The model is as the deck means it.
inline constexpr Message kJoinsNothing{6, MessageLevel::kWarning};
/// An entity's name and a text that says which of what it joins is left out of it, and why.
inline constexpr Message kLeftOutOfMerge{7, MessageLevel::kWarning, true};
/// An entity's name and a part of the part set that it merges, which made no rigid body and is
/// left out of the merge that the others join: LS-DYNA merges rigid parts only.
inline constexpr Message kPartOfSetNotMerged{265, MessageLevel::kError, true};
/// An entity's name, the fields of its vector d of AOPT 2, the property that has no place for them
/// (with its part), and the kind of its elements.
inline constexpr Message kAxisVectorNotConverted{8, MessageLevel::kWarning, true};
/// The material axes of a solid whose property has no place for them: the material, the fields
/// that give the axes, the property and the part.
inline constexpr Message kMaterialAxesNotHeld{244, MessageLevel::kWarning, true};
/// Axes about a cylinder (AOPT 4), which LS-DYNA gives solids, of a material on shells: the
/// material, the option with its fields, and the property with its part.
inline constexpr Message kSolidAxesOfShells{227, MessageLevel::kWarning, true};
/// Axes by a point, about a cylinder or by a coordinate system of a material on thick shells,
/// whose property holds a first direction alone: the material, the option, its fields, and the
/// property with its part.
inline constexpr Message kThickShellAxesNotHeld{323, MessageLevel::kWarning, true};
/// A section of ply angles whose rule of integration has another count of points: the section, its
/// count of angles with the field that gives it, the rule with its points, and what the points
/// past the angles take or which angles no point takes.
inline constexpr Message kPlyAnglesOfOtherCount{228, MessageLevel::kWarning, true};
/// An AOPT that LS-DYNA does not read: the material, the option with its value, the property with
/// its part that takes no axes from it, and the ply angles that are lost with them.
inline constexpr Message kUnknownAxisOption{275, MessageLevel::kWarning, true};
/// A *CONTROL_SHELL whose ISTUPD changes the thickness of thick shells, which the thick-shell
/// properties have no field for: the card, the option, and the first property with its part.
inline constexpr Message kThickShellThicknessChange{273, MessageLevel::kWarning, true};
/// Plies of a stack whose materials give other axes than the one set that it holds: the card that
/// lists the plies, the plies with their materials and axes and the verb, the material whose axes
/// the stack takes and those axes, the stack, and "its" or "their".
inline constexpr Message kPlyAxesNotHeld{293, MessageLevel::kError, true};
/// The same for a field without which the model behaves otherwise, with what it loses.
inline constexpr Message kFieldLostChangesModel{50, MessageLevel::kError, true};
/// The same for the cards of a keyword that give the field: the first's name, the field, what the
/// model loses, and how many cards there are.
inline constexpr Message kFieldLostOnCards{20, MessageLevel::kError, true};
/// A joint's name, its blank fields of a pair of nodes ("the field N4 is"), and what the spring
/// takes in their place.
inline constexpr Message kJointNodeBlank{223, MessageLevel::kWarning, true};
/// A joint stiffness's name, the joints between its parts that take it, and those that make no
/// spring, each with why.
inline constexpr Message kStiffnessOfSomeJoints{234, MessageLevel::kWarning, true};
/// A keyword and an id that another entity of its kind has, and the line and file of the first
/// that has it. What the later entity makes, if anything, takes a free id, and nothing refers to
/// it.
inline constexpr Message kIdRepeated{23, MessageLevel::kError, true};
/// The same for a later entity that made nothing.
inline constexpr Message kIdRepeatedNotConverted{23, MessageLevel::kError};
/// An entity's name and an element formulation.
inline constexpr Message kFormulationWithoutRule{26, MessageLevel::kError, true};
inline constexpr Message kSpotWeldWithoutUnits{40, MessageLevel::kError, true};
/// A negative direction of the orifices is a vector; the others have no equivalent.
inline constexpr Message kOrificeDirectionNotVector{35, MessageLevel::kError, true};
/// A plane's edge vector that leaves the plane: the plane keeps its normal, and the edge is the
/// part of the vector in it.
inline constexpr Message kEdgeOutOfPlane{240, MessageLevel::kWarning, true};
/// A keyword: its solids give more than the one point of strain that is converted.
inline constexpr Message kStrainPointsNotConverted{43, MessageLevel::kWarning, true};
/// A keyword.
inline constexpr Message kSeveralBlockIncludes{31, MessageLevel::kError};
/// An include of a binary file, which the conversion does not read: the entity's name and the
/// file's name. An error: nothing of the file reaches the model.
inline constexpr Message kBinaryIncludeNotRead{318, MessageLevel::kError};
/// An entity's name and the attribute that a formula over the entity's values was to
/// give: the entity is converted without it.
inline constexpr Message kValueNotComputable{55, MessageLevel::kError, true};
/// A cable's name, the block deck's property of its part (keyword and id), the part's name and
/// whether the preload's shift is lost too: the law is made without stiffness.
inline constexpr Message kCableAreaOfBlockProperty{282, MessageLevel::kError, true};
/// An entity's name, the field (NODET or NODEH) and the id of its node, which the deck lacks.
inline constexpr Message kVectorNodeMissing{36, MessageLevel::kError};
/// The same for the vectors of a keyword: the first's name, field and node, the field again, and
/// how many there are.
inline constexpr Message kVectorNodesMissing{17, MessageLevel::kError};
/// An entity's name and the id of the coordinate system that was not converted.
inline constexpr Message kNoSuchSystem{46, MessageLevel::kError};
/// The same for the cards of a keyword: the first's name, its system and how many there are.
inline constexpr Message kSystemsNotConverted{16, MessageLevel::kError};
/// A keyword and an id. A request whose first set is the add set keeps nothing, and is counted.
inline constexpr Message kAddSetInHistory{38, MessageLevel::kWarning, true};
inline constexpr Message kAddSetInHistoryNothingKept{38, MessageLevel::kWarning};
/// A keyword and an id.
inline constexpr Message kSmoothCurveWithoutEnd{39, MessageLevel::kError};

/// A load, support, motion or body that acts on no node: an error, as what it would do is lost.
inline constexpr Message kNoNodeSet{37, MessageLevel::kError};
/// The same for a set of another kind, or a part, that a field the card cannot do without leaves
/// blank or 0: the entity's name, what the field takes and the field.
inline constexpr Message kFieldNamesNothing{309, MessageLevel::kError};
/// The same for the cards of a keyword, told at the first: its name, what the field takes, the
/// field, and how many there are.
inline constexpr Message kFieldsNameNothing{314, MessageLevel::kError};
/// A planar wall whose normal, or whose edge l, has no length or no part across the normal: the
/// entity's name and what is degenerate.
inline constexpr Message kDegenerateWall{310, MessageLevel::kError};
/// An entity's name and the id of the set.
inline constexpr Message kNoSuchSet{45, MessageLevel::kError};
/// The same for a set of sets that the missing one leaves empty: it is made, and holds nothing.
/// The entity's name, what is named ("node set"), its id and the deck's field that names it.
inline constexpr Message kSetLeftEmpty{150, MessageLevel::kError, true};
/// The same for several sets that one set's field names: the first, the field, how many there are
/// and what they name again.
inline constexpr Message kSetsMissingLeftEmpty{221, MessageLevel::kError, true};
/// An entity's name, what is named ("set", "part", "box", "element") and its id: the
/// reference is left out, and the rest converted.
inline constexpr Message kReferenceMissing{60, MessageLevel::kError, true};
/// The same, for a card that is nothing without it and is not converted.
inline constexpr Message kMissingNotConverted{61, MessageLevel::kError};
/// A part's name, what it leaves blank ("section", "material", "material to ply 2"), the deck's
/// field, how many elements name the part, and what they lack in the model: the part is converted
/// without it.
inline constexpr Message kPartFieldBlank{192, MessageLevel::kError, true};
/// The same for a part whose section or material the deck holds, but made no property or no
/// material for it: the part's name, the cards with their fields, what they made not, how many
/// elements name the part, and what they lack in the model.
inline constexpr Message kPartReferenceMadeNothing{193, MessageLevel::kError, true};
/// A table of more values than the curves that follow it in the deck: its name, how many values
/// it gives, how many curves follow, and the values left without one. The table is converted
/// with a row for each curve.
inline constexpr Message kTableValuesWithoutCurve{194, MessageLevel::kError, true};
/// A table whose rows come from a table or functions of an imported block deck of other units:
/// its name, and those tables and functions. The table holds them as they stand.
inline constexpr Message kTableRowsOfOtherUnits{229, MessageLevel::kWarning, true};
/// A curve whose card gives no point: the function of its id has none.
inline constexpr Message kCurveWithoutPoints{243, MessageLevel::kError, true};
/// A field that names a function of the block deck, of units of its own, which gives no point:
/// the card's name, the field and the function's id. No copy in the deck's units can be made.
inline constexpr Message kBlockFunctionWithoutPoints{276, MessageLevel::kError, true};
/// A force curve of one point that a spring's or damper's field names: the material's name, the
/// curve's id, the field, and the law's attribute that takes it. The point is no law of the force.
inline constexpr Message kForceCurveOfOnePoint{286, MessageLevel::kError, true};
/// A card whose field takes a group of beams and names a beam set that is a group of trusses or
/// springs of the block deck: the card's name, its field, the set's id and the group's keyword.
inline constexpr Message kBeamSetOfOtherElements{287, MessageLevel::kError, true};
/// A row of an airbag reference geometry that places a node which an earlier row placed elsewhere:
/// the entity's name, the node, the row's place, the first row's entity and line, and its place.
/// The first place is kept.
inline constexpr Message kReferencePlacedAgain{288, MessageLevel::kWarning, true};
/// A part whose section is of another kind than its elements: the part's name, the section's
/// with its field, the keywords of the elements that it does not take, how many of those name the
/// part, and the elements that the section is for. The elements take the property that the section
/// makes.
inline constexpr Message kSectionOfAnotherKind{195, MessageLevel::kError, true};
/// The same for a part whose SECID names a property of the block deck: the part's name, the
/// property with its field, the keywords of the elements that it does not take and how many they
/// are, and the elements that the property is for. The elements take the property all the same.
inline constexpr Message kBlockPropertyOfAnotherKind{272, MessageLevel::kError, true};
/// A part that gives a material to elements of a kind that LS-DYNA does not run it on (a foam of
/// solids on shells, a fabric on solids): the part's name, the material and the section with their
/// fields, the kind of the section's elements, the kinds that the material is for, and the law and
/// the property that the model gives the elements all the same.
inline constexpr Message kMaterialOfAnotherKind{238, MessageLevel::kError, true};
/// A part of a section of the deck and a law of the block deck that is not of the plain isotropic
/// laws: the part's name, the law and its field, the section and its field, and the property made.
inline constexpr Message kPropertyOfBlockLaw{225, MessageLevel::kWarning, true};
/// A part of a spring material of the deck whose section is a property of the block deck: the
/// part's name, the material and its field, the property and its field. The part has no law.
inline constexpr Message kSpringOnBlockProperty{247, MessageLevel::kError, true};
/// A card that needs the nodes of a group of the block deck that gives them otherwise than by
/// their ids: the card's name, its field, the group, how it gives them, and what the card loses.
inline constexpr Message kBlockGroupNodesUnlisted{224, MessageLevel::kError, true};
/// The same for an output, which lists fewer nodes.
inline constexpr Message kBlockGroupNodesNotListed{226, MessageLevel::kWarning, true};
/// A card that names a group of the block deck every node of which the deck lacks, so that it
/// holds none: the card's name, its field, the group, the nodes, and what the card makes of it.
inline constexpr Message kBlockGroupOfLackingNodes{339, MessageLevel::kError, true};
/// A card that takes the parts of a group of the block deck that gives them by a box or a
/// sub-model: the card's name, its field, the group, how it gives them, and what the card loses.
inline constexpr Message kBlockGroupPartsUnlisted{245, MessageLevel::kError, true};
/// The same for an output, which lists fewer parts.
inline constexpr Message kBlockGroupPartsNotListed{246, MessageLevel::kWarning, true};
/// A card that needs the elements of a group of the block deck that gives them otherwise than by
/// their ids, ranges, parts or groups: the card's name, its field, the group, how it gives them,
/// and what the card loses. The card's other rows are converted all the same; a card that makes
/// nothing counts among the instances not converted.
inline constexpr Message kBlockGroupElementsUnlisted{248, MessageLevel::kError, true};
/// The same for an output, which lists fewer elements.
inline constexpr Message kBlockGroupElementsNotListed{270, MessageLevel::kWarning, true};
/// A cross section in a moving system whose DIR makes the line from its N1 to N2 another axis than
/// x, which the section's frame takes as its x axis: the section's name, its field, the system,
/// DIR and the axis it makes.
inline constexpr Message kSectionFrameAlongOtherAxis{263, MessageLevel::kError, true};
/// The same for an entity that names more than one id of that kind that the model lacks: the
/// first, then how many there are and what they name again. It is converted without them.
inline constexpr Message kReferencesMissing{11, MessageLevel::kError, true};
/// The same for ids that one field of the entity holds: the first, the deck's field, then how many
/// there are and what they name again.
inline constexpr Message kFieldNamesMissingIds{220, MessageLevel::kError, true};
/// A range of a generated set that reaches no id of the deck's entities of its kind: the set's
/// name, the range's fields, its bounds and what the set holds ("node"). The solver takes the ids
/// that exist, so the model is as the deck gives it; the set holds nothing of the range.
inline constexpr Message kRangeOfNothing{222, MessageLevel::kWarning, true};
/// Entries of a part-set addition that give no range: the set's name, the deck's field, each
/// entry with why, and what the set holds without them.
inline constexpr Message kRangeEntriesLeftOut{253, MessageLevel::kError, true};
/// A card that is nothing without what it names, told once for its keyword and the kind of what
/// it names: the name of the first card, what it names, the id, what again, and how many cards of
/// the keyword name one that the model lacks. None of them is converted.
inline constexpr Message kMissingCardsNotConverted{12, MessageLevel::kError};
/// The same, for cards that are converted without what they name.
inline constexpr Message kMissingCardsConvertedWithout{14, MessageLevel::kError, true};
/// The same, for a card that takes another value in its place, which is named last.
inline constexpr Message kMissingTakesInstead{105, MessageLevel::kError, true};
/// The same, with how many cards of the keyword take it: the name of the first card, what it
/// names, the id, what again, the count and what they take.
inline constexpr Message kMissingCardsTakeInstead{18, MessageLevel::kError, true};
/// An entity's name, what a field names ("coordinate system", "box"), its id and the field's deck
/// name: the deck lacks it, and the entity is converted without the reference.
inline constexpr Message kFieldNamesMissing{185, MessageLevel::kError, true};
/// The same for the cards of a keyword whose field names what the model lacks: the name of the
/// first card, what it names, the id, what again, how many cards there are, and the field.
inline constexpr Message kFieldsNameMissing{186, MessageLevel::kError, true};
/// A card's name, its blank field that must name a curve, and what the card takes from it: the card
/// is converted without a function.
inline constexpr Message kCurveFieldBlank{235, MessageLevel::kError, true};
/// The same for the cards of a keyword, with how many there are.
inline constexpr Message kCurveFieldsBlank{236, MessageLevel::kError, true};
/// A pressure's name, its curve field and what its negative number gives: the card is converted
/// without a function.
inline constexpr Message kCurveFieldNegative{254, MessageLevel::kError, true};
/// The same for the cards of a keyword, with how many there are.
inline constexpr Message kCurveFieldsNegative{255, MessageLevel::kError, true};
/// The same for a card that made nothing: it is not converted.
inline constexpr Message kFieldNamesMissingNotConverted{188, MessageLevel::kError};
/// The same for the cards of a keyword.
inline constexpr Message kFieldNamesMissingCardsNotConverted{189, MessageLevel::kError};
/// The same for a card whose list field names nothing but what the deck lacks, with how many ids
/// it names there; the roll gives each.
inline constexpr Message kFieldNamesOnlyMissingNotConverted{295, MessageLevel::kError};
/// The same for a card not converted whose list names ids the deck has besides those it lacks:
/// how many it lacks of how many the list names.
inline constexpr Message kFieldNamesSomeMissingNotConverted{321, MessageLevel::kError};
/// Strains of a shell's two surfaces that its part or property gives no points through the
/// thickness to spread over: the element, what gives its points and why none, and how many of the
/// card's shells in all.
inline constexpr Message kStrainsOfSurfacesWithoutPoints{296, MessageLevel::kError, true};
/// A field that names a set the deck lacks, whose id a group of another kind of the block deck
/// holds: the entity's name, the kind and id of the set, the field, the group's keyword and id,
/// what it groups and the kind again. The card is not converted, or converted without it.
inline constexpr Message kSetIsOtherGroupNotConverted{233, MessageLevel::kError};
inline constexpr Message kSetIsOtherGroupLeftOut{237, MessageLevel::kError, true};
/// The same as `kMissingCardsNotConverted` for sets of sets that hold nothing (200150).
inline constexpr Message kMissingSetsLeftEmpty{15, MessageLevel::kError, true};
/// In place of those that a set is missing, for a set that the deck gives in a form that is not
/// converted: the entity's name, the set's id and keyword. The entity is not converted; it is
/// converted without the set; a set of sets that names it is made and holds nothing.
/// A field that names a curve which the deck gives in a form that no pass converts: the card is
/// converted without it, or not at all.
inline constexpr Message kCurveNotConvertedLeftOut{241, MessageLevel::kError, true};
inline constexpr Message kCurveNotConvertedNotConverted{242, MessageLevel::kError};
/// A field that names a table of the deck that holds no curve of the model, which is not made: the
/// entity's name, the table's id, why it holds none and the field. The card is converted without
/// it, or not at all.
inline constexpr Message kTableWithoutCurveLeftOut{230, MessageLevel::kError, true};
inline constexpr Message kTableWithoutCurveNotConverted{231, MessageLevel::kError};
/// The same for a card that takes something else in its place: what it takes.
inline constexpr Message kTableWithoutCurveTakesInstead{232, MessageLevel::kError, true};
/// A field that names a table of the block deck where the conversion takes a curve of either deck
/// or a table of the LS-DYNA deck: the entity's name, the table's keyword and id and the field.
/// The card is converted without it, not at all, or with what it takes in its place.
inline constexpr Message kBlockTableNotTakenLeftOut{264, MessageLevel::kError, true};
inline constexpr Message kBlockTableNotTakenNotConverted{266, MessageLevel::kError};
inline constexpr Message kBlockTableNotTakenTakesInstead{267, MessageLevel::kError, true};
/// The counted form of those above and of a field that names a card whose field the read refused
/// (200252, 200256), for the cards of a keyword: the first card's name, what it names and its id,
/// the field, why the conversion cannot take it, and the count of all. The cards are not
/// converted, or converted without it.
inline constexpr Message kNotTakenNotConverted{269, MessageLevel::kError};
inline constexpr Message kNotTakenLeftOut{271, MessageLevel::kError, true};
/// The same for sets that hold nothing without it.
inline constexpr Message kNotTakenLeftEmpty{352, MessageLevel::kError, true};
/// The same for cards that take something else in its place (200232, 200267), with what they take.
inline constexpr Message kNotTakenTakeInstead{294, MessageLevel::kError, true};
inline constexpr Message kSetNotConverted{51, MessageLevel::kError};
inline constexpr Message kSetNotConvertedLeftOut{52, MessageLevel::kError, true};
inline constexpr Message kSetNotConvertedLeftEmpty{53, MessageLevel::kError, true};
/// As those three, for a set whose card holds a field that the read refused: its keyword, the
/// line of its card, and what became of the card that names it.
inline constexpr Message kRefusedSetNotConverted{257, MessageLevel::kError};
inline constexpr Message kRefusedSetLeftOut{257, MessageLevel::kError, true};
/// A keyword that no pass converts, how many of its entities made nothing for that cause, and the
/// file and line of the first.
inline constexpr Message kKeywordLeftOver{63, MessageLevel::kError};
/// The same for a solver control or an output request.
inline constexpr Message kSettingLeftOver{64, MessageLevel::kWarning};
/// The same for a keyword that a pass converts, whose instance made nothing and was told of by
/// no other message.
inline constexpr Message kConvertedLeftOver{81, MessageLevel::kError};
/// An entity's name, how many rows or points it gives, what they are, and how many of
/// them are converted: the block entity has no place for the others.
inline constexpr Message kRowsNotConverted{125, MessageLevel::kWarning, true};
/// The same where the others change what the solver computes, and what the model does without
/// them.
inline constexpr Message kRowsLostChangeModel{379, MessageLevel::kError, true};

/// A keyword, the keyword and id of a set that it names and that selects by boxes, and what it
/// makes without what lies in them ("the history lists"), which the solver alone can know.
inline constexpr Message kBoxesNotListed{130, MessageLevel::kWarning, true};
/// The same for what the model's physics takes from the set, such as an initial state.
inline constexpr Message kBoxesNotTaken{132, MessageLevel::kError, true};
/// A keyword, the id of its first element whose id an earlier element of the block model has among
/// those of the keyword that it would become (all solids share theirs), that keyword, and how many
/// elements of the keyword repeat an id: none of them is converted.
inline constexpr Message kElementIdRepeated{131, MessageLevel::kError};
/// A keyword, the id of its first node whose id an earlier node of the block model has, and how
/// many nodes of the keyword repeat an id: none of them is converted.
inline constexpr Message kNodeIdRepeated{133, MessageLevel::kError};

/// A keyword, the id of its first element that lacks a node its shape needs, the number of that
/// node on the card, and how many elements of the keyword lack one: none of them is converted.
inline constexpr Message kElementNodeMissing{120, MessageLevel::kError};
/// A keyword, the id of its first element of two nodes whose second node is its first (the card
/// gives N2 blank, 0 or as N1), that node, and how many elements of the keyword lie so on one node:
/// they are converted as they stand, of length 0.
inline constexpr Message kElementOnOneNode{9, MessageLevel::kWarning};
/// A keyword, the id of a particle given by its volume, and its part, whose material gives no
/// density: the particles of that part are not converted.
inline constexpr Message kParticleWithoutDensity{121, MessageLevel::kError};

/// An entity's name (the keyword alone: the card has no id), a unit field, its word and the unit
/// taken instead. An error: the values of the
/// deck are read in another unit than the one it means.
inline constexpr Message kUnknownUnit{47, MessageLevel::kError, true};

/// The deck's title and the run's name: the block format has no place for a title.
inline constexpr Message kTitleNotKept{277, MessageLevel::kInformation};

/// How the roll of a message on one field (200022), which gives no count of its own, begins.
inline constexpr std::string_view kGiversLead = " %d cards give it:";

/// A null list drops the message.
template <typename... Arguments>
void ReportConversionMessageAt(zwReaderMessageList* list, const MessagePlace& place,
                               Message message, const Arguments&... arguments) {
  if (!list) return;
  AddReaderMessageAt(*list, kConversionMessageIdBase + message.number, message.level, place,
                     arguments...);
}
template <typename... Arguments>
void ReportConversionMessage(zwReaderMessageList* list, Message message,
                             const Arguments&... arguments) {
  ReportConversionMessageAt(list, {}, message, arguments...);
}

}  // namespace quarion::sdiD2Q
