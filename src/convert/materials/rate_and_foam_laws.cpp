#include <algorithm>
#include <string>
#include <vector>

#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {

/// Number 19: the rate curves keep their ids.
void ConvertStrainRateDependentPlasticity(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW121")
                         .Copy(material, {{"RHO", "RHO_I"}, {"E", "E"}, {"PR", "Nu"}});
  if (!law) return;
  law.ComputeInt(material, "VP", "Ivisc");
  ReferToSourceCurve(context, material, "LC1", "Fct_SIG0");
  ReferToSourceCurve(context, material, "LC2", "Fct_YOUN");
  ReferToSourceCurve(context, material, "LC3", "Fct_TANG");
  law.Copy(material, "ETAN", "TANG");
  ReferToSourceCurve(context, material, "LC4", "Fct_FAIL");
  law.Copy(material, "TDEL", "DTMIN").ComputeInt(material, "RDEF", "Ifail");
}

/// Number 177, by its constants: the k-th non-zero constant pairs with the k-th non-zero
/// exponent. A foam fitted to a curve has no such terms and is not converted.
void ConvertHillFoam(const Source& material, MaterialContext& context) {
  if (material.Ref("LSD_LCID")) return context.conversion.ReportAbout(kNotConverted, material);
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
  context.NewMaterial("/MAT/LAW62")
      .Copy(material, "Rho", "RHO_I")
      .Set("Nu", n / (2 * n + 1))
      .SetCount("N", terms)
      .Set({{"mu_i", moduli}, {"alpha_i", exponents}, {"Flag_Visc", 0}, {"mu_max", 0.0}})
      .SetCount("M", 0);
}

/// Number 181: law 88, with the card's Prony terms as its viscosity.
void ConvertSimplifiedRubber(const Source& material, MaterialContext& context) {
  ConvertToLaw88(material, context);
  const std::vector<double> moduli = material.Reals("GI");
  if (moduli.empty()) return;
  const std::vector<double> zeros(moduli.size(), 0.0);
  NewLawAddition(context, material, "/VISC/PRONY")
      .SetCount("M", moduli.size())
      .Set({{"K_v", 0.0}, {"G_i", moduli}, {"Ki", zeros}, {"Beta_ki", zeros}})
      .Copy(material, "BETAI", "Beta_i");
}

}  // namespace quarion::sdiD2Q
