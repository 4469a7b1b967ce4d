#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "convert/contacts/joint_stiffness.hpp"
#include "convert/contacts/passes.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/systems/frames.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Why a joint of some kinds gets nothing of a stiffness.
constexpr const char* kTakesNoStiffness = "a joint of a kind that takes no stiffness";

/// Stop angles are given in degrees, and the block joint takes them in radians.
constexpr double kDegree = std::numbers::pi / 180;

/// The angles of a generalized stiffness: phi, theta and psi.
constexpr RotationNames kAngles[] = {
    {"NSAPH", "PSAPH", "ESPH", "LSD_FMPH", "LCIDPH", "DLCIDPH", "LSD_FMPH_CURVE"},
    {"NSAT", "PSAT", "EST", "LSD_FMT", "LCIDT", "DLCIDT", "LSD_FMT_CURVE"},
    {"NSAPS", "PSAPS", "ESPS", "LSD_FMPS", "LCIDPS", "DLCIDPS", "LSD_FMPS_CURVE"},
};
/// The directions of a translational stiffness: x, y and z.
constexpr RotationNames kDirections[] = {
    {"NSDX", "PSDX", "ESX", "LSD_FFX", "LCIDX", "DLCIDX", "FFX_CURVE"},
    {"NSDY", "PSDY", "ESY", "LSD_FFY", "LCIDY", "DLCIDY", "FFY_CURVE"},
    {"NSDZ", "PSDZ", "ESZ", "LSD_FFZ", "LCIDZ", "DLCIDZ", "FFZ_CURVE"},
};
/// The attributes of the joint property about its x, y and z axes.
constexpr RotationNames kAxes[] = {
    {"SAx-", "SAx+", "Kfrx", "FMx", "fct_Krx", "fct_Crx", "fct_fmx"},
    {"SAy-", "SAy+", "Kfry", "FMy", "fct_Kry", "fct_Cry", "fct_fmy"},
    {"SAz-", "SAz+", "Kfrz", "FMz", "fct_Krz", "fct_Crz", "fct_fmz"},
};
/// Where a translational stiffness puts the data of the joint's axis. The stops keep the names
/// of angles, as stored models have them.
constexpr RotationNames kAlongX = {"SAx-", "SAx+", "Kftx", "FMx", "fct_Ktx", "fct_Ctx", "fct_fmx"};

constexpr JointStiffness::Form kGeneralized{"*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED", kAngles,
                                            kDegree, false};
constexpr JointStiffness::Form kTranslational{"*CONSTRAINED_JOINT_STIFFNESS_TRANSLATIONAL",
                                              kDirections, 1.0, true};

enum class Block { kFreeRotation, kAxial, kCylindrical };

struct StiffnessKind {
  std::string_view word;
  int type;
  Block block;
};
/// Tried in this order. A joint's spring has the nodes that it has without a stiffness, and a
/// locking joint is of the same kind.
constexpr StiffnessKind kStiffnessKinds[] = {
    {"SPH", 1, Block::kFreeRotation},  {"REV", 2, Block::kAxial},
    {"CYL", 3, Block::kCylindrical},   {"TRANS", 6, Block::kAxial},
    {"LOCK", 8, Block::kFreeRotation},
};

const StiffnessKind* KindOf(const Source& joint) {
  // A motor or a joint by coordinates holds the word of a kind, and is none.
  if (JointKindOf(joint.keyword()).empty()) return nullptr;
  for (const StiffnessKind& kind : kStiffnessKinds) {
    if (joint.Has(kind.word)) return &kind;
  }
  return nullptr;
}

/// The items, `separator` between them and `last` before the last; past twenty, the count of the
/// others.
std::string JoinListed(const std::vector<std::string>& items, std::string_view separator,
                       std::string_view last) {
  constexpr size_t kNamed = 20;
  const size_t named = std::min(items.size(), kNamed);
  std::string joined;
  for (size_t i = 0; i < named; ++i) {
    if (i > 0) joined += i + 1 == items.size() ? last : separator;
    joined += items[i];
  }
  if (items.size() > named) joined += Printf(" and %zu more", items.size() - named);
  return joined;
}

/// The first axis of the frame that the direction lies along, within a cosine of 0.99.
std::optional<size_t> AxisAlong(const Frame& frame, const Triple& direction) {
  const Triple axes[] = {frame.x, frame.y, frame.z};
  for (size_t axis = 0; axis < 3; ++axis) {
    const double lengths = VectorLength(axes[axis]) * VectorLength(direction);
    if (lengths > 0 && std::abs(DotProduct(axes[axis], direction) / lengths) > 0.99) return axis;
  }
  return std::nullopt;
}

}  // namespace

JointStiffness::JointStiffness(Conversion& conversion) : conversion_(conversion) {}

void JointStiffness::CollectExtraNodes() {
  for (const Source& extra : conversion_.SourcesOfFamily("*CONSTRAINED_EXTRA_NODES")) {
    const uint32_t part = extra.Id("PID");
    if (part == 0) continue;
    IdList& nodes = extra_nodes_[part];
    if (!extra.Has("SET")) {
      nodes.push_back(extra.Id("NID"));
      continue;
    }
    if (const Target set = FindConvertedSet(conversion_, "*SET_NODE", extra.Id("NSID"))) {
      const IdList members = GetSetNodeIds(
          conversion_, set, {extra, kBoxesNotTaken, "the joint stiffness takes", "NSID"});
      nodes.insert(nodes.end(), members.begin(), members.end());
    }
  }
}

const IdList& JointStiffness::BodyNodes(uint32_t part_id) {
  const auto [cached, is_new] = body_nodes_.try_emplace(part_id);
  if (!is_new) return cached->second;
  // The extra nodes are by the LS-DYNA part, the elements by the part it became.
  const IdList part = conversion_.ConvertedPartIds({part_id});
  IdList& nodes = cached->second;
  // A nodal rigid body, which LS-DYNA numbers among the parts, is the nodes of its set.
  if (const Target nodal = BodyOfNodalRigidBody(conversion_, part_id)) {
    if (const Target set = nodal.Ref("grnd_ID")) nodes = GetSetNodeIds(conversion_, set);
  } else {
    nodes = GetPartsNodeIds(conversion_, part);
  }
  if (const auto extra = extra_nodes_.find(part_id); extra != extra_nodes_.end()) {
    nodes.insert(nodes.end(), extra->second.begin(), extra->second.end());
  }
  EraseDuplicateIds(nodes);
  return nodes;
}

std::vector<const JointStiffness::Joint*> JointStiffness::JointsBetween(const IdList& body_a,
                                                                        const IdList& body_b) {
  if (joints_.empty()) {
    // Joints of a kind that takes no stiffness are kept too, so that a stiffness between their
    // bodies tells them.
    for (const Source& joint : conversion_.SourcesOfFamily("*CONSTRAINED_JOINT")) {
      if (joint.Has("STIFF") || JointKindOf(joint.keyword()).empty()) continue;
      joints_.push_back({joint, {joint.Id("N1"), joint.Id("N2"), joint.Id("N3"), joint.Id("N4")}});
      for (const uint32_t node : joints_.back().nodes) {
        if (node != 0) joints_at_node_[node].push_back(joints_.size() - 1);
      }
    }
  }
  // The joints at the nodes of the smaller body, then those that also reach the other.
  std::vector<size_t> touching;
  for (const uint32_t node : body_a.size() <= body_b.size() ? body_a : body_b) {
    if (const auto at = joints_at_node_.find(node); at != joints_at_node_.end())
      touching.insert(touching.end(), at->second.begin(), at->second.end());
  }
  std::ranges::sort(touching);
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  // A joint's odd nodes (N1, N3) lie on one of its bodies and its even ones (N2, N4) on the
  // other: it joins the two bodies where one side is on each, so that none joins a body to
  // itself, however many of its nodes the body holds.
  const auto joins = [&](const Joint& joint) {
    const auto side_on = [&](size_t first, const IdList& body) {
      for (size_t at = first; at < joint.nodes.size(); at += 2) {
        if (joint.nodes[at] != 0 && std::ranges::binary_search(body, joint.nodes[at])) return true;
      }
      return false;
    };
    return (side_on(0, body_a) && side_on(1, body_b)) || (side_on(1, body_a) && side_on(0, body_b));
  };
  std::vector<const Joint*> between;
  for (const size_t index : touching) {
    if (joins(joints_[index])) between.push_back(&joints_[index]);
  }
  return between;
}

void JointStiffness::Convert() {
  ConvertStiffnesses(kGeneralized);
  ConvertStiffnesses(kTranslational);
}

void JointStiffness::ConvertStiffnesses(const Form& form) {
  const std::vector<Source> stiffnesses = conversion_.SourcesOfFamily(form.keyword);
  if (stiffnesses.empty()) return;
  if (extra_nodes_.empty()) CollectExtraNodes();
  for (const Source& stiffness : stiffnesses) {
    // A stiffness that names its joint applies to that one alone, even where the deck lacks it.
    if (const uint32_t joint_id = stiffness.Id("JID"); joint_id != 0) {
      const Source joint = stiffness.Ref("JID");
      if (!joint) {
        conversion_.missing_cards.NoteFieldNotConverted(conversion_, stiffness, "joint", joint_id,
                                                        "JID");
      } else if (!KindOf(joint)) {
        conversion_.missing_cards.NoteBecause(conversion_, stiffness, "JID names %s, %s",
                                              EntityName(joint), kTakesNoStiffness);
      } else if (const std::optional<Outcome> outcome = ConvertPair(form, stiffness, joint, true)) {
        ReportDropped(form, stiffness, {*outcome});
      }
      continue;
    }
    const uint32_t part_a = stiffness.Id("PIDA"), part_b = stiffness.Id("PIDB");
    const IdList &body_a = BodyNodes(part_a), &body_b = BodyNodes(part_b);
    const std::vector<const Joint*> between = body_a.empty() || body_b.empty()
                                                  ? std::vector<const Joint*>()
                                                  : JointsBetween(body_a, body_b);
    const uint32_t empty_part = body_a.empty() ? part_a : body_b.empty() ? part_b : 0;
    // A part of the block deck may be either body.
    if (between.empty() && empty_part != 0 && !conversion_.FindSource("*PART", empty_part) &&
        !NodalRigidBodyNamed(conversion_, empty_part) &&
        !IsInBlockDeck(conversion_, "*PART", empty_part)) {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, stiffness, "part", empty_part,
                                                      body_a.empty() ? "PIDA" : "PIDB");
      continue;
    }
    if (between.empty()) {
      const char* const side = body_a.empty() ? "PIDA" : "PIDB";
      MissingCards& told = conversion_.missing_cards;
      if (empty_part == 0 && (body_a.empty() || body_b.empty()))
        told.NoteBecause(conversion_, stiffness, "%s names no part", side);
      else if (body_a.empty() || body_b.empty())
        told.NoteBecause(conversion_, stiffness, "%s names part %d, which has no nodes", side,
                         static_cast<int32_t>(empty_part));
      else
        told.NoteBecause(conversion_, stiffness,
                         "no joint joins the parts %d and %d that PIDA and PIDB name",
                         static_cast<int32_t>(part_a), static_cast<int32_t>(part_b));
      continue;
    }
    ConvertBetween(form, stiffness, between);
  }
}

void JointStiffness::ConvertBetween(const Form& form, const Source& stiffness,
                                    const std::vector<const Joint*>& between) {
  // Each joint that makes a spring takes the stiffness; one without its axis, or on a node that
  // the model lacks, makes none, and the joints' walk tells it by its fields.
  std::vector<std::string> served, unserved;
  std::vector<Outcome> outcomes;
  for (const Joint* joint : between) {
    if (!KindOf(joint->source)) {
      unserved.push_back(Printf("%s, %s", EntityName(joint->source), kTakesNoStiffness));
    } else if (const std::string why = WhyJointMakesNoSpring(conversion_, joint->source);
               !why.empty()) {
      unserved.push_back(Printf("%s, where %s", EntityName(joint->source), why));
    } else {
      if (const std::optional<Outcome> outcome = ConvertPair(form, stiffness, joint->source, false))
        outcomes.push_back(*outcome);
      served.push_back(EntityName(joint->source));
    }
  }
  ReportDropped(form, stiffness, outcomes);
  if (unserved.empty()) return;
  if (served.empty() && unserved.size() == 1) {
    const Source& joint = between.front()->source;
    if (!KindOf(joint)) {
      conversion_.missing_cards.NoteBecause(
          conversion_, stiffness, "the parts that PIDA and PIDB name are joined by %s, %s",
          EntityName(joint), kTakesNoStiffness);
    } else {
      conversion_.missing_cards.NoteBecause(conversion_, stiffness,
                                            "its joint %s makes no spring: %s", EntityName(joint),
                                            WhyJointMakesNoSpring(conversion_, joint));
    }
  } else if (served.empty()) {
    conversion_.missing_cards.NoteBecause(
        conversion_, stiffness,
        "no joint between the parts that PIDA and PIDB name makes a spring: %s",
        JoinListed(unserved, "; ", "; "));
  } else {
    const std::string for_some = JoinListed(served, ", ", " and "),
                      not_for = JoinListed(unserved, "; nor for ", "; nor for ");
    TellCountedAbout(conversion_, kStiffnessOfSomeJoints, stiffness,
                     Printf("for %s and not for %s", for_some.c_str(), not_for.c_str()),
                     "stiffnesses", for_some, not_for);
  }
}

std::optional<JointStiffness::Outcome> JointStiffness::ConvertPair(const Form& form,
                                                                   const Source& stiffness,
                                                                   const Source& joint,
                                                                   bool by_joint_id) {
  const StiffnessKind& kind = *KindOf(joint);
  // A joint without its axis, or on a node that the model lacks, makes no spring: it is left to
  // the joints' walk, which tells it by its fields.
  if (const std::string why = WhyJointMakesNoSpring(conversion_, joint);
      by_joint_id && !why.empty()) {
    conversion_.missing_cards.NoteBecause(
        conversion_, stiffness, "its joint %s makes no spring: %s", EntityName(joint), why);
    return std::nullopt;
  }
  conversion_.SetCurrentInclude(stiffness);
  const std::string title = stiffness.Has("_TITLE")
                                ? stiffness.title()
                                : Printf("CONSTRAINED_JOINT_STIFFNESS_%u", stiffness.id());
  const auto log = [&](const Target& created) {
    if (created) conversion_.log.Add(created, {joint.GetHandle(), stiffness.GetHandle()});
    return created;
  };
  const Target part = log(conversion_.Create("/PART", title, conversion_.GetNewId(IdGroup::kPart)));
  const IdList nodes = JointSpringNodes(joint);
  TellWhatTheSpringLeaves(conversion_, joint);
  const Target spring = part ? conversion_.CreateSpring(nodes, part) : Target();
  if (!spring) return std::nullopt;
  log(spring);
  const Target property =
      log(conversion_.Create("/PROP/TYPE45", title, conversion_.GetNewId(IdGroup::kProperty))
              .Set("Type", kind.type));
  part.Refer("prop_ID", property);

  const Pair pair{form, stiffness, joint, property, by_joint_id};
  // A translational stiffness names the second body's system only where it names its joint.
  const bool names_second_system = !form.is_translational || by_joint_id;
  switch (kind.block) {
    case Block::kCylindrical:
      ReferToSystem(pair, "Skew_ID1", "CIDA");
      if (form.is_translational && by_joint_id) ReferToSystem(pair, "Skew_ID2", "CIDB");
      WriteAngle(pair, 0, kAxes[0], true);
      property.Set({{"Ktx", 0.0}, {"Ctx", 0.0}, {"Kftx", 0.0}, {"Crx", 0.0}, {"Krx", 0.0}});
      break;
    case Block::kFreeRotation: {
      // A spherical joint that a translational stiffness finds between its bodies takes no
      // rotational stiffness.
      const bool is_free = !(form.is_translational && !by_joint_id && kind.type == 1);
      ReferToSystem(pair, "Skew_ID1", "CIDA");
      if (names_second_system && is_free) ReferToSystem(pair, "Skew_ID2", "CIDB");
      for (size_t axis = 0; axis < 3; ++axis) {
        WriteAngle(pair, axis, kAxes[axis], by_joint_id || form.is_translational, is_free);
      }
      if (!is_free) {
        property.Set(
            {{"Krx", 0.0}, {"Crx", 0.0}, {"Kry", 0.0}, {"Cry", 0.0}, {"Krz", 0.0}, {"Crz", 0.0}});
      }
      break;
    }
    case Block::kAxial:
      WriteAxial(pair);
      break;
  }
  converted_joints_.insert(joint.GetHandle().object);
  return Outcome{pair.angles, pair.curves, pair.second_system, pair.axis_lost_because};
}

void JointStiffness::ReportDropped(const Form& form, const Source& stiffness,
                                   const std::vector<Outcome>& outcomes) {
  // Each field once (a stiffness is reported here once, and the fields of its angles are
  // distinct), and only where no joint took it: where the angle about one joint's axis is
  // lost for want of its system, that changes the model, and says so; otherwise a field that no
  // joint's block has a place for is told as not converted.
  if (outcomes.empty()) return;
  for (size_t angle = 0; angle < 3; ++angle) {
    const RotationNames& from = form.fields[angle];
    const bool angle_taken = std::ranges::any_of(
        outcomes, [&](const Outcome& outcome) { return outcome.angles[angle]; });
    const bool curve_taken = std::ranges::any_of(outcomes, [&](const Outcome& outcome) {
      return outcome.angles[angle] && outcome.curves[angle];
    });
    const auto lost_axis = std::ranges::find_if(outcomes, [&](const Outcome& outcome) {
      return !outcome.angles[angle] && !outcome.axis_lost_because.empty();
    });
    if (!angle_taken && lost_axis != outcomes.end()) {
      for (const std::string_view field :
           {from.negative_stop, from.positive_stop, from.stiffness, from.friction, from.curve,
            from.damping, from.friction_curve}) {
        if (!GivesValue(stiffness, field)) continue;
        NoteToldNotConverted(stiffness, field);
        TellFieldLost(conversion_, stiffness, std::string(field), lost_axis->axis_lost_because,
                      "stiffnesses");
      }
    } else if (!angle_taken) {
      dropped_.ReportGiven(stiffness,
                           {from.negative_stop, from.positive_stop, from.stiffness, from.friction,
                            from.curve, from.damping, from.friction_curve});
    } else if (!curve_taken) {
      dropped_.ReportGiven(stiffness, {from.curve});
    }
  }
  // A second system that repeats the first changes nothing.
  if (stiffness.Id("CIDB") != stiffness.Id("CIDA") &&
      std::ranges::none_of(outcomes, [](const Outcome& outcome) { return outcome.second_system; }))
    dropped_.ReportGiven(stiffness, {"CIDB"});
}

void JointStiffness::ReferToSystem(const Pair& pair, const char* attribute,
                                   const char* system) const {
  const uint32_t id = pair.stiffness.Id(system);
  // A system that the deck lacks is told, and the stiffness takes global axes.
  if (id == 0 || !HasReferenced(conversion_, pair.stiffness, Key(system))) return;
  pair.property.Refer(attribute, "/SKEW", conversion_.ConvertedSystemId(id));
  if (std::string_view(attribute) == "Skew_ID2") pair.second_system = true;
}

void JointStiffness::WriteAngle(const Pair& pair, size_t angle, const RotationNames& to,
                                bool friction_as_curve, bool with_curve) {
  const RotationNames& from = pair.form.fields[angle];
  const Source& stiffness = pair.stiffness;
  const double factor = pair.form.factor;
  pair.angles[angle] = true;
  pair.curves[angle] = with_curve;
  pair.property.Set({{to.negative_stop, -std::abs(stiffness.Real(from.negative_stop)) * factor},
                     {to.positive_stop, std::abs(stiffness.Real(from.positive_stop)) * factor},
                     {to.stiffness, stiffness.Real(from.stiffness)},
                     {to.friction, stiffness.Real(from.friction)}});
  // A force by displacement and by velocity, or a moment by angle and by angular velocity: a
  // function of the block deck of other units is named as a copy in the deck's units.
  const bool along = pair.form.is_translational;
  const Dimension load = along ? Dimension{1, 1, -2} : Dimension{1, 2, -2};
  const std::string title = "JOINT_STIFFNESS_" + std::to_string(stiffness.id()) + "_";
  if (with_curve)
    ReferToCurveInDeckUnits(conversion_, pair.property, to.curve, stiffness, from.curve,
                            {.length = along ? 1 : 0}, load, title + from.curve);
  ReferToCurveInDeckUnits(conversion_, pair.property, to.damping, stiffness, from.damping,
                          {.length = along ? 1 : 0, .time = -1}, load, title + from.damping);
  const Source friction = stiffness.Ref(from.friction_curve);
  // A table takes its first curve on either path: a function of its id would be another or none.
  // A function of the block deck, or a curve that neither deck gives, which is told, is named as
  // a curve is. Its yield force or moment is by the displacement or the angle, as the stiffness's.
  if ((friction_as_curve && !friction.Has("*DEFINE_TABLE")) || friction.Has("*DEFINE_CURVE") ||
      !friction) {
    ReferToCurveInDeckUnits(conversion_, pair.property, to.friction_curve, stiffness,
                            from.friction_curve, {.length = along ? 1 : 0}, load,
                            title + from.friction_curve);
  } else if (IsTableOfNoCurve(conversion_, friction)) {
    // Not made: the joint goes without its friction curve.
    conversion_.missing_cards.NoteField(conversion_, stiffness, "table", friction.id(),
                                        from.friction_curve);
  } else if (friction.Has("*DEFINE_TABLE")) {
    // The table's first curve, as the joint property takes no table.
    const IdList curves = conversion_.FindTarget("/TABLE/1", friction.id()).Ids("fct_ID");
    if (!curves.empty()) ReferToCurve(pair.property, to.friction_curve, curves.front());
    if (curves.size() > 1) {
      std::string rest;
      for (size_t row = 1; row < curves.size(); ++row)
        rest += (row == 1                   ? ""
                 : row + 1 == curves.size() ? " and "
                                            : ", ") +
                std::to_string(curves[row]);
      TellFieldLost(
          conversion_, stiffness, from.friction_curve,
          Printf("it names table %u, of which the joint takes the first curve, %u, as the "
                 "/PROP/TYPE45 of its spring takes a curve and no table: the %s of the table's "
                 "other values %s left out",
                 friction.id(), curves.front(), curves.size() == 2 ? "curve" : "curves",
                 (rest + (curves.size() == 2 ? " is" : " are")).c_str()),
          "stiffnesses");
    }
  }
}

void JointStiffness::ReferToCurve(const Target& property, const char* attribute, uint32_t id) {
  property.ReferToCurve(attribute, id);
}

void JointStiffness::WriteAxial(const Pair& pair) {
  const bool names_second_system = !pair.form.is_translational || pair.by_joint_id;
  if (names_second_system) {
    ReferToSystem(pair, "Skew_ID1", "CIDA");
    ReferToSystem(pair, "Skew_ID2", "CIDB");
  }
  if (pair.stiffness.Id("CIDA") == 0) {
    pair.axis_lost_because = Printf(
        "CIDA is blank, and which of its angles turns about the axis of %s is known only by the "
        "axis of the first body's system that lies along it: without a system none is taken, "
        "and the /PROP/TYPE45 of its spring is made without it",
        EntityName(pair.joint));
    return;
  }
  if (!names_second_system) ReferToSystem(pair, "Skew_ID1", "CIDA");
  // Where the solver places the nodes and the systems, each of its own file, in the file of the
  // stiffness, which holds the spring and its skews.
  const uint32_t within = pair.stiffness.GetIncludeId();
  const auto placed = [&](const char* node) {
    return PlacedPosition(conversion_, pair.joint.Ref(node), within);
  };
  const Triple axis = NormalizeVector(placed("N3") - placed("N1"));
  // Either system may be a skew of the block deck, which no include moves.
  const auto placed_frame = [&](const char* field) {
    std::optional<Frame> frame = FrameOfNamedSystem(conversion_, pair.stiffness, field);
    if (const Source system = pair.stiffness.Ref(field); frame && system)
      frame = PlacedFrame(conversion_, *frame, system.GetIncludeId(), within);
    return frame;
  };
  const std::optional<Frame> named_b = placed_frame("CIDB");
  const Frame frame_a = placed_frame("CIDA").value_or(Frame()), frame_b = named_b.value_or(Frame());
  const std::optional<size_t> index = AxisAlong(frame_a, axis);
  if (!index) return;
  WriteAngle(pair, *index, pair.form.is_translational ? kAlongX : kAxes[0],
             pair.by_joint_id || pair.form.is_translational);
  if (*index == 0) return;

  // New frames whose x is the joint's axis: about y, x becomes -z; about z, x becomes y.
  const auto turned = [&](const Frame& frame) {
    return *index == 1 ? Frame{frame.origin, frame.y, -1.0 * frame.x, frame.z}
                       : Frame{frame.origin, frame.z, frame.y, -1.0 * frame.x};
  };
  const std::string title = pair.stiffness.title();
  Target skews[2];
  const Frame frames[] = {frame_a, frame_b};
  // A blank CIDB takes CIDA's system for the second body, as the spring does without Skew_ID2:
  // its frame would be one of zero axes.
  const size_t sides = named_b ? 2 : 1;
  for (size_t side = 0; side < sides; ++side) {
    skews[side] = conversion_.Create("/SKEW/FIX", title, conversion_.GetNewId(IdGroup::kSkew));
    if (!skews[side]) return;
  }
  for (size_t side = 0; side < sides; ++side) {
    SetFixedFrame(skews[side], turned(frames[side]), title);
    conversion_.log.Add(skews[side], {pair.joint.GetHandle(), pair.stiffness.GetHandle()});
  }
  pair.property.Refer("Skew_ID1", skews[0]);
  if (named_b && names_second_system) pair.property.Refer("Skew_ID2", skews[1]);
}

}  // namespace quarion::sdiD2Q
