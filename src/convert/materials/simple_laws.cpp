#include <algorithm>
#include <utility>

#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {

/// Rigid materials too. Beams have no elastic law, so they get one that never yields.
void ConvertElastic(const Source& material, MaterialContext& context) {
  // DA and DB damp the resultant beam (ELFORM 2) alone, whose law has no place for them.
  const Source& section = context.section;
  const bool is_resultant_beam = section
                                     ? section.Has("BEAM") && section.Int(Maybe("LSD_ELFORM")) == 2
                                     : context.block_kind.type == "/PROP/TYPE3";
  if (material.base_keyword() == "*MAT_ELASTIC") {
    if (!is_resultant_beam) {
      TakeAsWithoutEffect(material, {"DA", "DB"});
    } else {
      for (const char* damping : {"DA", "DB"})
        if (material.Real(damping) != 0)
          context.conversion.TellFieldNotConverted(material, damping);
    }
  }
  if (IsBeamPart(context)) {
    context.NewMaterial("/MAT/LAW2")
        .Copy(material, {{"E", "E"}, {"PR", "Nu"}, {"RHO", "RHO_I"}})
        .Set({{"a", 1e20}, {"LAW2_ID", 1}});
  } else {
    context.NewMaterial("/MAT/LAW1").Copy(material, {{"E", "E"}, {"PR", "nu"}, {"RHO", "RHO_I"}});
  }
}

void ConvertElasticOrFluid(const Source& material, MaterialContext& context) {
  const bool is_fluid = material.Has("FLUID");
  // A negative E names a function of the modulus, which neither law can follow: made with E = 0,
  // the law would have no stiffness. A fluid needs E only without a bulk modulus of its own.
  if (material.Get<bool>(Maybe("E_IS_CURVE")) && (!is_fluid || material.Real("K") == 0))
    return context.conversion.missing_cards.NoteBecause(
        context.conversion, material,
        "a negative E names a curve of the modulus, which no law follows");
  (is_fluid ? ConvertElasticFluid : ConvertElastic)(material, context);
}

void ConvertBlatzKoRubber(const Source& material, MaterialContext& context) {
  context.NewMaterial("/MAT/LAW42")
      .Copy(material, {{"Rho", "RHO_I"}, {"G", "Mu_1"}})
      .Set({{"Nu", 0.463}, {"alpha_1", 2.0}});
  // REF 1 takes the stresses from a reference geometry (ConvertReferenceGeometry), 0 not.
  if (const double reference = material.Real("REF"); reference != 0 && reference != 1)
    context.conversion.TellFieldNotConverted(material, "REF");
}

bool ConvertReferenceGeometry(Conversion& conversion, const Source& material, const Source& part) {
  if (MaterialNumber(material.base_keyword()) != 7 || material.Real("REF") != 1) return false;
  conversion.Create("/XREF", material.title())
      .Refer("Comp_Id", "/PART", conversion.ConvertedPartId(part.id()))
      .Set("Nitrs", 100);
  return true;
}

namespace {

/// A solid of the deck erodes where its relative volume passes TEROD or falls below CEROD; no law
/// that the block model makes of a null material erodes an element by its volume.
void TellErosionByVolume(const Source& material, MaterialContext& context) {
  constexpr std::pair<const char*, const char*> kErosions[] = {
      {"TEROD", "above %g, in tension"}, {"CEROD", "below %g, in compression"}};
  for (const auto& [field, where] : kErosions) {
    const double bound = material.Real(field);
    if (bound <= 0) continue;
    if (context.section.Has("SOLID")) {
      // Told for this law, which does not take it, whatever another law of the material does.
      NoteToldNotConverted(material, field);
      TellFieldLost(
          context.conversion, material, field,
          "its solids do not erode where their relative volume goes " + Printf(where, bound));
    } else {
      context.conversion.TellFieldNotConverted(material, field);
    }
  }
}

}  // namespace

void ConvertNull(const Source& material, MaterialContext& context) {
  if (context.eos || context.has_block_eos) {
    // A viscosity needs a density to become a kinematic one.
    if (material.Real("MU") != 0 &&
        !IsComputable(context.conversion, material,
                      "the kinematic viscosity " + DeckFormula(material, "MU/RHO"),
                      material.Real("MU") / material.Real("RHO"))) {
      return;
    }
    context.NewMaterial("/MAT/LAW6")
        .Copy(material, {{"RHO", "RHO_I"}, {"PC", "Pmin"}})
        .Compute(material, "MU/RHO", "Nu");
    TellErosionByVolume(material, context);
  } else if ((context.section.Has("BEAM") && context.section.Int("ELFORM") == 6) ||
             context.block_kind.elements == BlockElements::kMaterialSprings) {
    // A discrete beam, or a spring of the block deck whose law gives its force: one of no force.
    context.NewMaterial("/MAT/LAW108").Copy(material, "RHO", "RHO_I");
    TellErosionByVolume(material, context);
  } else {
    context.NewMaterial("/MAT/VOID")
        .Set("Mat_RhoEOption", 1)
        .Copy(material, {{"E", "E"}, {"RHO", "RHO_I"}, {"PR", "Nu"}});
    TellErosionByVolume(material, context);
  }
}

/// One empty law serves all sections; it is the builders of discrete sections that fill it. Other
/// sections take no such law (the material pass tells them); on a part without a section the
/// spring's values are lost, and told.
void ConvertSpringMaterial(const Source& material, MaterialContext& context) {
  context.is_shared = false;
  if (!context.NewMaterial("/MAT/LAW108") || context.section.Has("*SECTION_DISCRETE")) return;
  for (const std::string& field : GivenFields(material)) context.unconverted.Tell(material, field);
}

/// A Maxwell spring on a discrete section: the material, the law, the part, and the fields lost
/// with their values.
constexpr Message kSpringOfNoForce{297, MessageLevel::kError, true};

void SpringsOfNoForce::Note(const Source& material, const Target& law, const Source& part,
                            std::string lost) {
  if (std::ranges::any_of(springs_, [&](const Spring& spring) {
        return spring.material.GetHandle() == material.GetHandle();
      }))
    return;
  springs_.push_back({material, Printf("%s %u", std::string(law.keyword()).c_str(), law.id()),
                      EntityName(part), std::move(lost)});
}

void SpringsOfNoForce::Tell(Conversion& conversion) const {
  const auto groups = Conversion::GroupsInDeckOrder(
      springs_,
      [](const Spring& a, const Spring& b) { return a.material.keyword() == b.material.keyword(); },
      [](const Spring& spring) -> const Source& { return spring.material; });
  for (const std::vector<const Spring*>& group : groups) {
    const Spring& lead = *group.front();
    InstanceRoll roll;
    roll.SetLead(" %d materials are so:");
    for (const Spring* each : group)
      conversion.AddToRoll(roll, each->material, each == &lead ? "" : "of " + each->part);
    // At the card of the values, K0 to FC, which their joined names no longer point at.
    const size_t before = conversion.MessageCount();
    conversion.ReportOnAt(conversion.FieldLine(lead.material, "K0"), lead.material,
                          kSpringOfNoForce, EntityName(lead.material), lead.law, lead.part,
                          lead.lost);
    conversion.AppendRoll(before, roll);
  }
}

void ConvertSpringMaxwell(const Source& material, MaterialContext& context) {
  ConvertSpringMaterial(material, context);
  if (!context.law) return;
  // The spring law has no relaxing stiffness, so the spring is made but its force is not.
  if (!context.section.Has("*SECTION_DISCRETE"))
    return context.unconverted.TellGiven(material, {"K0", "KI", "BETA", "TC", "FC"});
  std::vector<std::string> lost;
  for (const char* field : {"K0", "KI", "BETA", "TC", "FC"}) {
    if (GivesValue(material, field))
      lost.push_back(Printf("%s %g", DeckFieldName(material, field).c_str(), material.Real(field)));
  }
  if (lost.empty()) return;
  std::string listed = lost.front();
  for (size_t i = 1; i < lost.size(); ++i)
    listed += (i + 1 == lost.size() ? " and " : ", ") + lost[i];
  if (context.springs_of_no_force)
    return context.springs_of_no_force->Note(material, context.law, context.part, listed);
  // At the card of the values, which their joined names no longer point at.
  context.conversion.ReportOnAt(
      context.conversion.FieldLine(material, "K0"), material, kSpringOfNoForce,
      EntityName(material),
      Printf("%s %u", std::string(context.law.keyword()).c_str(), context.law.id()),
      EntityName(context.part), listed);
}

void ConvertIsotropicElasticPlastic(const Source& material, MaterialContext& context) {
  const double bulk = material.Real("BULK"), shear = material.Real("G");
  if (!IsComputable(context.conversion, material,
                    "Young's modulus " + DeckFormula(material, "9*BULK*G/(3*BULK+G)"),
                    9 * bulk * shear / (3 * bulk + shear)))
    return;
  context.NewMaterial("/MAT/PLAS_JOHNS")
      .Copy(material, {{"RHO", "RHO_I"}, {"SIGY", "a"}, {"ETAN", "b"}})
      .Compute(material, "9*BULK*G/(3*BULK + G)", "E")
      .Compute(material, "(3*BULK - 2*G)/(6*BULK + 2*G)", "Nu")
      .Set("n", 1);
}

void ConvertSimplifiedJohnsonCook(const Source& material, MaterialContext& context) {
  // The law has one largest stress, that of the card's SIGMAX.
  context.unconverted.TellGiven(material, {"SIGSAT"});
  context.NewMaterial("/MAT/PLAS_JOHNS")
      .Set("LAW2_ID", 1)
      .Copy(material, {{"RHO", "RHO_I"},
                       {"E", "E"},
                       {"PR", "Nu"},
                       {"A", "a"},
                       {"B", "b"},
                       {"C", "c"},
                       {"N", "n"},
                       {"PSFAIL", "EPS_p_max"},
                       {"SIGMAX", "SIG_max0"},
                       {"EPSO", "EPS_DOT_0"}});
}

void ConvertHoneycombMaterial(const Source& material, MaterialContext& context) {
  ConvertHoneycomb(material, context);
  const bool is_modified = context.number == 126;
  context.law.Copy(material, {{is_modified ? "RHO" : "RO", "RHO_I"},
                              {"TSEF", "Eps_max11"},
                              {"TSEF", "Eps_max22"},
                              {"TSEF", "Eps_max33"},
                              {"SSEF", "Eps_max12"},
                              {"SSEF", "Eps_max23"},
                              {"SSEF", "Eps_max31"}});
  // Both cards give the compacted material, without which the law would compact to nothing.
  context.law.Copy(material, {{"E", "ECOMP"}, {"PR", "NU"}, {"SIGY", "SIGY"}, {"VF", "VCOMP"}});
}

void ConvertJohnsonCookOrthotropicDamage(const Source& material, MaterialContext& context) {
  ConvertMaterial99(material, context);
  context.law.Copy(material, {{"RHO", "RHO_I"},
                              {"E", "E"},
                              {"PR", "Nu"},
                              {"EPPFR", "EPS_p_max"},
                              {"A", "a"},
                              {"B", "b"},
                              {"N", "n"},
                              {"C", "c"}});
}

}  // namespace quarion::sdiD2Q
