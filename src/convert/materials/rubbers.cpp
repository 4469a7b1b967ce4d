#include <cmath>

#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The scale of the bulk modulus that carries the volumetric terms of a Mooney-Rivlin energy,
/// against the volume ratio J from 0.01 to 5: the pressure of those terms over the linear one.
/// None when a Poisson's ratio of 0.5, or no constants at all, leave it without finite values.
Curve MooneyRivlinBulkCurve(double a, double b, double poisson) {
  constexpr int kPoints = 500;
  const double shear = 0.5 * (2 * a + 2 * a - (2 * b * -2));
  const double bulk = 2 * shear * (1 + poisson) / (3 * (1 - 2 * poisson));
  const double d = ((11 * poisson - 5) * b + (5 * poisson - 2) * a) / (2 * (1 - 2 * poisson));
  Curve curve;
  double ratio = 0.01;
  for (int point = 0; point < kPoints; ++point, ratio += 0.01) {
    const double volumetric = std::pow(ratio, 0.0) - std::pow(ratio, -5.0);
    const double numerator =
        (std::pow(ratio, 2.0) - 1) * (4 * d * ratio) + (4 * b * volumetric + 2 * a * volumetric);
    const double scale = numerator / ((ratio - 1) * bulk);
    if (!std::isfinite(scale)) return {};
    curve.points.push_back({ratio, scale});
  }
  return curve;
}

}  // namespace

/// With a uniaxial test the constants are fitted to it; without, the two Ogden terms of the
/// Mooney-Rivlin energy and a bulk curve for its volumetric part.
void ConvertMooneyRivlinRubber(const Source& material, MaterialContext& context) {
  if (const Source test = material.Ref("LCID")) {
    context.NewMaterial("/MAT/LAW69")
        .Copy(material, {{"RHO", "RHO_I"}, {"PR", "NU"}})
        .Set("LAW_ID", 2)
        .Refer("FCT_ID1", "/FUNCT", test.id());
    return;
  }
  const double a = material.Real("A"), b = material.Real("B");
  const Target law = context.NewMaterial("/MAT/LAW42");
  law.Copy(material, {{"RHO", "RHO_I"}, {"PR", "Nu"}})
      .Set({{"Mu_1", 2.0 * a}, {"Mu_2", -2.0 * b}, {"alpha_1", 2.0}, {"alpha_2", -2.0}});
  if (!law) return;
  const Curve bulk = MooneyRivlinBulkCurve(a, b, material.Real("PR"));
  law.Refer("funIDbulk", NewLawFunction(context, material, material.title(), bulk));
}

/// The Mooney-Rivlin part of the tissue, nearly incompressible; the fibres are not converted. Of
/// the viscous terms, those with a modulus.
void ConvertSoftTissue(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW42");
  law.Copy(material, "Rho", "RHO_I")
      .Set({{"Nu", 0.495}, {"alpha_1", 2.0}, {"alpha_2", -2.0}})
      .Compute(material, "2.0*C1", "Mu_1")
      .Compute(material, "-2.0*C2", "Mu_2");
  if (material.Int("keyOpt") != 1) return;
  std::vector<double> moduli, times;
  for (int term = 1; term <= 6; ++term) {
    const double modulus = material.Real(Printf("S%d", term));
    if (modulus == 0) continue;
    moduli.push_back(modulus);
    times.push_back(material.Real(Printf("T%d", term)));
  }
  if (moduli.empty()) return;
  law.SetCount("M", moduli.size()).Set("Gamma_arr", moduli).Set("Tau_arr", times);
}

}  // namespace quarion::sdiD2Q
