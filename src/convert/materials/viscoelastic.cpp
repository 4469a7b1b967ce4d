#include <algorithm>
#include <vector>

#include "convert/core/fields_lost.hpp"
#include "convert//materials/law_cards.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {

/// A value that a curve gives is taken where the curve starts, with the curve's factors. Moduli
/// that are the same, as the law gets them, leave nothing to relax. A curve that the deck lacks
/// leaves the value unknown, and no law is made; a function of the block deck gives it as well.
void ConvertViscoelastic(const Source& material, MaterialContext& context) {
  // Each curve that the deck lacks is named, in one message where there are several.
  std::vector<MissingCards::LackedReference> lacked;
  for (const char* curve : {"G0_CURVES", "GI_CURVES", "BETA_CURVES"}) {
    if (const uint32_t missing = material.Id(curve);
        missing != 0 && !material.Ref(curve) && !HasDeckCurve(context.conversion, missing))
      lacked.push_back({"curve", missing, curve});
  }
  if (lacked.size() == 1) {
    context.conversion.missing_cards.NoteFieldNotConverted(context.conversion, material, "curve",
                                                           lacked[0].id, lacked[0].field);
    return;
  }
  if (!lacked.empty()) {
    context.conversion.missing_cards.NoteEveryReferenceLacking(
        context.conversion, material, "several curves of the material name what the model lacks",
        "its moduli are not known, as several of its curves name what the model lacks", lacked);
    return;
  }
  const Target law = context.NewMaterial("/MAT/LAW34");
  if (!law) return;
  law.Copy(material, {{"RHO", "RHO_I"},
                      {"LSD_MAT_BULK", "K"},
                      {"LSD_MAT_G0", "G0"},
                      {"LSD_MAT_GI", "Gl"},
                      {"LSD_MAT_BETA", "Beta"}});
  struct Modulus {
    const char* curve;
    const char* field;  ///< As the deck's card names it.
    const char* to;
    double value;
    Dimension dimension;
  };
  Modulus moduli[] = {
      {"G0_CURVES", "G0", "G0", material.Real("LSD_MAT_G0"), dimension::kStress},
      {"GI_CURVES", "GI", "Gl", material.Real("LSD_MAT_GI"), dimension::kStress},
      {"BETA_CURVES", "BETA", "Beta", material.Real("LSD_MAT_BETA"), dimension::kRate}};
  for (Modulus& modulus : moduli) {
    // A function of the block deck gives the modulus as well, of an import of other units in
    // those units.
    const Source named =
        CurveUnlessTable(context.conversion, material, modulus.field, material.Ref(modulus.curve));
    const Curve values =
        named ? Curve::Of(named)
              : InDeckUnits(BlockFunctionNamed(context.conversion, material, modulus.curve), {},
                            modulus.dimension)
                    .Moved();
    if (values.points.empty()) continue;
    ReportFirstOrdinateOnly(context.conversion, material, modulus.field, values);
    modulus.value = values.points.front().y;
    law.Set(modulus.to, modulus.value);
  }
  if (moduli[0].value == moduli[1].value)
    TellCountedAbout(context.conversion, kViscoelasticWithoutRelaxation, material, {}, {});
}

void ConvertKelvinMaxwellViscoelastic(const Source& material, MaterialContext& context) {
  context.NewMaterial("/MAT/KELVINMAX")
      .Copy(material, {{"RHO", "RHO_I"}, {"BULK", "K"}, {"GI", "G_inf"}, {"DC", "BETA1"}})
      .Set("G1", material.Real("G0") - material.Real("GI"))
      .Set({{"Astass", 0.0},
            {"Bstass", 0.0},
            {"Kvm", 0.0},
            {"G2", 0.0},
            {"G3", 0.0},
            {"G4", 0.0},
            {"G5", 0.0},
            {"BETA2", 0.0},
            {"BETA3", 0.0},
            {"BETA4", 0.0},
            {"BETA5", 0.0}});
}

/// Two opposite Ogden terms from the bulk modulus, nearly incompressible; the relaxation goes to
/// the law's Prony series, as curves to fit when both are given, else as the card's terms.
void ConvertGeneralViscoelastic(const Source& material, MaterialContext& context) {
  context.NewMaterial("/MAT/LAW42")
      .Copy(material, "Rho", "RHO_I")
      .Set({{"Nu", 0.495}, {"alpha_1", 2.0}, {"alpha_2", -2.0}})
      .Compute(material, "BULK * 0.01", "Mu_1")
      .Compute(material, "-BULK * 0.01", "Mu_2");
  const Target prony = NewLawAddition(context, material, "/VISC/PRONY");
  // A relaxation curve that the deck lacks leaves the series without it.
  // Each is a function of the time alone: a table is told.
  const auto relaxation = [&](const char* field) {
    const bool is_table = material.Ref(field).Has("TABLE") &&
                          !IsTableOfNoCurve(context.conversion, material.Ref(field));
    return is_table
               ? CurveOnlyOrTableTold(context, material, field,
                                      std::string_view(field) == "LSD_LCID"
                                          ? "/VISC/PRONY Ifunc_G, its shear relaxation by the time,"
                                          : "/VISC/PRONY Ifunc_K, its bulk relaxation by the time,")
               : CurveOrTold(context, material, field);
  };
  const Source shear = relaxation("LSD_LCID"), bulk = relaxation("LSD_LCIDK");
  // A function of the block deck holds the factors of its /MOVE_FUNCT: it serves as it stands.
  const auto function_of = [&](const Source& curve, const char* field) {
    return curve ? curve.id() : BlockFunctionNamed(context.conversion, material, field).id;
  };
  // The fit takes each relaxation modulus by time: a block function of an import of other units
  // is copied in the deck's units.
  const auto fitted = [&](const Source& curve, const char* field) -> uint32_t {
    if (curve || !prony) return curve.id();
    return InDeckUnitsId(context.conversion, material, field,
                         BlockFunctionNamed(context.conversion, material, field), dimension::kTime,
                         dimension::kStress);
  };
  const uint32_t shear_function = function_of(shear, "LSD_LCID");
  const uint32_t bulk_function = function_of(bulk, "LSD_LCIDK");
  if (material.Id("LSD_LCID") != 0 && material.Id("LSD_LCIDK") != 0) {
    // The series of a fit holds up to six terms.
    constexpr int kMostTerms = 6;
    for (const char* count : {"NT", "NTK"}) {
      if (const int asked = material.Int(count); asked > kMostTerms) {
        context.conversion.TellRowsNotConverted(
            material, asked, std::string("terms of its fit ") + count, kMostTerms);
      }
    }
    const int terms = std::min(std::max(material.Int("NT"), material.Int("NTK")), kMostTerms);
    prony.Set("Itab", 1).SetCount("M", std::max(terms, 0));
    if (shear_function != 0) prony.Refer("Ifunc_G", "/FUNCT", fitted(shear, "LSD_LCID"));
    if (bulk_function != 0) prony.Refer("Ifunc_K", "/FUNCT", fitted(bulk, "LSD_LCIDK"));
  } else {
    prony.Set("Itab", 0)
        .SetCount("M", material.Reals("GI").size())
        .Copy(material, {{"GI", "G_i"}, {"KI", "Ki"}, {"BETAI", "Beta_i"}, {"BETAKI", "Beta_ki"}});
    // The series is fitted to a shear and a bulk curve together: a curve of one kind alone leaves
    // the card's terms, and is told.
    if (shear_function != 0) context.TellNotConverted("LCID");
    if (bulk_function != 0) context.TellNotConverted("LCIDK");
  }
}

}  // namespace quarion::sdiD2Q
