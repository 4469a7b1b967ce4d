#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"

// The entities that many converters make beside their main one. None is logged unless asked.

namespace quarion::sdiD2Q {

/// Appends clauses to a /SET:
///
///     SetBuilder(conversion, "SET_GEN_LOAD_NODE_12").Add("PART", parts).Remove("NODE",
///     nodes).set()
class SetBuilder {
 public:
  /// Of a new /SET/GENERAL, whose id no LS-DYNA set has.
  SetBuilder(Conversion& conversion, std::string_view title);
  explicit SetBuilder(const Target& set) : set_(set) {}

  /// `kind` is a clause's key: "NODE", "PART", "SHELL", "SH3N", "SOLID", "BEAM", "BOX", "SET"...
  SetBuilder& Add(std::string_view kind, IdList ids);
  SetBuilder& Remove(std::string_view kind, IdList ids) {
    return Add(kind, std::move(ids)).With("opt_D");
  }
  SetBuilder& Intersect(std::string_view kind, IdList ids) {
    return Add(kind, std::move(ids)).With("opt_I");
  }
  SetBuilder& AddAll() { return Open("ALL"); }
  /// Boxes that hold the entities of that kind.
  SetBuilder& AddBoxes(std::string_view kind, IdList boxes);
  /// The ids from each start to its end, by its step.
  SetBuilder& AddRanges(std::string_view kind, std::vector<int> starts, std::vector<int> ends,
                        std::vector<int> steps);
  /// A triangle's fourth node is 0.
  SetBuilder& AddSegment(uint32_t n1, uint32_t n2, uint32_t n3, uint32_t n4);
  /// Segments by their numbers and corners; a triangle's fourth corner is 0.
  SetBuilder& AddSegments(std::vector<int> numbers, const std::array<IdList, 4>& corners);
  /// Sets a flag of the last clause.
  SetBuilder& With(const Key& option);
  SetBuilder& With(const Key& option, int value);

  Target set() const { return set_; }
  /// Whether the set has no clause, and so holds nothing.
  bool IsEmpty() const { return set_.Count("clausesmax") == 0; }

 private:
  SetBuilder& Open(std::string_view kind);

  Target set_;
  size_t clause_ = 0;
};

/// Whether the deck has a curve or table of the id, or the block deck a function of it. What a
/// converter makes for a card takes a free id, which a curve that the deck lacks may name.
bool HasDeckCurve(Conversion& conversion, uint32_t id);

/// Whether the deck's curve of `id`, which `field` of `card` names, is a table of curves, where
/// `key` of `target` takes one curve: a function of the table's id would be another or none. Such
/// a field is told at the card (200050), by what `key` is where `target` is valid, and the caller
/// writes nothing for it.
bool TellsTableWhereACurveStands(Conversion& conversion, const Source& card, std::string_view field,
                                 uint32_t id, const Target& target = {}, const Key& key = {});
/// The same where the block entity is not made yet, or takes the curve's points: `made_as` names
/// the block keyword that the card becomes and what of it takes the curve ("/FAIL/FLD fct_ID").
bool TellsTableWhereACurveStandsIn(Conversion& conversion, const Source& card,
                                   std::string_view field, uint32_t id, std::string_view made_as);

/// `named`, which `field` of `card` names, for a card that takes a curve's points; invalid where
/// it is a table of curves, which is told so.
Source CurveUnlessTable(Conversion& conversion, const Source& card, std::string_view field,
                        const Source& named, const Target& target = {}, const Key& key = {});

/// The curve that `field` of `card` names, for `key` of `target`, which takes one curve: invalid
/// where the field names none, a curve that the deck lacks, told by the field, or a table, told
/// as `CurveUnlessTable` tells it. A function of the block deck of the id is invalid here too, and
/// not told: the caller takes it (`CurveOrBlockFunction`).
Source CurveNamedOrTold(Conversion& conversion, const Source& card, const Key& field,
                        const Target& target = {}, const Key& key = {});

/// Whether the block model has the node that the reference `field` of `card` names, as the deck
/// or the block deck gave it; if not, the card is not converted, since what it made would act on a
/// node that the solver does not have, or on one that the conversion made for another card. Such
/// cards are told by that field (200188), once for their keyword with the others (200189), after
/// the last pass (`Conversion::missing_cards`).
bool HasNamedNode(Conversion& conversion, const Source& card, uint32_t node,
                  std::string_view field);
/// A node that a card's field names.
struct NamedNode {
  std::string_view field;
  uint32_t node = 0;
};
/// The same for several fields of one card (a 0 names none): a card that lacks one is told by
/// its field, and one that lacks more by every field and node it lacks, in one message (200004),
/// so that the analyst does not mend one to meet the next.
bool HasNamedNodes(Conversion& conversion, const Source& card, std::span<const NamedNode> nodes);
/// The text that names the nodes of `missing` and their fields, "NODET names node 91 and NODEH
/// node 92, which do not exist"; empty for none.
std::string MissingNodesText(const Source& card, std::span<const NamedNode> missing);

/// Whether the model has what the field `field` of `card`, a card that acts on a rigid body,
/// names: a *PART or a *CONSTRAINED_NODAL_RIGID_BODY of the deck, a part of the block deck, or a
/// rigid body of that id; if not, the card is told by that field as one that is not converted
/// (200188, `HasNamedNode`).
bool HasNamedRigidPart(Conversion& conversion, const Source& card, uint32_t part_id,
                       std::string_view field);

/// The deck's *CONSTRAINED_NODAL_RIGID_BODY of `part_id` where no *PART has that id: LS-DYNA
/// numbers nodal rigid bodies among the parts, and a field that names a rigid body by its part id
/// may name one. Invalid otherwise.
Source NodalRigidBodyNamed(Conversion& conversion, uint32_t part_id);
/// The /RBODY made of it; invalid where there is none.
Target BodyOfNodalRigidBody(Conversion& conversion, uint32_t part_id);

/// Whether `set` is a *SET_PART whose bodies a *CONSTRAINED_RIGID_BODIES_SET joins, which takes a
/// nodal rigid body in it by its id, where the group of parts that the set becomes cannot.
bool IsPartSetOfRigidBodies(Conversion& conversion, const Source& set);

/// What a part that the deck has and that made no rigid body is: "not rigid" when its material is
/// not a rigid one, else "no rigid body"; of a part of the block deck, that it is one.
std::string_view WhyNoRigidBody(Conversion& conversion, uint32_t part_id);

/// The group of the block deck of that id whose members are of the kind of the LS-DYNA set
/// ("*SET_NODE": a /GRNOD; "*SET_BEAM": a /GRBEAM, /GRTRUS or /GRSPRI, tried in that order);
/// invalid when there is none. A card whose field takes only some of those kinds checks the
/// group's keyword.
Target FindBlockGroup(Conversion& conversion, std::string_view kind, uint32_t id);

/// The id of the /SET/GENERAL that the LS-DYNA set of that kind ("*SET_NODE") and id became, or
/// of the block deck's own set or group of that id; nothing when there is none. A set that the
/// conversion made for another card, which took a free id, is never one.
std::optional<uint32_t> FindConvertedSetId(Conversion& conversion, std::string_view kind,
                                           uint32_t source_id);

/// That set or group itself; invalid when there is none.
Target FindConvertedSet(Conversion& conversion, std::string_view kind, uint32_t source_id);

/// Whether `set` is a set or group of the block deck, which any card may name.
bool IsOfBlockDeck(Conversion& conversion, const Target& set);

/// `set` itself, unless the set pass made it of a set of the deck, or it is a set or group of the
/// block deck, which any card may name: then a new set of its members of that title, logged from
/// `origin`, to take the clauses that one card needs.
Target OwnSet(Conversion& conversion, const Target& set, std::string_view title,
              const Source& origin);

/// The keyword of the entities that a clause of that kind lists; empty for an unknown kind.
std::string_view KeywordOfClause(std::string_view kind);
/// All the block keywords of the entities that a clause of that kind lists: a solid clause holds
/// every kind of solid.
std::vector<std::string_view> KeywordsOfClause(std::string_view kind);

/// Whether the block model has the entity of that keyword and id as the deck or the block deck
/// gave it: a node that the conversion made for another card, which took a free id, is none.
bool HasGivenEntity(Conversion& conversion, std::string_view keyword, uint32_t id);

/// Of `ids`, in their order, those that name an entity of one of `keywords` in the block model,
/// as `HasGivenEntity` has it. The others are noted in `missing`, as the `what` ("node",
/// "element") that they name, for an entity that names ids in several lists and tells them once
/// when it has read them all; where `field` gives the deck's field that holds the ids, the
/// messages name it, and where `attribute` gives the entity's array that holds them, each stands
/// at its row's card (at `row`, or where -1 at the row that holds it). A zero is no id, and is
/// left out unnoted.
IdList KeepExistingIds(Conversion& conversion, MissingMembers& missing, std::string_view what,
                       std::span<const std::string_view> keywords, IdList ids,
                       std::string_view field = {}, std::string_view attribute = {},
                       int row = -1);

/// Whether `system`, the coordinate system that `entity` acts in, is 0, was converted, or is a skew
/// of the block deck where the deck has no system of the id. If not,
/// the entity is told (200046) and is not to be converted: it would act in global axes. A system
/// that the deck does not give at all is told by the deck's `field` that names it (200188).
bool HasConvertedSystem(Conversion& conversion, const Source& entity, uint32_t system,
                        std::string_view field);

/// How a message names what a reference to the entities of that LS-DYNA keyword's type names:
/// "part", "curve", "material", "node set"...
std::string KindOfReferenced(std::string_view keyword);

/// Whether the block deck gives the entity of that id that a reference to the entities of the
/// LS-DYNA keyword's type ("*PART", "*SET_NODE", "*DEFINE_COORDINATE_SYSTEM") would name, where
/// the deck has none of it: a node, a part, a function, a set, a skew (never a frame), a box, a law
/// (for "*MAT"), a property (for "*SECTION") or an equation of state (for "*EOS"); never one that
/// the conversion made for another card.
bool IsInBlockDeck(Conversion& conversion, std::string_view keyword, uint32_t id);

/// Whether the reference `field` of `card` is blank or names what the model has: an entity of the
/// deck, or the block deck's node, part, curve, system, box, set, law, property or equation of
/// state of the id. If not, LS-DYNA would stop on the card: it is told (200185, naming the field
/// as the deck does and the id), and the caller converts it without the reference and writes
/// none, where the block model would name what it lacks or what the conversion made for another
/// card.
bool HasReferenced(Conversion& conversion, const Source& card, const Key& field);
/// The same for each of `fields`, every one that names what the model lacks told; whether all name
/// what it has.
bool HasReferenced(Conversion& conversion, const Source& card, std::initializer_list<Key> fields);

/// Where the node of that id stands, as the deck or else the block deck gives it; nothing where
/// neither gives it (a node that the conversion made for another card is none).
std::optional<Triple> GivenNodePosition(Conversion& conversion, uint32_t id);

/// The first of the non-zero ids that names no node of the deck or the block deck; 0 when all are
/// there.
uint32_t FirstMissingNode(Conversion& conversion, std::span<const uint32_t> nodes);

/// A group of time histories.
struct TimeHistory {
  /// Invalid when it would list nothing.
  Target Create(Conversion& conversion, IdList ids) const;
  /// Of every entity of `members` in the block model, when the deck holds a `request` card, with
  /// no options but _ID, _TITLE or _MPP; however many it holds, the one group is logged against
  /// the first.
  Target CreateOnRequest(Conversion& conversion, std::string_view request) const;

  std::string_view keyword;
  std::string title;
  /// The keyword of what it lists, and the attribute that holds the list.
  std::string_view members;
  std::string_view list = "elem_ID";
  std::vector<std::string> variables = {"DEF"};
};

/// A /SENSOR/TIME with the title of `origin`; invalid unless the delay is positive.
Target CreateTimeSensor(Conversion& conversion, const Source& origin, double delay);

}  // namespace quarion::sdiD2Q
