#pragma once

#include <string>
#include <string_view>

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// The entities of one kind of clause ("SHELL", "PART"...) that a block set holds and the model
/// has, ascending: listed and generated clauses, nested sets, removals and intersections alike.
/// A part clause gives the elements of the kind that its parts hold; a clause of solids, the
/// tetrahedra and twenty-node bricks besides the bricks. Clauses of boxes are left out: only the
/// solver finds what lies in a box.
IdList GetSetMembers(Conversion& conversion, const Target& set, std::string_view kind);

/// Whether the set, or a set that it holds, has a clause of boxes, which `GetSetMembers` and
/// `GetSetNodeIds` leave out.
bool SelectsByBox(Conversion& conversion, const Target& set);

/// A keyword that takes the ids of a set, and what it makes of them ("the airbag takes"), for the
/// message that tells it that the set's boxes are left out: `kBoxesNotTaken` where the physics
/// takes the set, `kBoxesNotListed` for an output.
struct SetUser {
  const Source& entity;
  Message message;
  std::string_view makes;
  /// The deck's field that names the set, where a message names it.
  std::string_view field = {};
  /// The row of `field` that names it, where the field runs along rows of their own, as an
  /// initial state's sets do: the message stands at that row's card. -1 for a field of one value.
  int row = -1;
  /// The deck's name of `field` where the keyword's own cards do not hold it, as those of the rows
  /// of an initial state hold theirs ("SID"); empty for the label over its columns.
  std::string_view label = {};
  /// Set where a message tells what the set leaves out of what the keyword takes, which the
  /// conversion tells once the passes end: a card left with nothing is then told of already.
  bool* told = nullptr;
};

/// Tells the user, once, when the set selects by boxes, naming the LS-DYNA set that the block one
/// was made from.
void TellBoxesLeftOut(Conversion& conversion, const Target& set, const SetUser& user);

/// Tells `card`, once for each group, that the group of the block deck that its `field` names,
/// or a /SET of the block deck through a group that it names, gives nodes that the conversion
/// cannot list (a box, a subset, a sub-model, a surface), and what the card makes `without`
/// them; nothing where they list them all, or the /SET is one that the conversion made. An
/// output that lists fewer nodes is a warning (200226), a card of the model an error (200224).
/// Whether it was told.
bool TellGroupNodesUnlisted(Conversion& conversion, const Source& card, std::string_view field,
                            const Target& group, std::string_view without, bool is_output = false);

/// Tells `card`, once for each group, that the group of the block deck that its `field` names
/// lists only nodes that the deck lacks (200339), and what the card makes `without` them; nothing
/// where the group keeps one of them, lists none, or is no group of the block deck. Whether it was
/// told.
bool TellGroupOfLackingNodes(Conversion& conversion, const Source& card, std::string_view field,
                             const Target& group, std::string_view without);

/// Whether `set` is a /SET/GENERAL that the conversion made of a set of the deck, not one of the
/// block deck, and that holds nothing: each member that the deck's set names is one the deck lacks,
/// which the set's own message tells.
bool HoldsNothing(Conversion& conversion, const Target& set);

/// Whether `group` is a group of the block deck that lists nodes of which the model holds none,
/// as the read tells at the group.
bool IsBlockGroupOfLackingNodes(Conversion& conversion, const Target& group);

/// A block entity that acts on the nodes, faces or parts of one group, and the field that names
/// the group. A rigid body is left out by its own pass, which the cards that name it then find
/// without it.
struct ActingOnGroup {
  std::string_view keyword, group;
};
inline constexpr ActingOnGroup kActingOnGroups[] = {
    {"/BCS", "grnod_ID"},        {"/IMPDISP", "Gnod_id"},    {"/IMPVEL", "grnod_ID"},
    {"/IMPACC", "grnod_ID"},     {"/CLOAD", "grnod_ID"},     {"/CENTRI", "grnod_ID"},
    {"/GRAV", "grnod_ID"},       {"/PLOAD", "surf_ID"},      {"/INIVEL/AXIS", "GRNOD_ID"},
    {"/INIVEL/TRA", "Gnod_id"},  {"/INIVEL/ROT", "Gnod_id"}, {"/RWALL", "grnd_ID1"},
    {"/DAMP", "grnod_id"},       {"/DAMP", "grpart_id"},     {"/ADMAS", "grnd_ID"},
    {"/ADMAS", "grpart_ID"},     {"/ADMAS", "surf_ID"},      {"/INTER", "secondaryentityids"},
    {"/INTER", "mainentityids"}, {"/RLINK", "grnod_ID"},
};

/// Why `set` holds nothing, as a message names it after the field that names the set:
/// "*SET_PART_LIST 78, at line 27 of a.k, which holds nothing", or for a group of the block deck of
/// lacking nodes
/// "/GRNOD/NODE 75 of the block deck, which holds no node of the model: the deck lacks node 998
/// that it lists"; empty where it is neither (`HoldsNothing`, `IsBlockGroupOfLackingNodes`).
std::string WhyHoldsNothing(Conversion& conversion, const Target& set);

/// Whether the block entity `made` acts on the one group that its `attribute` names, and so is left
/// out where that group holds nothing (`LeaveOutWhatActsOnNothing`), which then tells it.
bool ActsOnTheGroupAlone(std::string_view made, std::string_view attribute);

/// Tells that `card` is not converted (200004), since the `made` that it would make acts on `set`,
/// which holds nothing, or is a group of the block deck whose every node the deck lacks: the block
/// model is given no card that acts on nothing. An output is a warning (200343).
void TellActingOnNothing(Conversion& conversion, const Source& card, std::string_view made,
                         const Target& set, bool is_output = false);

/// Tells an output `card`, once for each group, that the group of the block deck that its `field`
/// names, or a /SET of the block deck through a group that it names, gives elements of the clause
/// kind `kind` that the conversion cannot list (a subset, a sub-model), and what the output lists
/// `without` them (200270); nothing where they list them all, the group is of another kind, or
/// the /SET is one that the conversion made.
void TellGroupElementsNotListed(Conversion& conversion, const Source& card, std::string_view field,
                                const Target& group, std::string_view kind,
                                std::string_view without);

/// Tells the user, once for each group, that the group of parts of the block deck that it names
/// gives parts that the conversion cannot list (a box, a sub-model), and that it takes none of
/// them; an output is a warning (200246), a card of the model an error (200245).
void TellGroupPartsUnlisted(Conversion& conversion, const Target& group, const SetUser& user);

/// The same as `GetSetMembers`, `GetSetNodeIds` and `GetSetPartIds`, telling the user what they
/// leave out: boxes, and for the nodes or the parts a group of the block deck that cannot list
/// them.
IdList GetSetMembers(Conversion& conversion, const Target& set, std::string_view kind,
                     const SetUser& user);
IdList GetSetNodeIds(Conversion& conversion, const Target& set, const SetUser& user);
IdList GetSetPartIds(Conversion& conversion, const Target& set, const SetUser& user);

}  // namespace quarion::sdiD2Q
