#include <cmath>

#include "runtime/text/numbers.hpp"

#include "convert/core/field_census.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The flag of a field whose sign is an option: `positive` above 0, `negative` below, none at 0.
void SetBySign(const Target& law, const Key& key, double value, int positive, int negative) {
  if (value > 0) law.Set(key, positive);
  if (value < 0) law.Set(key, negative);
}

/// The order of the rate law of one mode, which the signs of its two yield stresses give.
void SetOrder(const Target& law, const Key& key, double low_rate, double high_rate) {
  if (low_rate < 0) SetBySign(law, key, high_rate, 2, 1);
}

}  // namespace

/// Number 169: a renaming.
void ConvertArupAdhesive(const Source& material, MaterialContext& context) {
  context.NewMaterial("/MAT/LAW169")
      .Copy(material, {{"E", "E"},
                       {"RHO", "Rho_I"},
                       {"Nu", "PR"},
                       {"LSD_MAT169_TENMAX", "TENMAX"},
                       {"LSD_MAT169_GCTEN", "GCTEN"},
                       {"LSD_MAT169_SHRMAX", "SHRMAX"},
                       {"LSD_MAT169_GCSHR", "GCSHR"},
                       {"LSD_MAT169_PWRT", "PWRT"},
                       {"LSD_MAT169_PWRS", "PWRS"},
                       {"LSD_MAT169_SHRP", "SHRP"},
                       {"LSD_MAT169_SHT_SL", "MAT169_SHT_SL"}});
}

/// Number 138. A peak traction given as a curve of element size is a scale of 1 on that curve;
/// one of 0 follows from the energy and the separation at failure.
void ConvertCohesiveMixedMode(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW117");
  if (!law) return;
  const auto peak = [&](const char* traction, const char* is_curve, const char* curve,
                        const char* energy, const char* separation, const char* to,
                        const char* function) {
    double value = material.Real(traction);
    if (material.Get<bool>(Key(is_curve))) {
      if (const Source given = CurveOnlyOrAnyTableTold(
              context, material, curve,
              Printf("/MAT/LAW117 %s, its scale of the peak by the size,", function))) {
        law.Refer(function, "/FUNCT", given.id());
      } else if (const BlockFunction block =
                     BlockFunctionNamed(context.conversion, material, curve)) {
        // The peak by element size, of an import of other units in those units.
        law.Refer(function, "/FUNCT",
                  InDeckUnitsId(context.conversion, material, curve, block, dimension::kLength,
                                dimension::kStress));
      }
      value = 1.0;
    }
    const double at_failure = material.Real(separation);
    // The separation at failure gives the peak only where the card gives none.
    if (value != 0) TakeAsWithoutEffect(material, {separation});
    law.Set(to, value == 0 && at_failure > 0 ? 2.0 * material.Real(energy) / at_failure : value);
  };
  peak("T", "T_IS_CURVE", "T_AsCurve", "GIC", "UND", "MAT_TMAX_N", "MAT_Fct_TN");
  peak("S", "S_IS_CURVE", "S_AsCurve", "GIIC", "UTD", "MAT_TMAX_S", "MAT_Fct_TT");

  if (const double exponent = material.Real("XMU"); exponent > 0) {
    law.Set({{"MAT_EXP_G", exponent}, {"MAT_EXP_BK", 0.0}, {"MAT_IRUPT", 1}});
  } else if (exponent < 0) {
    law.Set({{"MAT_EXP_G", 0.0}, {"MAT_EXP_BK", -exponent}, {"MAT_IRUPT", 2}});
  }
  if (const double per_area = material.Real("ROFLG"); per_area == 0 || per_area == 1)
    law.Set("MAT_IMASS", per_area == 1 ? 1 : 2);
  else
    context.conversion.TellFieldNotConverted(material, "ROFLG");
  // A blank or 0 exponent is the card's default of 1, as LS-DYNA reads it.
  double exponent = 1.0;
  material.GetValue("GAMMA", exponent);
  law.Set("MAT_GAMMA", exponent)
      .Copy(material, {{"EN", "MAT_E_ELAS_N"},
                       {"ET", "MAT_E_ELAS_S"},
                       {"RO", "MAT_RHO"},
                       {"GIC", "MAT_GIC"},
                       {"GIIC", "MAT_GIIC"}});
  // Below 0 the count is that of a Newton-Cotes rule, which the law does not take: the count
  // stays and the rule is told.
  if (const double failed = material.Real("INTFAIL"); failed < 0) {
    law.Set("MAT_IDEL", TruncateToInt(-failed));
    context.conversion.TellFieldNotConverted(material, "INTFAIL");
  } else {
    law.ComputeInt(material, "INTFAIL", "MAT_IDEL");
  }
}

/// Number 240. The law takes magnitudes, and the options that the card puts into signs become
/// flags. A mode's high-rate values only count where its energy is rate dependent.
void ConvertCohesiveElastoplasticRate(const Source& material, MaterialContext& context) {
  for (const char* option : {"THERMAL", "3MODES"}) {
    if (material.Has(option))
      return context.conversion.missing_cards.NoteBecause(
          context.conversion, material, "its option _%s is not converted", option);
  }
  const auto real = [&](const char* key) { return material.Real(key); };
  const double g1 = real("LSD_MAT240_G1C_0"), g2 = real("LSD_MAT240_G2C_0");
  const double t0 = real("T0"), t1 = real("T1"), s0 = real("S0"), s1 = real("S1");
  const double fg1 = real("LSD_MAT240_FG1"), fg2 = real("LSD_MAT240_FG2");
  const Target law = context.NewMaterial("/MAT/LAW116")
                         .Set({
                             {"MAT_RHO", real("Rho")},
                             {"E", real("EMOD")},
                             {"G", real("GMOD")},
                             {"Thick", real("LSD_MAT240_THICK")},
                             {"MAT_GC1_ini", std::abs(g1)},
                             {"MAT_GC1_inf", g1 < 0 ? std::abs(real("G1C_INF")) : 0.0},
                             {"MAT_SRATG1", g1 < 0 ? real("EDOT_G1") : 0.0},
                             {"MAT_SIGA1", std::abs(t0)},
                             {"MAT_SIGB1", std::abs(t1)},
                             {"MAT_SRATE1", t1 != 0 ? real("EDOT_T") : 0.0},
                             {"MAT_FG1", std::abs(fg1)},
                         });
  SetBySign(law, "MAT_FAIL1", fg1, 1, 2);
  law.Set({
      {"MAT_GC2_ini", std::abs(g2)},
      {"MAT_GC2_inf", g2 < 0 ? std::abs(real("G2C_INF")) : 0.0},
      {"MAT_SRATG2", g2 < 0 ? real("EDOT_G2") : 0.0},
      {"MAT_SIGA2", std::abs(s0)},
      {"MAT_SIGB2", std::abs(s1)},
      {"MAT_SRATE2", s1 != 0 ? real("EDOT_S") : 0.0},
      {"MAT_FG2", std::abs(fg2)},
  });
  SetBySign(law, "MAT_FAIL2", fg2, 1, 2);
  SetOrder(law, "MAT_ORDER1", t0, t1);
  SetOrder(law, "MAT_ORDER2", s0, s1);
  // The density is per volume (0) or per area (1); the law knows no other.
  if (const double per_area = real("ROFLG"); per_area == 1 || per_area == 0)
    law.Set("Imass", per_area == 1 ? 1 : 2);
  else
    context.conversion.TellFieldNotConverted(material, "ROFLG");
  // The law deletes an element once one point fails: another count, or a count of a
  // Newton-Cotes rule (below 0), is told.
  if (const double failed = real("INTFAIL"); failed != 0) {
    law.Set("Idel", 1);
    if (failed != 1) context.conversion.TellFieldNotConverted(material, "INTFAIL");
  }
}

}  // namespace quarion::sdiD2Q
