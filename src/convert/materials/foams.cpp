#include <algorithm>

#include "convert/core/fields_lost.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The law's loading functions: one for each strain rate, scaled by nothing.
struct RateCurves {
  /// Those of a table by strain rate, or the one curve at rate 0; none for anything else.
  static RateCurves Of(Conversion& conversion, const Source& load, bool curve_too) {
    if (!load) return {};
    if (load.Has("DEFINE_TABLE") && !load.Has("DEFINE_TABLE_3D")) {
      RateCurves curves{TableCurveIds(conversion, load), TableValues(conversion, load)};
      curves.rates.resize(curves.ids.size());
      return curves;
    }
    if (curve_too && load.Has("DEFINE_CURVE")) return {{load.id()}, {0.0}};
    return {};
  }

  /// Each function's scale is 0, which counts as 1, but for a block function of an import of
  /// other units, whose stresses the scale puts into the deck's units.
  const Target& WriteTo(Conversion& conversion, const Target& law) const {
    std::vector<double> scales = StressRatiosOfRows(conversion, ids);
    scales.resize(ids.size(), 0.0);
    return law.SetCount("NL", ids.size())
        .ReferAll("fct_idL", "/FUNCT", ids)
        .Set("eps_dot", rates)
        .Set("Fscale", scales);
  }

  IdList ids;
  std::vector<double> rates;
};

Target NewFoamLaw(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW90");
  law.Copy(material, {{"E", "E0"}, {"RHO", "RHO_I"}, {"HU", "Hys"}, {"SHAPE", "Shape"}});
  return law;
}

}  // namespace

// A foam is its loading curves: one that the deck lacks is told, and no law is made.

void ConvertLowDensityFoam(const Source& material, MaterialContext& context) {
  // The loading curve is the foam's whole stiffness.
  if (!HasHardeningCurve(context, material, "LSD_LCID")) return;
  const Target law = NewFoamLaw(material, context);
  if (!law) return;
  RateCurves curves = RateCurves::Of(
      context.conversion, CurveOrTableMadeOrTold(context.conversion, material, "LSD_LCID"), true);
  // A function of the block deck is the one curve, as a curve of the deck is.
  if (const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LSD_LCID")) {
    curves = {{block.id}, {0.0}};
  }
  curves.WriteTo(context.conversion, law)
      .Set({{"MAT_NU", 0.0}, {"Ismooth", 1}, {"Fcut", 0.0}, {"TFLAG", 2}})
      .Copy(material, {{"KCON", "Kcont"}, {"TC", "Tcut"}, {"FAIL", "FAIL"}});
}

/// The viscous terms go to the law's Prony series; a term that does not decay is left out.
void ConvertLowDensityViscousFoam(const Source& material, MaterialContext& context) {
  // The loading curve is the foam's whole stiffness.
  if (!HasHardeningCurve(context, material, "LSD_LCID")) return;
  const Target law = NewFoamLaw(material, context);
  law.Set({{"Ismooth", 1}, {"Fcut", 0.0}});
  law.Copy(material, "TC", "Tcut");
  law.SetCount("NL", 1);
  if (const uint32_t curve = material.Id("LSD_LCID"); curve != 0)
    law.ReferAll("fct_idL", "/FUNCT", {curve});
  // A function of the block deck of an import of other units gives its stresses in those units.
  if (const std::vector<double> scales =
          StressRatiosOfRows(context.conversion, {material.Id("LSD_LCID")});
      !scales.empty()) {
    law.Set("Fscale", scales);
  }

  const std::vector<double> moduli = material.Reals("GI"), decays = material.Reals("BETAI");
  std::vector<double> kept_moduli, kept_decays;
  for (size_t term = 0; term < std::min(moduli.size(), decays.size()); ++term) {
    if (decays[term] <= 0) continue;
    kept_moduli.push_back(moduli[term]);
    kept_decays.push_back(decays[term]);
  }
  // A term of a modulus without a decay has no relaxation time in the law: it is told.
  const size_t given = std::ranges::count_if(moduli, [](double modulus) { return modulus != 0; });
  if (given > kept_decays.size()) {
    context.conversion.TellRowsLost(
        material, static_cast<int>(given), "relaxation terms of a modulus GI",
        static_cast<int>(kept_decays.size()),
        "the moduli GI of no decay BETAI, which stiffen the material without relaxing, are "
        "missing from its law");
  }
  NewLawAddition(context, material, "/VISC/PRONY")
      .SetCount("M", kept_moduli.size())
      .Set("G_i", kept_moduli)
      .Set("Beta_i", kept_decays);
}

/// The table's curves from rate 0 to a hundred times the last rate. The card's contact
/// stiffness is KCON, as in the other foams.
void ConvertFuChangFoam(const Source& material, MaterialContext& context) {
  if (!HasHardeningCurve(context, material, "TBID")) return;
  const Target law = NewFoamLaw(material, context);
  if (!law) return;
  RateCurves curves = RateCurves::Of(
      context.conversion, CurveOrTableMadeOrTold(context.conversion, material, "TBID"), false);
  if (curves.ids.empty()) {
    TellFieldLost(context.conversion, material, "TBID",
                  Printf("the foam has no loading curve: %s takes its curves by strain rate from "
                         "the table in fct_idL, which is left empty",
                         EntityName(law.keyword(), 0).c_str()));
  } else {
    curves.ids.push_back(curves.ids.back());
    curves.rates.push_back(100.0 * curves.rates.back());
    if (curves.rates.front() != 0) {
      curves.ids.insert(curves.ids.begin(), curves.ids.front());
      curves.rates.insert(curves.rates.begin(), 0.0);
    }
  }
  const double tension = material.Real("TFLAG");
  curves.WriteTo(context.conversion, law)
      .Set({{"Ismooth", 1}, {"Fcut", 0.0}, {"MAT_NU", 0.0}})
      .Set("TFLAG", tension == 0 ? 2 : TruncateToInt(tension))
      .Copy(material,
            {{"EXPON", "MAT_ALPHA"}, {"TC", "Tcut"}, {"FAIL", "FAIL"}, {"KCON", "Kcont"}});
}

}  // namespace quarion::sdiD2Q
