#include <cstdlib>
#include <optional>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_members.hpp"
#include "convert/loads/load_messages.hpp"
#include "convert/loads/node_groups.hpp"
#include "convert/loads/passes.hpp"

// *BOUNDARY_PRESCRIBED_MOTION becomes an imposed velocity, acceleration or displacement. The
// motion of a rigid body's node, or of a rigid part, is imposed on the body's main node.

namespace quarion::sdiD2Q {
namespace {

/// The death time that LS-DYNA gives a blank or 0 one.
constexpr double kNeverEnds = 1e28;

/// The names that an imposed motion gives its fields.
struct MotionKeyword {
  std::string_view keyword;
  IdGroup group;
  std::string_view nodes;
  std::string_view curve;
  std::string_view scale;
  std::string_view direction;
};

// By VAD.
constexpr MotionKeyword kMotions[] = {
    {"/IMPVEL", IdGroup::kImposedVelocity, "grnod_ID", "funct_IDT", "Scale_y", "Dir"},
    {"/IMPACC", IdGroup::kImposedAcceleration, "grnod_ID", "funct_IDT", "Fscale_Y", "Dir"},
    {"/IMPDISP", IdGroup::kImposedDisplacement, "Gnod_id", "Ifunct", "Scale_y", "DIR"},
};

/// The directions by DOF; -4 and -8 also hold the other two axes of the vector at rest.
std::vector<std::string_view> DirectionsOf(int dof) {
  switch (dof) {
    case 1:
    case 4:
      return {"X"};
    case 2:
      return {"Y"};
    case 3:
      return {"Z"};
    case 5:
    case 8:
      return {"XX"};
    case 6:
      return {"YY"};
    case 7:
      return {"ZZ"};
    case -4:
      return {"X", "Y", "Z"};
    case -8:
      return {"XX", "YY", "ZZ"};
    default:
      return {};
  }
}

/// A set made for the motion, or the id of the set that an LS-DYNA set became.
struct NodeGroup {
  Target set;
  uint32_t id = 0;
};

NodeGroup ConvertedNodeSet(Conversion& conversion, uint32_t source_id) {
  return {{}, conversion.renumbering.GetRenumberedSetId(source_id, "*SET_NODE")};
}

/// What the motion moves, by the field that names it, for a message about a card that may have
/// no id: "PID 2", "NSID 5".
std::string WhatMoves(const Source& motion) {
  // The forms that name no node, set or part of the model hold it as a plain number.
  const long long id =
      motion.Id(Maybe("typeID")) != 0 ? motion.Id(Maybe("typeID")) : motion.Int(Maybe("typeID"));
  return Printf("%s %lld", std::string(DeckFieldName(motion, "typeID")).c_str(), id);
}

/// Nothing when the motion was told as not converted; it then leaves nothing in the model.
std::optional<NodeGroup> NodesOfBox(Conversion& conversion, const Source& motion,
                                    uint32_t imposed_id) {
  const uint32_t set_id = motion.Id("typeID");
  const uint32_t box_id = motion.Id(Maybe("BOXID"));
  if (box_id == 0) return set_id ? ConvertedNodeSet(conversion, set_id) : NodeGroup{};
  // The group holds the nodes that lie in the box when the run starts; it is not checked again.
  for (const char* timing : {"TOFFSET", "LCBCHK"}) {
    if (motion.Int(Maybe(timing)) != 0) ReportFieldDropped(conversion, motion, timing);
  }
  // A box that the box pass did not make would leave the set naming nothing.
  if (!conversion.FindTarget("/BOX", box_id)) {
    const std::string moved =
        set_id ? WhatMoves(motion) + " in the box" : std::string("the nodes in the box");
    conversion.missing_cards.NoteBecause(
        conversion, motion,
        "BOXID names box %u, which the model does not hold, for its motion of %s (DOF %d)", box_id,
        moved.c_str(), motion.Int("DOF"));
    return std::nullopt;
  }
  const std::string title = set_id ? "SET_GENERAL_BOX " + std::to_string(box_id)
                                   : "SET_GENERAL_BOX of *BOUNDARY_PRESCRIBED_MOTION_SET_BOX_ID_" +
                                         std::to_string(imposed_id);
  const Target box = SetBuilder(conversion, title).Add("BOX", {box_id}).set().LogFrom(motion);
  if (set_id == 0) return NodeGroup{box, 0};
  // The nodes of the set that lie in the box.
  const Target nodes = SetBuilder(conversion, motion.title())
                           .Add("SET", {ConvertedNodeSet(conversion, set_id).id})
                           .Add("SET", {box.id()})
                           .With("opt_I")
                           .set();
  return NodeGroup{nodes, 0};
}

/// Whether the motion acts on a node set that does not exist: a set form's always, a box form's
/// when it gives one.
bool LacksItsNodeSet(Conversion& conversion, const Source& motion) {
  if (!motion.Has("SET")) return false;
  const uint32_t set_id = motion.Id("typeID");
  // A box form without set and box acts on no node either.
  if (set_id == 0) return !motion.Has("BOX") || motion.Id(Maybe("BOXID")) == 0;
  return !HasNodeSet(conversion, set_id);
}

/// Nothing when the motion was told as not converted.
std::optional<NodeGroup> NodesOf(Conversion& conversion, const RigidBodyIndex& bodies,
                                 const Source& motion, uint32_t imposed_id) {
  const uint32_t id = motion.Id("typeID");
  // Without an option, as with _NODE, the motion is of one node.
  if (!motion.HasAny({"SET", "RIGID"})) {
    if (!HasNamedNode(conversion, motion, id, "typeID")) return std::nullopt;
    const std::vector<Target> holders = bodies.BodiesOf(id);
    const uint32_t node = holders.empty() ? id : holders.front().Id("node_ID");
    return NodeGroup{CreateNodeSet(conversion, motion.title(), {node}), 0};
  }
  if (motion.Has("RIGID")) {
    if (!HasNamedRigidPart(conversion, motion, id, "PID")) return std::nullopt;
    const uint32_t main_node = MainNodeOf(conversion, id);
    // Without its rigid body the part cannot be moved.
    if (main_node == 0) {
      conversion.missing_cards.NoteBecause(conversion, motion, "PID names part %u, which is %s", id,
                                           WhyNoRigidBody(conversion, id));
      return std::nullopt;
    }
    return NodeGroup{CreateNodeSet(conversion, motion.title(), {main_node}), 0};
  }
  if (motion.Has("BOX")) return NodesOfBox(conversion, motion, imposed_id);
  if (auto nodes = ReplaceRigidBodyNodes(bodies, GetNodeSetMembers(conversion, id))) {
    // The list stands for the set, whose boxes the solver alone could look into.
    const Target group = FindConvertedSet(conversion, "*SET_NODE", id);
    TellBoxesLeftOut(conversion, group, {motion, kBoxesNotTaken, "the motion takes"});
    if (!SelectsByBox(conversion, group))
      TellGroupNodesUnlisted(conversion, motion, "typeID", group, "the motion takes none of them");
    return NodeGroup{CreateNodeSet(conversion, motion.title(), std::move(*nodes)), 0};
  }
  return ConvertedNodeSet(conversion, id);
}

void FillImposedMotion(const Target& imposed, const MotionKeyword& names, const Source& motion,
                       const NodeGroup& nodes, const Target& rest, uint32_t skew,
                       std::string_view direction) {
  imposed.Set("displayname", motion.title());
  if (nodes.set) {
    imposed.Refer(names.nodes, nodes.set);
  } else {
    imposed.Refer(names.nodes, "/SET/GENERAL", nodes.id);
  }
  // The motion's own curve, or the function that holds the other axes at rest.
  if (rest) {
    imposed.Refer(names.curve, rest);
  } else if (NegativeCurveNumber(motion) == 0) {
    // A negative LCID is kept as a number, and names no curve.
    imposed.ReferToCurve(names.curve, motion, "LCID");
  }
  // LS-DYNA gives a scale and a death time of 0 their defaults, as blank ones: 1, and a time
  // that never comes.
  imposed.Set({{names.scale, motion.RealOr("SF", 1.0)}, {"qrn_system_input_type", 1}})
      .Refer("inputsystem", "/SKEW", skew)
      .Set({{"Tstop", motion.RealOr("DEATH", kNeverEnds)},
            {"Tstart", motion.Real("BIRTH")},
            {names.direction, direction}});
}

/// A block function of an import of other units gives its values in those units: the scale puts
/// them into the deck's. Its times it cannot, as the imposed motion has no scale of its abscissa:
/// where they differ, the motion names a copy of the function in the deck's units.
void ScaleToBlockFunctionUnits(Conversion& conversion, const Target& imposed,
                               const MotionKeyword& names, const Source& motion, int vad, int dof) {
  if (NegativeCurveNumber(motion) != 0) return;
  const BlockFunction function = BlockFunctionNamed(conversion, motion, "LCID");
  if (function.units.IsIdentity()) return;
  // By VAD: a velocity, an acceleration, a displacement; DOF 5 to 8 turn by angles of no unit.
  constexpr int kTimePowers[] = {-1, -2, 0};
  const Dimension value{.length = std::abs(dof) >= 5 ? 0 : 1, .time = kTimePowers[vad]};
  if (function.units.time == 1) {
    imposed.Set(names.scale,
                motion.RealOr("SF", 1.0) * function.units.Of(value.mass, value.length, value.time));
    return;
  }
  imposed.Refer(names.curve, CreateFunction(conversion, std::string(motion.title()) + "_LCID",
                                            InDeckUnits(function, {.time = 1}, value).points)
                                 .LogFrom(motion));
}

/// Tells a motion of a form that has no imposed motion here, by what it moves and why.
void TellFormNotConverted(Conversion& conversion, const Source& motion) {
  const int dof = motion.Int(Maybe("DOF"));
  const int vad = motion.Int(Maybe("VAD"));
  const std::string moved = WhatMoves(motion);
  // A set that the card names and the deck lacks is told as the converted set forms tell it, by
  // its field: LS-DYNA stops there.
  if (motion.Has("LINE") && motion.Id("typeID") != 0 && LacksItsNodeSet(conversion, motion)) {
    conversion.missing_cards.NoteFieldNotConverted(conversion, motion, SetKindName("*SET_NODE"),
                                                   motion.Id("typeID"), "typeID");
    return;
  }
  if (const int segments = motion.Has("SEGMENT") ? motion.Int(Maybe("SID")) : 0;
      segments > 0 && !conversion.FindSource("*SET_SEGMENT", segments) &&
      !FindConvertedSet(conversion, "*SET_SEGMENT", segments)) {
    conversion.missing_cards.NoteFieldNotConverted(conversion, motion, SetKindName("*SET_SEGMENT"),
                                                   static_cast<uint32_t>(segments), "SID");
    return;
  }
  if (motion.Has("RIGID") && motion.Has("LOCAL")) {
    // LS-DYNA moves the body in its own axes, which turn with it; an imposed motion here acts in
    // fixed axes, or in a skew of nodes, none of which stands along the body's axes.
    conversion.missing_cards.NoteBecause(
        conversion, motion,
        "its DOF %d (VAD %d) moves the rigid body of %s in the body's own axes, which turn with "
        "it, and a block imposed motion acts in fixed axes or in a skew of nodes",
        dof, vad, moved.c_str());
  } else if (motion.HasAny({"UVW", "XYZ"})) {
    conversion.missing_cards.NoteBecause(
        conversion, motion,
        "its %s (DOF %d, VAD %d) names an isogeometric entity of a spline patch, which the block "
        "format does not hold",
        moved.c_str(), dof, vad);
  } else if (motion.Has("LINE")) {
    conversion.missing_cards.NoteBecause(
        conversion, motion,
        "its motion of %s (DOF %d, VAD %d) along the line from NBEG %u to NEND %u has no "
        "counterpart in the block imposed motions",
        moved.c_str(), dof, vad, motion.Id(Maybe("NBEG")), motion.Id(Maybe("NEND")));
  } else if (motion.Has("SEGMENT")) {
    conversion.missing_cards.NoteBecause(
        conversion, motion,
        "its SID %d (DOF %d, VAD %d) is a segment set, and a motion of segments is not converted",
        motion.Int(Maybe("SID")), dof, vad);
  }
  // Other forms are none that the deck reader knows; the end of the conversion tells them.
}

}  // namespace

void ConvertPrescribedMotions(Conversion& conversion) {
  // Made as the model stands before the first motion is converted: a deck without motions has no
  // use for it.
  std::optional<RigidBodyIndex> index;
  for (const Source& motion : conversion.Sources("*BOUNDARY_PRESCRIBED_MOTION")) {
    if (!index) index.emplace(conversion);
    const RigidBodyIndex& bodies = *index;
    if (!forms::kPrescribedMotion.Takes(motion.keyword())) continue;
    // The next run's file, into which LS-DYNA writes the motion's last state, is not written here.
    if (motion.Has("BNDOUT2DYNAIN")) ReportFieldDropped(conversion, motion, "PRMR");
    int vad = motion.Int("VAD");
    if (vad == 3 && motion.Has("RIGID")) {
      // Once for the cards of its keyword, the others in the roll.
      conversion.TellCounted(kRigidVelocityAsPlain, motion,
                             {.cause = {},
                              .whom = {},
                              .field = {},
                              .tell =
                                  [&conversion, motion](const std::string&) {
                                    conversion.ReportOn(
                                        motion, kRigidVelocityAsPlain,
                                        EntityName(motion, "*BOUNDARY_PRESCRIBED_MOTION_RIGID"));
                                  }},
                             "motions");
      vad = 0;
    }
    // Relative and other kinds of motion have no counterpart here.
    if (vad < 0 || vad > 2) {
      conversion.missing_cards.NoteBecause(
          conversion, motion, "VAD %d has no counterpart for its %s; 0, 1 and 2 are converted", vad,
          WhatMoves(motion).c_str());
      continue;
    }
    const int dof = motion.Int("DOF");
    const std::vector<std::string_view> directions = DirectionsOf(dof);
    // The vector gives the direction of DOF 4 and 8 alone; the others act in global axes.
    const bool along_vector = dof == 4 || dof == 8 || dof == -4 || dof == -8;
    // Motions about an offset axis, unknown directions and a vector's without one have no
    // counterpart either.
    if (directions.empty()) {
      conversion.missing_cards.NoteBecause(
          conversion, motion,
          "DOF %d has no counterpart for its %s; 1 to 8, -4 and -8 are converted", dof,
          WhatMoves(motion).c_str());
      continue;
    }
    if (along_vector && motion.Id("VID") == 0) {
      conversion.missing_cards.NoteBecause(
          conversion, motion, "DOF %d of its %s acts along a vector, and VID names none", dof,
          WhatMoves(motion).c_str());
      continue;
    }
    // A vector that the deck gives and that was not converted has no direction to move along; one
    // that the deck lacks is told by its field.
    if (const uint32_t vector = along_vector ? motion.Id("VID") : 0;
        vector != 0 && conversion.FindSource("*DEFINE_VECTOR", vector) &&
        !conversion.renumbering.HasVectorSkew(vector)) {
      conversion.missing_cards.NoteBecause(
          conversion, motion,
          "DOF %d of its %s acts along the vector VID %d, which was not converted", dof,
          WhatMoves(motion).c_str(), vector);
      continue;
    }
    if (LacksItsNodeSet(conversion, motion)) {
      // A set that the card names and the deck lacks is named; a card that names none says so.
      if (const uint32_t set_id = motion.Id("typeID"); set_id != 0) {
        conversion.missing_cards.NoteFieldNotConverted(conversion, motion, SetKindName("*SET_NODE"),
                                                       set_id, "typeID");
      } else {
        TellNoNodeSet(conversion, motion);
      }
      continue;
    }
    const int negative = NegativeCurveNumber(motion);
    const uint32_t curve = negative < 0 ? 0 : motion.Id(Maybe("LCID"));
    if (!CurveActsInTheRun(conversion, motion, "LCID", curve)) continue;
    const MotionKeyword& names = kMotions[vad];
    const uint32_t id = conversion.IdIfFree(names.keyword, motion.id(), names.group);
    // The group first: a motion told as not converted makes nothing.
    const std::optional<NodeGroup> group = NodesOf(conversion, bodies, motion, id);
    if (!group) continue;
    const NodeGroup& nodes = *group;
    if (negative < 0) {
      TellNegativeCurve(conversion, motion, "NEG_LCID", negative, names.keyword, "fct_ID");
    } else if (curve == 0) {
      TellBlankCurve(conversion, motion, "LCID", "motion", names.keyword, "fct_ID");
    }
    const Target imposed = conversion.Convert(motion, names.keyword, id);
    if (nodes.set) nodes.set.LogFrom(motion);
    const uint32_t skew =
        along_vector ? conversion.renumbering.GetVectorSkewId(motion.Id("VID")) : 0;
    FillImposedMotion(imposed, names, motion, nodes, {}, skew, directions[0]);
    ScaleToBlockFunctionUnits(conversion, imposed, names, motion, vad, dof);
    if (directions.size() == 1) continue;
    // The other two axes are held at rest.
    const Target rest = CreateFunction(conversion, "funct_IDT" + std::to_string(motion.id()),
                                       Curve{{{0, 0}, {1, 0}}});
    rest.LogFrom(motion);
    for (size_t axis = 1; axis < directions.size(); ++axis) {
      const Target other =
          conversion.Create(names.keyword, motion.title(), conversion.GetNewId(names.group));
      FillImposedMotion(other.LogFrom(motion), names, motion, nodes, rest, skew, directions[axis]);
    }
  }
  // The forms that no imposed motion holds are keywords of their own.
  for (const Source& motion : conversion.SourcesOfFamily("*BOUNDARY_PRESCRIBED_MOTION_")) {
    if (!forms::kPrescribedMotion.Takes(motion.keyword())) TellFormNotConverted(conversion, motion);
  }
}

}  // namespace quarion::sdiD2Q
