#include <algorithm>
#include <array>
#include <string>

#include "convert/materials/curve_tools.hpp"
#include "convert/materials/discrete_beams.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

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

}  // namespace

std::string_view DiscreteBeamLaw(const MaterialContext& context, bool beam_at_twelve) {
  const double coordinates = std::abs(context.section.Real(Maybe("SCOOR")));
  return coordinates == 2.0 || (beam_at_twelve && coordinates == 12.0) ? "/MAT/LAW113"
                                                                       : "/MAT/LAW108";
}

void WriteFailureLimits(const Target& law, const Source& material, bool forces_first) {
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

/// Each direction that has a stiffness and a yield curve gets the curve over total displacement,
/// made symmetric. The curve's factors stay on their own axes, and the initial yield force, a
/// force, shifts the forces.
void ConvertNonlinearPlasticDiscreteBeam(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial(DiscreteBeamLaw(context, false));
  if (!law) return;
  CopyStiffnessAndDamping(law, material, "LSD_MAT68_");
  law.Set("Mat_Name_OR_LawNo", 2);
  constexpr std::array<const char*, 6> kYieldCurves = {"LCPDR", "LCPDS", "LCPDT",
                                                       "LCPMR", "LCPMS", "LCPMT"};
  for (int n = 1; n <= 6; ++n) {
    const double stiffness = material.Real(DeckName("LSD_MAT68_", 'K', n));
    const Source yield = material.Ref(kYieldCurves[n - 1]);
    if (stiffness == 0 || !yield || yield.Int("numberofpoints") <= 1) continue;
    const CurveFactors given = CurveFactors::Of(yield);
    const CurveFactors factors{given.x_scale, given.y_scale, given.x_shift,
                               given.y_shift + material.Real(kPreloads[n - 1])};
    const std::string title = "Recaluclated_Curve_" + std::to_string(yield.id()) + "_MatL68_" +
                              std::to_string(material.id());
    const Target made = NewLawFunction(context, material, title,
                                       MadeSymmetric(Curve::AsWritten(yield), stiffness), factors);
    if (made) law.Refer(Nth("fct_ID1", n), made).Set(Nth("H", n), 1);
  }
  WriteFailureLimits(law, material, true);
}

}  // namespace quarion::sdiD2Q
