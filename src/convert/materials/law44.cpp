/*
 * Converts a card with a yield stress and tangent modulus to /MAT/LAW44, checking the hardening
 * modulus first so that an uncomputable one creates no law.
 */
#include "convert/core/entity_name.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {

// E 200000 and ETAN 2000 give 4e8 / 198000, about 2020; equal moduli divide by zero, hence the
// caller's check.
double TangentHardening(const Source& material) {
  const double young = material.Real("E"), tangent = material.Real("ETAN");
  return tangent * young / (young - tangent);
}

std::string TangentHardeningText(const Source& material) {
  return "the hardening modulus " + DeckFormula(material, "E*ETAN/(E-ETAN)");
}

void CreateLaw44(const Source& material, MaterialContext& context) {
  if (!IsComputable(context.conversion, material, TangentHardeningText(material),
                    TangentHardening(material))) return;
  const Target law = context.NewMaterial("/MAT/LAW44");
  law.Copy(material,
           {{"E", "E"}, {"PR", "nu"}, {"RHO", "RHO_I"}, {"C", "C"}, {"P", "P"}, {"SIGY", "A"}})
      .Compute(material, "ETAN*E/(E-ETAN)", "B")
      .Set({{"ISMOOTH", 1}, {"n", 1.0}, {"VP", TruncateToInt(material.Real(Maybe("VP")))}});
  if (material.Real(Maybe("FAIL")) > 0) law.Copy(material, "FAIL", "EPS_MAX");
  // This writes into context.law, so it must follow NewMaterial. An LCSS of 0 returns false and
  // leaves Optional_card unset.
  if (ReferToSourceCurve(context, material, "LCSS", "fct_IDp", dimension::kNone,
                         dimension::kStress))
    law.Set("Optional_card", 1);
}

}  // namespace quarion::sdiD2Q
