#include <algorithm>
#include <cmath>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/curve_tools.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

enum class FabricCurve { kLoading, kUnloading, kShear, kShearUnloading };

/// The shear curves are in degrees, which the law reads in radians, by this rough factor.
constexpr double kDegreesPerRadian = 57.0;

/// Engineering strain and stress into true ones.
Point TrueStrainAndStress(Point p) { return {std::log(1 + p.x), p.y * (1 + p.x)}; }

/// The first point and those after it that rise above all before them, up to the first that does
/// not.
void KeepRisingPart(Curve& curve) {
  if (curve.points.empty()) return;
  size_t kept = 1;
  double highest = curve.points.front().y;
  while (kept < curve.points.size() && curve.points[kept].y > highest)
    highest = curve.points[kept++].y;
  curve.points.resize(kept);
}

struct FabricCurveRule {
  const char* reference;
  const char* target;
  FabricCurve kind;
  const char* flag;
};

constexpr FabricCurveRule kFabricCurves[] = {
    {"LCA", "FUN_A1", FabricCurve::kLoading, "FLEX1"},
    {"LCB", "FUN_A2", FabricCurve::kLoading, "FLEX2"},
    {"LCAB", "FUN_A3", FabricCurve::kShear, nullptr},
    {"LCUA", "FUN_A4", FabricCurve::kUnloading, nullptr},
    {"LCUB", "FUN_A5", FabricCurve::kUnloading, nullptr},
    {"LCUAB", "FUN_A6", FabricCurve::kShearUnloading, nullptr},
};

/// Without a loading or shear curve, a line of the card's modulus through the origin.
Curve FallBackLine(const Source& material, const FabricCurveRule& rule) {
  if (rule.kind == FabricCurve::kLoading) {
    const double modulus = material.Real(rule.flag == std::string("FLEX1") ? "EA" : "EB");
    return {{{-1, -modulus}, {0, 0}, {1, modulus}}};
  }
  if (rule.kind == FabricCurve::kShear) {
    double shear = material.Real("GAB");
    if (shear == 0) shear = (material.Real("EB") + material.Real("EA")) * 0.5;
    return {{{-kDegreesPerRadian, -shear}, {0, 0}, {kDegreesPerRadian, shear}}};
  }
  return {};
}

void RecalculateFabricCurve(const Source& material, MaterialContext& context,
                            const FabricCurveRule& rule) {
  const Target& law = context.law;
  // A function of the block deck gives the curve as well.
  BlockFunction block = BlockFunctionNamed(context.conversion, material, rule.reference);
  Source curve = block ? Source() : CurveOrTold(context, material, rule.reference);
  if (!curve && !block) {
    const Curve line = FallBackLine(material, rule);
    if (!line.points.empty())
      law.Refer(rule.target, NewLawFunction(context, material, material.title(), line));
    return;
  }
  const bool is_shear =
      rule.kind == FabricCurve::kShear || rule.kind == FabricCurve::kShearUnloading;
  const bool is_curve = block || curve.keyword().starts_with("*DEFINE_CURVE");
  const bool is_table = curve.keyword().starts_with("*DEFINE_TABLE");
  if (!is_shear && !is_curve && !(rule.kind == FabricCurve::kLoading && is_table)) return;
  if (is_table) {
    const IdList curves = TableCurveIds(context.conversion, curve);
    if (rule.flag) law.Set(rule.flag, 0.01);
    if (curves.empty()) return;
    // The function is of the first curve alone.
    if (curves.size() > 1) {
      context.conversion.TellRowsLost(material, static_cast<int>(curves.size()),
                                      "curves of its table " + std::string(rule.reference), 1,
                                      "the law takes the table's first curve for every row of "
                                      "the table");
    }
    // Its row names a curve of the deck, or a function of the block deck.
    curve = context.conversion.FindSource("*DEFINE_CURVE", curves.front());
    if (!curve) block = BlockFunctionOf(context.conversion, curves.front());
    if (!curve && !block) return;
  } else if (rule.flag) {
    law.Set(rule.flag, 0.01);
  }

  // The strains and stresses become true ones and the shear curve is mirrored as the deck means
  // them, so its factors go first; the function keeps only the angle's scale. A block function of
  // an import of other units gives its stresses in those units.
  Curve points = block ? block.Moved().With({1, block.units.Stress()}) : Curve::Of(curve);
  // The law's loading curves rise: what follows their first fall is told as left out.
  const size_t given = points.points.size();
  const auto keep_rising_part = [&] {
    const size_t before = points.points.size();
    KeepRisingPart(points);
    if (points.points.size() < before) {
      context.conversion.TellRowsLost(material, static_cast<int>(given),
                                      "points of its curve " + std::string(rule.reference),
                                      static_cast<int>(points.points.size()),
                                      "the law's curve ends where the deck's first falls");
    }
  };
  switch (rule.kind) {
    case FabricCurve::kLoading:
      std::erase_if(points.points, [](Point p) { return !(p.x >= 0 && p.y >= 0); });
      points = points.Map(TrueStrainAndStress);
      keep_rising_part();
      break;
    case FabricCurve::kUnloading:
      points = points.Map(TrueStrainAndStress);
      break;
    case FabricCurve::kShear:
    case FabricCurve::kShearUnloading: {
      const auto first_kept = std::ranges::find_if(points.points, [](Point p) { return p.x >= 0; });
      points.points.erase(points.points.begin(), first_kept);
      // A point is no curve to mirror: the law is left without it, which is told.
      if (given <= 1) {
        context.conversion.TellRowsLost(material, static_cast<int>(given),
                                        "points of its curve " + std::string(rule.reference), 0,
                                        "the law has no curve of it");
        return;
      }
      if (rule.kind == FabricCurve::kShear) keep_rising_part();
      points = MirroredAfterFirst(points);
      break;
    }
  }
  const CurveFactors factors{is_shear ? kDegreesPerRadian : 1.0, 1.0, 0.0, 0.0};
  const std::string title = "Recalculated_" + std::to_string(block ? block.id : curve.id()) +
                            "_MatL34_" + std::to_string(material.id());
  law.Refer(rule.target, NewLawFunction(context, material, title, points, factors));
}

void ConvertFabricAlongCurves(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW58");
  if (!law) return;
  const bool has_shear_modulus = material.Real("GAB") != 0;
  law.Copy(material, {{"Rho", "RHO_I"}, {"EA", "E1"}})
      .Copy(material, material.Real("EB") != 0 ? "EB" : "EA", "E2")
      .Set({{"Flex", material.Real("CSE") == 0 ? 1.0 : 0.01},
            {"ZERO_STRESS", 1.0},
            {"S1", 0.0001},
            {"S2", 0.0001}});
  if (has_shear_modulus) {
    law.Copy(material, "GAB", "G0");
  } else {
    law.Compute(material, "EA/2", "G0").Copy(material, "EA", "GT").Set("AlphaT", 18.0);
  }
  for (const FabricCurveRule& rule : kFabricCurves) RecalculateFabricCurve(material, context, rule);

  // The yarns of the law do not pull on each other, and the law has no damping.
  context.TellIfGiven("LSD_MAT_PRBA", "PRBA");
  context.TellIfGiven("PRAB");
  context.TellIfGiven("DAMP");

  Target leak;
  if (material.Int("leakCoeffFlag") == 1) {
    // A function of the block deck holds the factors of its /MOVE_FUNCT: it serves as it stands,
    // or of an import of other units as a copy of its coefficients by time in the deck's units.
    const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LSD_LCID");
    const Source curve =
        block ? Source() : CurveNamedOrTold(context.conversion, material, "LSD_LCID");
    if (curve || block) {
      leak = NewLawAddition(context, material, "/LEAK/MAT").Set("Ileakage", 2);
      leak.Refer("Fct_ID_LC", "/FUNCT",
                 curve ? curve.id()
                       : InDeckUnitsId(context.conversion, material, "LSD_LCID", block,
                                       dimension::kTime, dimension::kNone));
    }
  } else if (material.Real("LSD_MAT_FLC") > 0) {
    leak = NewLawAddition(context, material, "/LEAK/MAT")
               .Set("Ileakage", 1)
               .Copy(material, "LSD_MAT_FLC", "LC");
  }
  if (!leak) return;
  // A curve of the area coefficient is for the airbags that vent through the fabric.
  const double area = material.Int("leakAreaFlag") == 1 ? 0.0 : material.Real("FAC");
  leak.Set("AC", area > 0 ? area : 1.0);
}

/// The shear moduli that the card leaves at 0 fall back on GAB, and a GAB of 0 on the isotropic
/// one.
void ConvertLinearFabric(const Source& material, MaterialContext& context) {
  // Without GAB, the shear moduli follow from E and the Poisson's ratio.
  if (material.Real("GAB") == 0 &&
      !IsComputable(context.conversion, material,
                    "the shear modulus " + DeckFormula(material, "EA/(2*(1+LSD_MAT_PRBA))") +
                        " that a GAB of 0 takes",
                    material.Real("EA") / (2 * (1 + material.Real("LSD_MAT_PRBA"))))) {
    return;
  }
  const Target law = context.NewMaterial("/MAT/FABRI");
  if (!law) return;
  law.Copy(material, {{"Rho", "RHO_I"}, {"EA", "E11"}, {"LSD_MAT_PRBA", "NU12"}})
      .Set("R_E", material.Real("CSE") == 0 ? 0.0 : 0.01);
  const auto shear = [&](const char* name, const char* to) {
    if (material.Real(name) != 0) {
      law.Copy(material, name, to);
    } else if (material.Real("GAB") != 0) {
      law.Copy(material, "GAB", to);
    } else {
      law.Compute(material, "EA/(2*(1+LSD_MAT_PRBA))", to);
    }
  };
  shear("GAB", "G12");
  shear("LSD_MAT_GBC", "G23");
  shear("LSD_MAT_GCA", "G31");
  law.Set({{"ZEROSTRESS", 1.0}, {"FSCALE_POR", 0.0}})
      .Copy(material, material.Real("EB") != 0 ? "EB" : "EA", "E22");
  // The curves are those of formulation 14, which this one is not.
  TakeAsWithoutEffect(material, {"LCA", "LCB", "LCAB", "LCUA", "LCUB", "LCUAB"});
  // The law's other Poisson's ratio follows from NU12 and the moduli; one given alone is lost.
  if (material.Real("LSD_MAT_PRBA") == 0) context.TellIfGiven("PRAB");
  // Nor has this law a damping.
  context.TellIfGiven("DAMP");
  // This law has no leakage card: leakage through the fabric is told.
  if (material.Int("leakCoeffFlag") == 1) {
    if (material.Id("LSD_LCID") != 0) context.TellNotConverted("FLC");
  } else {
    context.TellIfGiven("LSD_MAT_FLC", "FLC");
  }
}

}  // namespace

/// Along curves for the curve formulation when the card names one, else linear.
void ConvertFabric(const Source& material, MaterialContext& context) {
  const double form = material.Real("FORM");
  // CSE 1 eliminates the compressive stresses, 2 those of the yarns alone, and 0 none.
  if (const double compression = material.Real("CSE");
      compression != 0 && compression != 1 && compression != 2)
    context.conversion.TellFieldNotConverted(material, "CSE");
  const bool names_a_curve = std::ranges::any_of(
      kFabricCurves, [&](const FabricCurveRule& rule) { return material.Id(rule.reference) != 0; });
  if ((form == 14.0 || form == -14.0) && names_a_curve) {
    ConvertFabricAlongCurves(material, context);
  } else {
    ConvertLinearFabric(material, context);
  }
}

}  // namespace quarion::sdiD2Q
