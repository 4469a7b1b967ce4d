#include <cmath>

#include "convert/core/entity_name.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {

/// Number 103. Each of the card's anisotropy fields feeds both a Lankford ratio and a Hill
/// constant of the law, since the card has no flag that tells which it means.
void ConvertAnisotropicViscoplastic(const Source& material, MaterialContext& context) {
  // The viscous stress VK (eps_dot)^(1/VM) reaches the yield stress at the reference rate.
  const double vk = material.Real("VK");
  const double vm = material.Real("VM");
  const double yield = material.Real("SIGY");
  const double rate = vk != 0 && vm != 0 && yield != 0 ? std::pow(vk / yield, -1.0 / vm) : 0.0;
  if (!IsComputable(context.conversion, material,
                    "the reference strain rate " + DeckFormula(material, "(VK/SIGY)^(-1/VM)"),
                    rate)) return;
  const Target law =
      context.NewMaterial("/MAT/LAW128")
          .Copy(material, {{"RHO", "Rho_i"}, {"E", "E"}, {"PR", "NU"}, {"SIGY", "SIGY"}});
  if (!law) return;
  ReferToSourceCurveOrTable(context, material, "LCSS", "tab_ID", dimension::kNone,
                            dimension::kStress);
  law.Set("CHARD", 0.0)
      .CopySame(material, {"QR1", "CR1", "QR2", "CR2", "QX1", "CX1", "QX2", "CX2"});
  law.Set("EPSP0", rate)
      .Copy(material, {{"VM", "CP"},
                       {"R00_F", "R00"},
                       {"R45_G", "R45"},
                       {"R90_H", "R90"},
                       {"R00_F", "F"},
                       {"R45_G", "G"},
                       {"R90_H", "H"}})
      .CopySame(material, {"L", "M", "N"})
      .Set({{"Fscale", 0.0}, {"Xscale", 0.0}});
  // The law's hardening is isotropic: the card's split of the hardening has no place.
  context.TellIfGiven("ALPHA");

  if (material.Real("FAIL") > 0) {
    context.NewFailure("/FAIL/JOHNSON", material.title())
        .Copy(material, "FAIL", "D1")
        .Set("Ifail_sh", 2);
  }
}

}  // namespace quarion::sdiD2Q
