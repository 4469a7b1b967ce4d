#include <vector>

#include "convert/core/curve.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The yield curves of the weld by strain rate, the same for both directions.
struct YieldCurves {
  IdList functions;
  std::vector<double> rates;
};

YieldCurves YieldCurvesOf(const Source& material, MaterialContext& context) {
  if (material.Get<bool>(Key("SIGY_IS_CURVE"))) {
    const Source given = material.Ref("SIGY_AsCurve");
    if (!given) return {};
    if (given.Has("TABLE")) {
      return {TableCurveIds(context.conversion, given), TableValues(given)};
    }
    return {{given.id()}, {0.0}};
  }
  const double yield = material.Real("LSD_MAT100_SIGY");
  if (yield <= 0) return {};
  const Curve bilinear{{{0.0, yield}, {1.0, yield + material.Real("LSD_MAT100_ET")}}};
  const Target made = NewLawFunction(context, material, material.title(), bilinear);
  return {{made.id()}, {0.0}};
}

}  // namespace

/// Number 100, for the solid welds of a part; beam welds take their law from their property.
void ConvertSpotweld(const Source& material, MaterialContext& context) {
  if (GetPartElementDimension(context.part) != 3) return;
  // The formula below would give 0 for a shear modulus that has no value.
  const double shear = material.Real("E") / (2 * (material.Real("LSD_MAT100_PR") + 1.0));
  if (!IsComputable(context.conversion, material, "G", shear)) return;
  const Target law = context.NewMaterial("/MAT/LAW59");
  if (!law) return;
  // The law has no damage of its own: the weld fails on its strain alone.
  if (material.Has("DAMAGE-FAILURE")) context.conversion.ReportAbout(kPlainSpotweld, material);

  YieldCurves curves = YieldCurvesOf(material, context);
  // A table's curves and rates go in pairs.
  curves.rates.resize(curves.functions.size(), 0.0);
  if (!curves.functions.empty()) {
    law.SetCount("NB_funct", curves.functions.size())
        .ReferAll("YFun_IDN", "/FUNCT", curves.functions)
        .ReferAll("YFun_IDT", "/FUNCT", curves.functions)
        .Set({{"SR_reference", curves.rates},
              {"Fscale_yield", std::vector<double>(curves.functions.size(), 1.0)}});
  }
  const double strain = material.Real("EFAIL");
  context.NewFailure("/FAIL/CONNECT", material.title())
      .Set({{"EPSILON_MAXN", strain}, {"EPSILON_MAXT", strain}});
  law.Compute(material, "E/(2*(LSD_MAT100_PR+1.0))", "G")
      .Copy(material, {{"E", "E"}, {"Rho", "RHO_I"}});
}

}  // namespace quarion::sdiD2Q
