#include <algorithm>
#include <string>
#include <vector>

#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {

/// Number 19: the rate curves keep their ids.
void ConvertStrainRateDependentPlasticity(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW121")
                         .Copy(material, {{"RHO", "RHO_I"}, {"E", "E"}, {"PR", "Nu"}});
  if (!law) return;
  // 0 scales the yield stress, 1 is viscoplastic; any other is no formulation of the card.
  if (const double formulation = material.Real("VP"); formulation == 0 || formulation == 1) {
    law.ComputeInt(material, "VP", "Ivisc");
  } else {
    context.conversion.TellFieldNotConverted(material, "VP");
  }
  // Each by the effective strain rate: the yield stress, the moduli and the stress at failure.
  using namespace dimension;
  ReferToSourceCurve(context, material, "LC1", "Fct_SIG0", kRate, kStress);
  ReferToSourceCurve(context, material, "LC2", "Fct_YOUN", kRate, kStress);
  ReferToSourceCurve(context, material, "LC3", "Fct_TANG", kRate, kStress);
  law.Copy(material, "ETAN", "TANG");
  ReferToSourceCurve(context, material, "LC4", "Fct_FAIL", kRate, kStress);
  law.Copy(material, "TDEL", "DTMIN").ComputeInt(material, "RDEF", "Ifail");
}

/// Number 177, by its constants: the k-th non-zero constant pairs with the k-th non-zero
/// exponent. A foam fitted to a curve has no such terms and is not converted.
void ConvertHillFoam(const Source& material, MaterialContext& context) {
  if (material.Ref("LSD_LCID") || BlockFunctionNamed(context.conversion, material, "LSD_LCID")) {
    return context.conversion.missing_cards.NoteBecause(
        context.conversion, material, "LCID gives a fitted curve, which no law follows");
  }
  std::vector<double> constants, exponents;
  for (int i = 1; i <= 8; ++i) {
    if (const double c = material.Real("C" + std::to_string(i)); c != 0) constants.push_back(c);
    if (const double b = material.Real("B" + std::to_string(i)); b != 0) exponents.push_back(b);
  }
  // A constant without its exponent makes no term.
  const size_t terms = std::min(constants.size(), exponents.size());
  std::vector<double> moduli(terms);
  for (size_t k = 0; k < terms; ++k) moduli[k] = 0.5 * constants[k] * exponents[k];
  exponents.resize(terms);

  const double n = material.Real("N");
  const double poisson = n / (2 * n + 1);
  if (!IsComputable(context.conversion, material,
                    "the Poisson's ratio " + DeckFormula(material, "N/(2*N+1)"), poisson)) return;
  // The bulk modulus of the contact stiffness has no place in the law.
  context.unconverted.TellGiven(material, {"K"});
  context.NewMaterial("/MAT/LAW62")
      .Copy(material, "Rho", "RHO_I")
      .Set("Nu", poisson)
      .SetCount("N", terms)
      .Set({{"mu_i", moduli}, {"alpha_i", exponents}, {"Flag_Visc", 0}, {"mu_max", 0.0}})
      .SetCount("M", 0);
}

/// Number 181: law 88, with the card's Prony terms as its viscosity.
void ConvertSimplifiedRubber(const Source& material, MaterialContext& context) {
  ConvertToLaw88(material, context);
  // G is the modulus of the frequency-independent damping, which goes with SIGF: law 88 has no
  // place for either. (A solid's property reads it beside KM all the same.)
  if (context.law) context.TellFrequencyIndependentDamping();
  const std::vector<double> moduli = material.Reals("GI");
  if (moduli.empty()) return;
  const std::vector<double> zeros(moduli.size(), 0.0);
  NewLawAddition(context, material, "/VISC/PRONY")
      .SetCount("M", moduli.size())
      .Set({{"K_v", 0.0}, {"G_i", moduli}, {"Ki", zeros}, {"Beta_ki", zeros}})
      .Copy(material, "BETAI", "Beta_i");
}

}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

/// A curve of force against change of gauge length as a function of stress against strain. The
/// curve's offsets shift each axis by the scale of that axis. Without a whole specimen the
/// curve's own scales stand. A block function of an import of other units gives its lengths and
/// forces, or of a specimen of no size its stresses, in those units, which the factors put into
/// the deck's.
Target SpecimenCurveFunction(MaterialContext& context, const Source& material,
                             const BlockFunction& curve, const std::string& title) {
  const double length = material.Real("LSD_MAT_SGL");
  const double area = material.Real("LSD_MAT_SW") * material.Real("LSD_MAT_ST");
  const bool sized = length != 0 && area != 0;
  const double x = sized ? curve.units.length / length : 1.0;
  const double y = sized ? curve.units.Of(1, 1, -2) / area : curve.units.Stress();
  const CurveFactors& own = curve.factors;
  const CurveFactors factors{own.x_scale * x, own.y_scale * y, own.x_shift * x, own.y_shift * y};
  return NewLawFunction(context, material, title, curve.points, factors);
}

/// The curve of the deck or the function of the block deck that `field` names, for a function
/// of its own: "Duplicate_curveID_" and the id before the title.
Target SpecimenCurveFunction(MaterialContext& context, const Source& material, const Source& named,
                             const Key& field) {
  const BlockFunction curve = CurveOfEitherDeck(context, named, material, field);
  if (!curve) return {};
  return SpecimenCurveFunction(context, material, curve,
                               "Duplicate_curveID_" + std::to_string(curve.id) + "_" + curve.title);
}

}  // namespace

/// Number 183: law 88 with new functions of its loading and unloading curves; a table gives one
/// function for each rate, the last one holding up to ten times its rate.
void ConvertSimplifiedRubberWithDamage(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW88");
  if (!law) return;
  // Law 88 has no place for frequency-independent damping: given, it is told as not converted.
  context.TellFrequencyIndependentDamping();
  law.Set("F_SMOOTH", 1);
  if (const Target made =
          SpecimenCurveFunction(context, material, material.Ref("LCUNLD"), "LCUNLD")) {
    law.Refer("FCT_ID_UN", made);
  }
  const Source loading = CurveOrTableMadeOrTold(context.conversion, material, "LC");
  // A function of the block deck is a curve for all rates.
  if (!loading || loading.keyword().starts_with("*DEFINE_CURVE")) {
    const Target made = SpecimenCurveFunction(context, material, loading, "LC");
    if (made) {
      law.SetCount("NL", 1)
          .ReferAll("FCT_ID_LI", "/FUNCT", {made.id()})
          .Set("FSCALE_LI", std::vector{1.0});
    }
  } else if (loading && loading.keyword().starts_with("*DEFINE_TABLE")) {
    const IdList curves = TableCurveIds(context.conversion, loading);
    const std::vector<double> values = TableValues(context.conversion, loading);
    IdList functions;
    std::vector<double> rates;
    for (size_t row = 0; row < curves.size() && row < values.size(); ++row) {
      // A row names a curve of the deck, or a function of the block deck.
      const Source curve = context.conversion.FindSource("*DEFINE_CURVE", curves[row]);
      const BlockFunction points =
          curve ? CurveOfEitherDeck(context, curve, material, {})
                : BlockFunctionOf(context.conversion, curves[row], loading, At("CurveIds", row),
                                  EntityName(material) + " takes no function for the row");
      if (const Target made = SpecimenCurveFunction(context, material, points,
                                                    points.title + std::to_string(points.id))) {
        functions.push_back(made.id());
        rates.push_back(values[row]);
      }
    }
    if (!functions.empty()) {
      functions.push_back(functions.back());
      rates.push_back(10 * rates.back());
      law.SetCount("NL", rates.size())
          .Set("EPSI_LI", rates)
          .ReferAll("FCT_ID_LI", "/FUNCT", functions);
    }
  }
  law.Copy(material, {{"RHO", "RHO_I"}, {"K", "K"}, {"TENSION", "TENSION"}});
}

}  // namespace quarion::sdiD2Q
