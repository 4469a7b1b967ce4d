#include <algorithm>
#include <cmath>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/damping/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Takes the entity's name and the part's id.
constexpr Message kRelativeToNoBody{80, MessageLevel::kError, true};

Target CreateDamping(Conversion& conversion, const Source& card, std::string_view keyword) {
  return conversion.Convert(card, keyword,
                            conversion.IdIfFree("/DAMP", card.id(), IdGroup::kDamping));
}

/// A group of the one part that the card names, of the deck or of the block deck; empty, and
/// told, when neither has the part, since a reference to a part that does not exist would name
/// nothing.
Target GroupOfPart(Conversion& conversion, const Source& card) {
  const Source part = card.Ref("PID");
  IdList parts;
  if (part) {
    parts = conversion.ConvertedPartIds({part.id()});
  } else if (IsInBlockDeck(conversion, "*PART", card.Id("PID"))) {
    parts.push_back(card.Id("PID"));
  } else {
    conversion.missing_cards.NoteField(conversion, card, "part", card.Id("PID"), "PID");
  }
  return SetBuilder(conversion, card.title()).Add("PART", std::move(parts)).set().LogFrom(card);
}

/// The part set PSID, for a field of damped nodes: a set of the deck is one; a group of parts of
/// the block deck is no group of nodes, and goes in as a set of its parts.
void ReferToPartSet(Conversion& conversion, const Target& damping, const Source& card,
                    const Key& key) {
  const uint32_t id = card.Id("PSID");
  const Target group = id != 0 ? FindConvertedSet(conversion, "*SET_PART", id) : Target();
  if (!IsBlockGroup(group)) {
    damping.ReferToSet(key, "*SET_PART", card, "PSID");
    return;
  }
  const SetUser user{card, kBoxesNotTaken, "the damping takes", "PSID"};
  damping.Refer(key, SetBuilder(conversion, card.title())
                         .Add("PART", GetSetPartIds(conversion, group, user))
                         .set()
                         .LogFrom(card));
}

/// Whether a card of one part, or of a part set, leaves its field blank or names one that the model
/// lacks; if so, it is told: it would damp nothing.
bool TellsNoParts(Conversion& conversion, const Source& card) {
  const bool of_set = card.Has("_SET");
  const std::string_view kind = of_set ? "*SET_PART" : "*PART", field = of_set ? "PSID" : "PID";
  return TellsNoSetIn(conversion, card, kind, field) ||
         TellsLackingTargetIn(conversion, card, kind, field);
}

/// The group of a card that names one part, or a part set.
void ReferToParts(Conversion& conversion, const Target& damping, const Source& card,
                  const Key& key) {
  if (card.Has("_SET")) {
    ReferToPartSet(conversion, damping, card, key);
  } else {
    damping.Refer(key, GroupOfPart(conversion, card));
  }
}

/// The /RBODY of a rigid part. Every rigid part of a material has a body of its own, all logged
/// from the material: the part's is the one on its main node.
Target RigidBodyOfPart(Conversion& conversion, const Source& part, sdi::EntityType bodies) {
  const Source material = part.Ref(Maybe("MID"));
  if (!material) return {};
  const std::vector<sdi::HandleRead> made = conversion.log.TargetsOf(material.GetHandle(), bodies);
  if (made.empty()) return {};
  const auto& main_nodes = conversion.renumbering.rigid_body_main_nodes;
  if (const auto main = main_nodes.find(part.id()); main != main_nodes.end() && main->second != 0) {
    for (const sdi::HandleRead& handle : made) {
      const Target body(conversion, handle);
      if (body.Id("node_ID") == main->second) return body;
    }
  }
  return {conversion, made.back()};
}

/// Whether a curve that a damping is scaled by is none or one that the deck has; one that it lacks
/// leaves the damping without its coefficient, so the card is told and not converted.
bool HasNamedCurve(Conversion& conversion, const Source& card, uint32_t curve) {
  if (curve == 0 || HasDeckCurve(conversion, curve)) return true;
  conversion.missing_cards.NoteFieldNotConverted(conversion, card, "curve", curve, "LCID");
  return false;
}

/// Whether the damping has the curve that it is scaled by (see above) and the run applies it: a
/// curve of the dynamic relaxation alone damps nothing after it, so the card is told and not
/// converted.
bool DampsInTheRun(Conversion& conversion, const Source& card, uint32_t curve) {
  return HasNamedCurve(conversion, card, curve) &&
         CurveActsInTheRun(conversion, card, "LCID", curve);
}

/// A damping constant by time, or a share of the damping by time. A function of the block deck of
/// other units is named as a copy in the deck's units.
constexpr Dimension kTime{.time = 1}, kConstant{.time = -1}, kShare{};

void ReferToDampingCurve(Conversion& conversion, const Target& damping, const Source& card,
                         Dimension ordinate) {
  ReferToCurveInDeckUnits(
      conversion, damping, "FuncID", card, "LCID", kTime, ordinate,
      std::string(card.keyword().substr(1)) + "_" + std::to_string(damping.id()) + "_LCID");
}

constexpr const char* kFactors[] = {"Alpha_x",  "Alpha_y",  "Alpha_z",
                                    "Alpha_xx", "Alpha_yy", "Alpha_zz"};
constexpr const char* kScales[] = {"STX", "STY", "STZ", "SRX", "SRY", "SRZ"};

void ConvertGlobalDamping(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*DAMPING_GLOBAL")) {
    const uint32_t curve = card.Id("LCID");
    if (!DampsInTheRun(conversion, card, curve)) continue;
    const Target damping = CreateDamping(conversion, card, "/DAMP/FUNCT");
    ReferToDampingCurve(conversion, damping, card, kConstant);
    damping.Set(
        {{"Mass_Damp_Factor_Option", true}, {"Alpha", curve == 0 ? card.Real("VALDAMP") : 1.0}});
    // No factor at all damps every direction alike.
    const bool none =
        std::ranges::all_of(kScales, [&](const char* s) { return card.Real(s) == 0; });
    for (size_t axis = 0; axis < std::size(kFactors); ++axis) {
      damping.Set(kFactors[axis], none ? 1.0 : card.Real(kScales[axis]));
    }
    damping.Refer("grnod_id", SetBuilder(conversion, card.title()).AddAll().set().LogFrom(card));
  }
}

void ConvertPartStiffnessDamping(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*DAMPING_PART_STIFFNESS")) {
    if (TellsNoParts(conversion, card)) continue;
    const Target damping = CreateDamping(conversion, card, "/DAMP");
    ReferToParts(conversion, damping, card, "grnod_id");
    const double coefficient = card.Real("COEF");
    if (coefficient <= 0) {
      damping.Set("Beta", std::abs(coefficient));
      continue;
    }
    // A fraction of critical damping at the time step of mass scaling, when the deck gives one;
    // without that step the fraction damps nothing: the parts move undamped, which is an error.
    double step_of_mass_scaling = 0;
    for (const Source& step : conversion.Sources("*CONTROL_TIMESTEP")) {
      step_of_mass_scaling = std::abs(step.Real("DT2MS"));
      damping.Set("Beta", coefficient * step_of_mass_scaling);
      break;
    }
    if (step_of_mass_scaling == 0) {
      conversion.missing_cards.NoteWith(
          conversion, card, "COEF", 0,
          "its parts are not damped, since the deck gives no time step of mass scaling (DT2MS of "
          "*CONTROL_TIMESTEP) that the fraction refers to: the /DAMP's Beta is left 0",
          kFieldLostChangesModel, "/DAMP");
    }
  }
}

void ConvertRelativeDamping(Conversion& conversion) {
  const sdi::EntityType bodies = conversion.target_view().GetEntityType("/RBODY");
  for (const Source& card : conversion.Sources("*DAMPING_RELATIVE")) {
    if (TellsLackingTargetIn(conversion, card, "*SET_PART", "PSID")) continue;
    if (!CurveActsInTheRun(conversion, card, "LCID", card.Id("LCID"))) continue;
    const Target damping = CreateDamping(conversion, card, "/DAMP/VREL");
    damping.Set({{"Alpha_x", card.Real("CDAMP")}, {"Freq", card.Real("FREQ")}});
    // Damping relative to a part that is no rigid body would be relative to the ground: told.
    if (const Target body = RigidBodyOfPart(conversion, card.Ref("PIDRB"), bodies)) {
      damping.Refer("RbodyID", body);
    } else if (const Target nodal = BodyOfNodalRigidBody(conversion, card.Id("PIDRB"))) {
      damping.Refer("RbodyID", nodal);
    } else if (const uint32_t part = card.Id("PIDRB"); part &&
                                                       !conversion.FindSource("*PART", part) &&
                                                       !IsInBlockDeck(conversion, "*PART", part)) {
      conversion.missing_cards.NoteField(conversion, card, "part", part, "PIDRB");
    } else if (part) {
      // Once for the cards of its keyword, each in the roll with its part.
      const std::string_view why = WhyNoRigidBody(conversion, part);
      TellCountedAbout(conversion, kRelativeToNoBody, card, Printf("PIDRB %u, %s", part, why), {},
                       static_cast<int32_t>(part), std::string(why));
    }
    ReferToPartSet(conversion, damping, card, "grnod_id");
    ReferToDampingCurve(conversion, damping, card, kShare);
  }
}

void ConvertFrequencyRangeDamping(Conversion& conversion) {
  // A card without a set damps all that the others do not.
  IdList others;
  for (const Source& card : conversion.Sources("*DAMPING_FREQUENCY_RANGE")) {
    if (!forms::kFrequencyRangeDamping.Takes(card.keyword())) continue;
    if (const uint32_t set = card.Id("PSID")) others.push_back(set);
  }
  EraseDuplicateIds(others);
  for (const Source& card : conversion.Sources("*DAMPING_FREQUENCY_RANGE")) {
    if (!forms::kFrequencyRangeDamping.Takes(card.keyword())) continue;
    // A set that the deck lacks damps nothing, where a blank one damps what the others leave.
    if (TellsLackingTargetIn(conversion, card, "*SET_PART", "PSID")) continue;
    const Target damping = CreateDamping(conversion, card, "/DAMP/FREQUENCY_RANGE");
    damping.Copy(card, {{"CDAMP", "Cdamp"}, {"FLOW", "Freq_low"}, {"FHIGH", "Freq_high"}});
    // LS-DYNA damps the motion relative to the body's, which the block damping cannot: a model
    // that moves with the body is damped as a whole.
    if (const uint32_t body = card.Id(Maybe("PIDREL")); body != 0) {
      TellFieldLost(conversion, card, "PIDREL",
                    Printf("the /DAMP/FREQUENCY_RANGE damps the velocities as they are, where "
                           "LS-DYNA damps them relative to those of the rigid body %u: the parts "
                           "that move with the body are damped as they move",
                           body));
    }
    if (card.Id("PSID") != 0) {
      damping.ReferToSet("grpart_id", "*SET_PART", card, "PSID");
      continue;
    }
    SetBuilder rest(conversion, card.title());
    rest.AddAll();
    for (const uint32_t set : others) {
      rest.Remove("SET", {conversion.renumbering.GetRenumberedSetId(set, "*SET_PART")});
    }
    damping.Refer("grpart_id", rest.set().LogFrom(card));
  }
}

void ConvertPartMassDamping(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*DAMPING_PART_MASS")) {
    if (TellsNoParts(conversion, card)) continue;
    if (!DampsInTheRun(conversion, card, card.Id("LCID"))) continue;
    const Target damping = CreateDamping(conversion, card, "/DAMP/FUNCT");
    ReferToDampingCurve(conversion, damping, card, kConstant);
    // LS-DYNA gives a scale of 0 its default of 1, as a blank one: a 0 is no damping here.
    if (card.Real("SF") == 0) {
      damping.Set("Alpha", 1.0);
    } else {
      damping.Copy(card, "SF", "Alpha");
    }
    // The factors by direction count only when FLAG says that they are given, and the damping
    // then takes them as given.
    const bool given = card.Int("FLAG") == 1;
    if (given) damping.Set("Mass_Damp_Factor_Option", true);
    for (size_t axis = 0; axis < std::size(kFactors); ++axis) {
      damping.Set(kFactors[axis], given ? card.Real(kScales[axis]) : 0.0);
    }
    ReferToParts(conversion, damping, card, "grnod_id");
  }
}

}  // namespace

void ConvertDamping(Conversion& conversion) {
  ConvertGlobalDamping(conversion);
  ConvertPartStiffnessDamping(conversion);
  ConvertRelativeDamping(conversion);
  ConvertFrequencyRangeDamping(conversion);
  ConvertPartMassDamping(conversion);
}

}  // namespace quarion::sdiD2Q
