#include <numeric>
#include <tuple>
#include <vector>

#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

/// LS-DYNA takes a failure strain of this or more, its default, for none.
constexpr double kNeverFails = 1e20;

/// The Prony terms of the card. They relax the shear stress whatever the bulk modulus K, which is
/// optional and is generally 0; a negative one is no modulus, and leaves the terms out.
struct PronyTerms {
  std::vector<double> moduli;
  std::vector<double> decays;

  static PronyTerms Of(const Source& material) {
    if (material.Real("K") < 0 || material.Count("ArrayCount") == 0) return {};
    return {material.Reals("GI"), material.Reals("BETAI")};
  }
  bool empty() const { return moduli.empty(); }
};

void AddViscosity(const Source& material, MaterialContext& context, const PronyTerms& terms) {
  if (terms.empty()) return;
  const std::vector<double> zeros(terms.moduli.size(), 0.0);
  NewLawAddition(context, material, "/VISC/PRONY")
      .SetCount("M", terms.moduli.size())
      .Copy(material, "K", "K_v")
      .Set({{"G_i", terms.moduli}, {"Beta_i", terms.decays}, {"Ki", zeros}, {"Beta_ki", zeros}});
}

/// A failure strain of its own, or one by strain rate where the law is rate dependent; a negative
/// one stands for a user's failure, which is not converted.
void AddFailure(const Source& material, MaterialContext& context, const PronyTerms& terms,
                bool rate_curves) {
  const double strain = material.Real("FAIL");
  // The failure card takes a curve of the strain rate; a table leaves the failure strain FAIL.
  const Source by_rate =
      CurveOnlyOrAnyTableTold(context, material, "LCFAIL",
                              "/FAIL/TENSSTRAIN fct_ID, the failure strain by the strain rate,");
  // A function of the block deck holds the factors of its /MOVE_FUNCT: it serves as it stands.
  const uint32_t function =
      by_rate ? by_rate.id() : BlockFunctionNamed(context.conversion, material, "LCFAIL").id;
  if (function != 0) {
    // The curve by strain rate takes the place of the one failure strain.
    TakeAsWithoutEffect(material, {"FAIL"});
    const auto sum = [](const std::vector<double>& values) {
      return std::accumulate(values.begin(), values.end(), 0.0);
    };
    const bool viscous = sum(terms.moduli) != 0 && sum(terms.decays) != 0;
    if (material.Real("SRFLAG") == 2 || rate_curves || viscous) {
      // A function of the block deck of an import of other units is copied with its rates in
      // the deck's units.
      context.NewFailure("/FAIL/TENSSTRAIN", material.title())
          .Set({{"EPSILON_T1", 1.0}, {"EPSILON_T2", 1.1}})
          .Refer("fct_ID", "/FUNCT",
                 by_rate ? function
                         : InDeckUnitsId(context.conversion, material, "LCFAIL",
                                         BlockFunctionNamed(context.conversion, material, "LCFAIL"),
                                         dimension::kRate, dimension::kNone));
    } else {
      // A law without rates has no failure by rate.
      context.conversion.TellFieldNotConverted(material, "LCFAIL");
    }
  } else if (strain >= kNeverFails) {
    // The card's default: no failure, for which the model has no card.
    TakeAsWithoutEffect(material, {"FAIL"});
  } else if (strain > 0) {
    NewPlainJohnsonFailure(context, material, "FAIL", 1);
  } else if (strain < 0) {
    const std::string form = Printf("FAIL %g", strain);
    TellCountedAbout(context.conversion, kFailureFormNotConverted, material, form, {}, form);
  }
}

}  // namespace

/// Number 124. The law's rate constant c takes the card's P, as it always has.
void ConvertPlasticityCompressionTension(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW66")
                         .Copy(material, {{"RHO", "RHO_I"}, {"E", "E"}, {"PR", "Nu"}})
                         .Set("Iyld_rate", 1)
                         .Copy(material, {{"P", "c"}, {"EC", "EC"}, {"RPCT", "RPCT"}})
                         .Set("VP", material.Real("SRFLAG") == 2 ? 1 : 0);
  if (!law) return;
  // The law's one rate constant is the card's P: its C has no place there.
  context.unconverted.TellGiven(material, {"C"});
  // The yield stresses by plastic strain, and their scales by the strain rate.
  using namespace dimension;
  if (ReferToSourceCurve(context, material, "LCIDC", "funct_IDc", kNone, kStress))
    law.Set("Fscalec", 0.0);
  if (ReferToSourceCurve(context, material, "LCIDT", "funct_IDt", kNone, kStress))
    law.Set("Fscalet", 0.0);
  bool rate_curves = false;
  for (const auto& [curve, key, scale] : {std::tuple{"LCSRC", "fnYrt_IDc", "Yrate_Fscalec"},
                                          std::tuple{"LCSRT", "fnYrt_IDt", "Yrate_Fscalet"}}) {
    if (ReferToSourceCurve(context, material, curve, key, kRate, kNone)) {
      law.Set({{scale, 0.0}, {"Iyld_rate", 3}});
      rate_curves = true;
    }
  }

  const PronyTerms terms = PronyTerms::Of(material);
  // Terms given beside a negative bulk modulus are told.
  if (terms.empty()) context.unconverted.TellGiven(material, {"GI", "BETAI"});
  AddViscosity(material, context, terms);
  AddFailure(material, context, terms, rate_curves);

  // SRFLAG 2 is viscoplastic; the law's rates are total, and know no deviatoric rate (1).
  if (const double rates = material.Real("SRFLAG"); rates != 0 && rates != 2)
    context.conversion.TellFieldNotConverted(material, "SRFLAG");
  // The law's P_c and P_t are the pressures between which its yield curve passes from that of
  // compression to that of tension: the card's PC and PT. The law has no pressure cutoff, so the
  // cutoffs that PCUTF 1 turns on are told; without their flag they are off.
  law.Copy(material, {{"PC", "P_c"}, {"PT", "P_t"}}).Set({{"F_smooth", 1}, {"F_cut", 0.0}});
  const double cut_flag = material.Real("PCUTF");
  if (cut_flag == 1) {
    context.unconverted.TellGiven(material, {"PCUTC", "PCUTT"});
  } else {
    if (cut_flag != 0) context.conversion.TellFieldNotConverted(material, "PCUTF");
    TakeAsWithoutEffect(material, {"PCUTC", "PCUTT"});
  }
}

}  // namespace quarion::sdiD2Q
