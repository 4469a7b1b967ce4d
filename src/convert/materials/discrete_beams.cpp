#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "convert/core/field_census.hpp"
#include "convert/materials/curve_tools.hpp"
#include "convert/materials/discrete_beams.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The deck's names of the six directions, in the law's order: three translations, three
/// rotations.
constexpr std::array<const char*, 6> kTranslationsAndRotations = {"TR", "TS", "TT",
                                                                  "RR", "RS", "RT"};
constexpr std::array<const char*, 6> kPreloads = {"FOR", "FOS", "FOT", "MOR", "MOS", "MOT"};

std::string Nth(std::string_view name, int direction) {
  return std::string(name) + std::to_string(direction);
}

/// The deck's name of direction n's stiffness ("TKR") or damping ("TDR").
std::string DeckName(std::string_view prefix, char quantity, int n) {
  const std::string direction = kTranslationsAndRotations[n - 1];
  return std::string(prefix) + direction[0] + quantity + direction[1];
}

/// The stiffnesses and dampings of the six directions, and the density.
void CopyStiffnessAndDamping(const Target& law, const Source& material, std::string_view prefix) {
  law.Copy(material, "RHO", "RHO_I");
  for (int n = 1; n <= 6; ++n) {
    law.Copy(material, DeckName(prefix, 'K', n), Nth("K", n))
        .Copy(material, DeckName(prefix, 'D', n), Nth("C", n));
  }
}

/// The terms of the six directions that a card without curves of its own leaves unused.
void ZeroTheUnusedTerms(const Target& law) {
  for (int n = 1; n <= 6; ++n) {
    law.Set({{Nth("H", n), 0},
             {Nth("A", n), 0.0},
             {Nth("B", n), 0.0},
             {Nth(n <= 2 ? "Dcoeft" : "D", n), 0.0},
             {Nth(n <= 3 ? "DeltaMin" : "ThetaMin", n), 0.0},
             {Nth(n <= 3 ? "DeltaMax" : "ThetaMax", n), 0.0},
             {Nth("F", n), 0.0},
             {Nth("E", n), 0.0},
             {Nth("Ascale", n), 0.0},
             {Nth("Hscale", n), 0.0}});
  }
}

/// The factors that put a block function of direction n, of an import of other units, into the
/// deck's units: a force against a displacement (or a velocity, for a damping), or a moment against
/// a rotation (or its rate).
CurveFactors DirectionUnits(const UnitRatios& units, int n, bool of_rate) {
  const bool translation = n <= 3;
  const double x = (translation ? units.length : 1.0) / (of_rate ? units.time : 1.0);
  return {x, translation ? units.Of(1, 1, -2) : units.Of(1, 2, -2)};
}

/// Where the field names a block function of an import of other units, the law takes a copy of it
/// in the deck's units in place of the function itself: its abscissae and ordinates of the
/// dimensions mass^m length^l time^t that `x` and `y` give.
void ReferInDeckUnits(MaterialContext& context, const Target& law, const std::string& attribute,
                      const Source& material, const char* field, std::array<int, 3> x,
                      std::array<int, 3> y) {
  if (material.Ref(field)) return;
  const BlockFunction block = BlockFunctionNamed(context.conversion, material, field);
  if (!block || block.units.IsIdentity()) return;
  const UnitRatios& units = block.units;
  const Curve curve = block.Moved().With({units.Of(x[0], x[1], x[2]), units.Of(y[0], y[1], y[2])});
  law.Refer(attribute,
            NewLawFunction(context, material,
                           block.title + "_" + field + "_" + std::to_string(block.id), curve));
}

}  // namespace

std::string_view DiscreteBeamLaw(const MaterialContext& context, bool beam_at_twelve) {
  const double coordinates = std::abs(context.section.Real(Maybe("SCOOR")));
  return coordinates == 2.0 || (beam_at_twelve && coordinates == 12.0) ? "/MAT/LAW113"
                                                                       : "/MAT/LAW108";
}

void WriteFailureLimits(const Target& law, const Source& material, MaterialContext& context,
                        bool forces_first) {
  std::array<double, 6> forces{}, displacements{};
  constexpr std::array<const char*, 6> kForces = {"FFAILR", "FFAILS", "FFAILT",
                                                  "MFAILR", "MFAILS", "MFAILT"};
  constexpr std::array<const char*, 6> kDisplacements = {"UFAILR", "UFAILS", "UFAILT",
                                                         "TFAILR", "TFAILS", "TFAILT"};
  for (size_t n = 0; n < 6; ++n) {
    forces[n] = material.Real(kForces[n]);
    displacements[n] = material.Real(kDisplacements[n]);
  }
  const auto any = [](const std::array<double, 6>& group) {
    return std::ranges::any_of(group, [](double v) { return v != 0; });
  };
  const auto positive_sum = [](const std::array<double, 6>& group) {
    double sum = 0;
    for (double v : group) sum += v;
    return sum > 0;
  };
  const std::array<double, 6>* limits = nullptr;
  int are_forces = 0;
  if (forces_first) {
    if (any(forces)) {
      limits = &forces, are_forces = 1;
    } else if (any(displacements)) {
      limits = &displacements;
    }
  } else if (positive_sum(displacements)) {
    limits = &displacements;
  } else if (positive_sum(forces)) {
    limits = &forces, are_forces = 1;
  }
  if (limits) {
    for (int n = 1; n <= 6; ++n) {
      const double v = (*limits)[n - 1];
      if (v == 0) continue;
      law.Set(Nth(n <= 3 ? "DeltaMin" : "ThetaMin", n), -v)
          .Set(Nth(n <= 3 ? "DeltaMax" : "ThetaMax", n), v);
    }
    law.Set("Ifail2", are_forces);
  }
  for (const auto* group : {&kForces, &kDisplacements}) {
    const bool taken = limits && (group == &kForces) == (are_forces == 1);
    if (taken) continue;
    for (const char* field : *group) context.TellIfGiven(field);
  }
  law.Set("Ifail", 1);
}

/// A preload becomes a force curve that starts at it and rises with the stiffness.
void ConvertLinearElasticDiscreteBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial(DiscreteBeamLaw(context, false));
  if (!law) return;
  CopyStiffnessAndDamping(law, material, "");
  for (int n = 1; n <= 6; ++n) {
    const double preload = material.Real(kPreloads[n - 1]);
    if (preload == 0) continue;
    const double stiffness = material.Real(DeckName("", 'K', n));
    const Curve force{{{0, preload}, {1, preload + stiffness}}};
    law.Refer(Nth("fct_ID1", n), NewLawFunction(context, material, Nth("functN1", n), force));
  }
  law.Set({{"Mat_Name_OR_LawNo", 2},
           {"Ifail", 0},
           {"Iequil", 0},
           {"Ifail2", 0},
           {"Fsmooth", 0},
           {"Fcut", 0.0}});
  ZeroTheUnusedTerms(law);
}

/// Each direction that has a stiffness and a yield curve gets the curve over total displacement,
/// made symmetric, and the initial yield force, a force, shifts the forces.
void ConvertNonlinearPlasticDiscreteBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial(DiscreteBeamLaw(context, false));
  if (!law) return;
  CopyStiffnessAndDamping(law, material, "LSD_MAT68_");
  law.Set("Mat_Name_OR_LawNo", 2);
  constexpr std::array<const char*, 6> kYieldCurves = {"LCPDR", "LCPDS", "LCPDT",
                                                       "LCPMR", "LCPMS", "LCPMT"};
  for (int n = 1; n <= 6; ++n) {
    const double stiffness = material.Real(DeckName("LSD_MAT68_", 'K', n));
    // A yield curve that neither deck has, or a table, leaves the direction elastic.
    const BlockFunction block =
        BlockFunctionNamed(context.conversion, material, kYieldCurves[n - 1]);
    const Source yield =
        block ? Source()
              : CurveForOrTold(context, material, kYieldCurves[n - 1], Nth("fct_ID1", n));
    if (stiffness == 0 || (!yield && !block)) continue;
    // The elastic part of a displacement is a force over the stiffness: the deck's factors make
    // the curve one of forces and displacements before it is added.
    const Curve curve =
        block ? block.Moved().With(DirectionUnits(block.units, n, false)) : Curve::Of(yield);
    if (curve.points.size() <= 1) continue;
    const std::string title = "Recaluclated_Curve_" +
                              std::to_string(block ? block.id : yield.id()) + "_MatL68_" +
                              std::to_string(material.id());
    const Target made = NewLawFunction(context, material, title, MadeSymmetric(curve, stiffness),
                                       {1, 1, 0, material.Real(kPreloads[n - 1])});
    if (made) law.Refer(Nth("fct_ID1", n), made).Set(Nth("H", n), 1);
  }
  WriteFailureLimits(law, material, context, true);
}

/// Stiffness and damping curves that start at 0 are mirrored into the negative quadrant, which
/// the law reads too; a preload shifts the force. A curve left as it is keeps its own id; a new
/// one holds the points with the curve's factors applied.
void ConvertNonlinearElasticDiscreteBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial(DiscreteBeamLaw(context, true));
  if (!law) return;
  law.Copy(material, "RHO", "RHO_I").Set("Mat_Name_OR_LawNo", 2);
  for (const bool is_damping : {false, true}) {
    for (int n = 1; n <= 6; ++n) {
      const std::string direction = kTranslationsAndRotations[n - 1];
      const std::string name =
          std::string("LCID") + direction[0] + (is_damping ? "D" : "") + direction[1];
      const std::string target = Nth(is_damping ? "fct_ID4" : "fct_ID1", n);
      // A curve that neither deck has, or a table, leaves the direction without it.
      const BlockFunction block = BlockFunctionNamed(context.conversion, material, name);
      const Source source = block ? Source() : CurveForOrTold(context, material, name, target);
      if (!source && !block) continue;
      const uint32_t id = block ? block.id : source.id();
      // The deck's factors go first: what starts at 0, and what is mirrored, is the curve that
      // they make.
      // A block function of an import of other units is copied in the deck's units.
      const bool other_units = block && !block.units.IsIdentity();
      Curve curve = block ? block.Moved().With(DirectionUnits(block.units, n, is_damping))
                          : Curve::Of(source);
      const size_t given = curve.points.size();
      if (is_damping) {
        const auto first_kept =
            std::ranges::find_if(curve.points, [](Point p) { return p.x >= 0; });
        curve.points.erase(curve.points.begin(), first_kept);
        law.Set(Nth("Hscale", n), 1.0);
      }
      const double preload = is_damping ? 0.0 : material.Real(kPreloads[n - 1]);
      const bool has_points = given >= 2 && !curve.points.empty();
      const bool from_zero = has_points && curve.points.front().x >= 0;
      if (!from_zero && !(has_points && ((!is_damping && preload != 0) || other_units))) {
        law.Refer(target, "/FUNCT", id);
        continue;
      }
      if (from_zero) curve = MirroredAfterFirst(curve);
      const CurveFactors factors{1, 1, 0, preload};
      const std::string title =
          "Recalculated_" + std::to_string(id) + "_MatL108_" + std::to_string(material.id());
      law.Refer(target, NewLawFunction(context, material, title, curve, factors));
    }
  }
  WriteFailureLimits(law, material, context, false);
}

namespace {

/// A cable's name, its part's *SECTION_BEAM of no cable area CA and its stress curve LCID: the law
/// takes the curve's stresses as forces, of a unit area.
inline constexpr Message kCableCurveWithoutArea{239, MessageLevel::kError, true};

/// The values of the cable law that the card has no counterpart for.
void ZeroTheRestOfTheCable(const Target& law) {
  law.Set({{"Ifail", 0}, {"Ifail2", 0}, {"Fsmooth", 0}, {"Vo", 0.0}, {"Wo", 0.0}, {"Fcut", 0.0}});
  ZeroTheUnusedTerms(law);
  for (int n = 1; n <= 6; ++n) {
    if (n > 1) law.Set(Nth("K", n), 0.0);
    law.Set({{Nth("C", n), 0.0},
             {Nth("c", n), 0.0},
             {Nth("n", n), 0.0},
             {Nth("alpha", n), 0.0},
             {Nth("beta", n), 0.0}});
  }
}

}  // namespace

/// A negative modulus is the stiffness itself, otherwise the modulus times the section's area.
/// The initial force adds to the force, unless it is reached over time, which the law has no place
/// for: to that of a curve, which LS-DYNA takes in place of the modulus, as a shift of its forces;
/// to the line of the stiffness as a shift along the strain, which a cable without stiffness
/// cannot take, and is told.
void ConvertCableDiscreteBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW113");
  if (!law) return;
  law.Copy(material, "RHO", "RHO_I").Set("Mat_Name_OR_LawNo", 2);
  const double modulus = material.Real("E"), preload = material.Real("F0");
  const bool over_time = material.Real("TMAXF0") != 0;
  // A property of the block deck gives no area; a part without a section pulls at a unit one.
  double stiffness = context.block_property.empty() ? 1.0 : 0.0;
  if (modulus < 0) {
    stiffness = std::abs(modulus);
    law.Compute(material, "abs(E)", "K1");
  } else if (context.section) {
    stiffness = context.section.Real(Maybe("LSD_CA")) * modulus;
    law.Set("K1", stiffness);
  }
  const bool shift_lost = preload != 0 && !over_time && material.Id("LCID") == 0;
  // LS-DYNA reads the curve as stress against engineering strain, which the cable's area makes
  // the law's force; where E gives the stiffness itself, as force. A part without a section pulls
  // at a unit area; a property of the block deck, or a section of no CA, gives none.
  const bool of_stress = modulus >= 0;
  const double area = !of_stress                       ? 1.0
                      : context.section                ? context.section.Real(Maybe("LSD_CA"))
                      : context.block_property.empty() ? 1.0
                                                       : 0.0;
  const bool stresses_lost = of_stress && area <= 0 && material.Id("LCID") != 0;
  // A force curve that neither deck has leaves the line of the stiffness.
  const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LCID");
  const Source force = block ? Source() : CurveForOrTold(context, material, "LCID", "fct_ID11");
  // The curve gives the force, which LS-DYNA takes in place of the modulus: a stiffness of 0 then
  // loses nothing.
  const bool curve_gives_force = static_cast<bool>(block) || static_cast<bool>(force);
  if (stiffness == 0 && !context.block_property.empty()) {
    // A property of the block deck holds no cable area: the advice is of the LS-DYNA deck's
    // fields, not of values that a formula was given.
    const std::string property =
        Printf("%s %u", context.block_property, context.part.Id(Maybe("SECID")));
    const std::string lost =
        std::string(shift_lost ? ", nor the strain by which F0 shifts the force" : "") +
        (stresses_lost ? ", nor the forces that the stresses of its curve LCID give, which are "
                         "taken as forces"
                       : "");
    // Once for the cables of the keyword, each named with its property and the parts that give it.
    Conversion& conversion = context.conversion;
    conversion.TellCounted(
        kCableAreaOfBlockProperty, material,
        {.cause = property,
         .whom = EntityName(context.part),
         .to = "SECID of",
         .field = {},
         .tell = [&conversion, material, property, lost](const std::string& parts) {
           conversion.ReportAbout(kCableAreaOfBlockProperty, material, property, parts, lost);
         }});
  } else if (stresses_lost && curve_gives_force) {
    // LS-DYNA's force is the curve's stress times CA: the law takes the stresses as forces.
    // Once for the cables of the keyword, each named with the sections of its parts.
    Conversion& conversion = context.conversion;
    conversion.TellCounted(kCableCurveWithoutArea, material,
                           {.cause = {},
                            .whom = "*SECTION_BEAM " + std::to_string(context.section.id()),
                            .to = "of",
                            .field = {},
                            .tell = [&conversion, material](const std::string& sections) {
                              const bool several = sections.find(" and ") != std::string::npos;
                              conversion.ReportAbout(kCableCurveWithoutArea, material,
                                                     Printf("the %s of its part%s", sections,
                                                            several ? "s give" : " gives"),
                                                     material.Id("LCID"));
                            }});
  } else if (stiffness == 0 && !curve_gives_force) {
    std::string what = "the stiffness K1, E times the cable area CA of the part's section";
    if (shift_lost) what += ", and with it the strain by which F0 shifts the force";
    Conversion& conversion = context.conversion;
    conversion.TellCounted(kValueNotComputable, material,
                           {.cause = what,
                            .whom = {},
                            .field = {},
                            .tell =
                                [&conversion, material, what](const std::string&) {
                                  conversion.ReportAbout(kValueNotComputable, material, what);
                                },
                            .topic = what});
  }
  // With a curve, LS-DYNA takes E for its sign alone; a positive one reaches K1 only by the area.
  if (curve_gives_force && modulus >= 0 && !(context.section && area > 0))
    TakeAsWithoutEffect(material, {"E"});
  if (preload == 0) {
    TakeAsWithoutEffect(material, {"TMAXF0"});
  } else if (over_time) {
    context.TellNotConverted("F0");
    context.TellNotConverted("TMAXF0");
  }
  const double preload_shift = !over_time && stiffness != 0 ? -preload / std::abs(stiffness) : 0.0;

  if (curve_gives_force) {
    const Curve points = block ? block.points : Curve::AsWritten(force);
    // A block function of an import of other units gives its stresses or forces in those units:
    // a copy holds the forces in the deck's.
    const double units = !block ? 1.0 : of_stress ? block.units.Stress() : block.units.Of(1, 1, -2);
    const double force_ratio = units * (area > 0 ? area : 1.0);
    if (!points.points.empty()) {
      if (preload == 0 && force_ratio == 1) {
        law.Refer("fct_ID11", "/FUNCT", block ? block.id : force.id());
      } else {
        CurveFactors factors = block ? block.factors : CurveFactors::Of(force);
        factors.y_scale *= force_ratio;
        factors.y_shift *= force_ratio;
        if (!over_time) factors.y_shift += preload;
        law.Refer("fct_ID11", NewLawFunction(context, material,
                                             (block ? block.title : force.title()) + "_Duplicate",
                                             points, factors));
      }
    }
  } else {
    const Curve linear{{{-1, 0}, {0, 0}, {1, stiffness}}};
    const Target made =
        NewLawFunction(context, material, "New CURVE for MatId:" + std::to_string(material.id()),
                       linear, {1, 1, preload_shift, 0});
    law.Refer("fct_ID11", made);
    if (modulus < 0 && material.IsParameterized("E"))
      made.Compute(material, "abs(E)", At("points", 5));
  }
  law.Set("Ileng", 1);
  ZeroTheRestOfTheCable(law);
}

/// A force curve takes the stiffness as its scale and the preload as its shift; without a curve
/// a preload makes one of unit slope.
void ConvertElasticSpringDiscreteBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW113");
  if (!law) return;
  law.Copy(material, {{"RHO", "RHO_I"}, {"TDF", "DeltaMax1"}})
      .Set({{"Mat_Name_OR_LawNo", 2},
            {"A1", 1.0},
            {"DeltaMin1", -material.Real("CDF")},
            {"F1", 1.0},
            {"Hscale1", 1.0}});
  const double stiffness = material.Real("K"), preload = material.Real("F0");
  // A force curve that neither deck has leaves the linear spring.
  const BlockFunction block = BlockFunctionNamed(context.conversion, material, "FLCID");
  const Source force = block ? Source() : CurveForOrTold(context, material, "FLCID", "fct_ID11");
  if (block || force) {
    // Also without a preload, which leaves the curve as it is rather than the spring without one.
    const Curve points = block ? block.points : Curve::AsWritten(force);
    if (!points.points.empty()) {
      // The stiffness scales the force that the curve's own factors give; a block function of an
      // import of other units gives its deflections and forces in those units.
      CurveFactors factors = block ? block.factors : CurveFactors::Of(force);
      if (block) {
        const CurveFactors units = DirectionUnits(block.units, 1, false);
        factors = {factors.x_scale * units.x_scale, factors.y_scale * units.y_scale,
                   factors.x_shift * units.x_scale, factors.y_shift * units.y_scale};
      }
      const double scale = stiffness != 0 ? stiffness : 1;
      factors.y_scale *= scale;
      factors.y_shift = factors.y_shift * scale + preload;
      law.Refer("fct_ID11", NewLawFunction(context, material,
                                           (block ? block.title : force.title()) + "_Duplicate",
                                           points, factors));
    }
    law.ReferToCurve("fct_ID51", material, "GLCID");
    // A factor by deflection.
    ReferInDeckUnits(context, law, "fct_ID51", material, "GLCID", {0, 1, 0}, {0, 0, 0});
    law.Copy(material, {{"DLE", "Dcoeft1"}, {"C2", "B1"}, {"C1", "E1"}});
  } else {
    if (preload != 0) {
      const Curve unit{{{-1, -1}, {0, 0}, {1, 1}}};
      law.Refer("fct_ID11", NewLawFunction(context, material, material.title(), unit,
                                           {1, stiffness != 0 ? stiffness : 1.0, 0, preload}));
    }
    law.Set("K1", stiffness);
  }
  law.ReferToCurve("fct_ID21", material, "HLCID");
  // A force by velocity.
  ReferInDeckUnits(context, law, "fct_ID21", material, "HLCID", {0, 1, -1}, {1, 1, -2});
}

}  // namespace quarion::sdiD2Q
