#include <array>
#include <cmath>

#include "convert/core/curve.hpp"
#include "convert/materials/curve_tools.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The plastic strains at which the power law is sampled, as written: fine where the curve bends
/// most, coarse towards a strain of 1.
constexpr std::array<double, 47> kPlasticStrains = {
    0.0,  0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007, 0.008, 0.009, 0.01, 0.015,
    0.02, 0.025, 0.03,  0.035, 0.04,  0.045, 0.05,  0.055, 0.06,  0.065, 0.07, 0.075,
    0.08, 0.085, 0.09,  0.095, 0.1,   0.15,  0.2,   0.25,  0.3,   0.35,  0.4,  0.45,
    0.5,  0.55,  0.6,   0.65,  0.7,   0.75,  0.8,   0.85,  0.9,   0.95,  1.0};

/// The strain at which yielding starts: where the power law meets the yield stress, if one is
/// given, or else the elastic line.
double YieldStrain(double young, double k, double n, double yield_stress) {
  // A yield stress up to 0.002 is taken for none.
  if (yield_stress > 0.002 && n != 0 && k != 0) return std::pow(yield_stress / k, 1 / n);
  if (n - 1 != 0 && k != 0) return std::pow(young / k, 1 / (n - 1));
  return 0;
}

}  // namespace

/// Number 18: the power law sigma = K (eps_yp + eps_p)^N becomes the sampled yield curve of the
/// Cowper-Symonds law.
void ConvertPowerLawPlasticity(const Source& material, MaterialContext& context) {
  const double k = material.Real("K");
  const double n = material.Real("N");
  const double yield_strain = YieldStrain(material.Real("E"), k, n, material.Real("SIGY"));
  Curve yield;
  for (const double plastic_strain : kPlasticStrains)
    yield.points.push_back({plastic_strain, k * std::pow(plastic_strain + yield_strain, n)});
  if (!IsFinite(yield)) return ReportNotComputable(context.conversion, material, "the yield curve");

  const Target law =
      context.NewMaterial("/MAT/LAW44")
          .Copy(material, {{"RHO", "RHO_I"}, {"E", "E"}, {"PR", "nu"}, {"SRC", "C"}, {"SRP", "P"}});
  if (!law) return;
  if (material.Real("EPSF") > 0) {
    NewPlainJohnsonFailure(context, material, "EPSF", 2);
  }

  const Target function =
      CreateFunction(context.conversion, material.title(), yield).LogFrom(material);

  if (material.Real("SRC") != 0 || material.Real("SRP") != 0) law.Set("ISMOOTH", 1);
  law.ComputeInt(material, "VP", "VP").Refer("fct_IDp", function).Set("Optional_card", 1);
}

}  // namespace quarion::sdiD2Q
