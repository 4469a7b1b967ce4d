#include "convert/materials/hardening.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr int kPairs = 8;

/// The yield curve from the pairs of the card, in the order given. After the first pair, one of
/// zero strain or stress is no point.
Curve YieldPoints(const Source& material) {
  Curve curve;
  for (int i = 1; i <= kPairs; ++i) {
    const double strain = material.Real("EPS" + std::to_string(i));
    const double stress = material.Real("ES" + std::to_string(i));
    if (curve.points.empty() || (strain != 0 && stress != 0))
      curve.points.push_back({strain, stress});
  }
  return curve;
}

/// Failure at the plastic strain FAIL, and ductile damage from the strain EPSD on. Gives whether
/// the first was made.
bool AddFailures(const Source& material, MaterialContext& context) {
  const bool fails = material.Real("FAIL") > 0;
  if (fails) {
    context.NewFailure("/FAIL/JOHNSON", material.title())
        .Copy(material, "FAIL", "D1")
        .Set("IFAIL_SH", 2);
  }
  if (material.Real("LSD_EPSD") > 0) {
    // Numbered by the model, as its cards were before the pass numbered failure cards.
    context.conversion.Create("/FAIL/LEMAITRE", material.title())
        .Refer("mat_id", context.law)
        .Copy(material,
              {{"LSD_EPSD", "FAIL_EPSD"}, {"LSDYNA_S", "FAIL_S"}, {"LSDYNA_DC", "FAIL_DC"}})
        .LogFrom(material);
  }
  return fails;
}

enum class Law44 { kFewPoints, kPointsWithRates, kCurveWithRates };

void MakeLaw44(const Source& material, MaterialContext& context, Law44 kind,
               const Target& function = {}) {
  CreateLaw44(material, context);
  const Target& law = context.law;
  if (!law) return;
  if (kind != Law44::kFewPoints) law.Set("B", 0.0);
  if (kind == Law44::kPointsWithRates) law.Refer("fct_IDp", function).Set("Optional_card", 1);
  law.Set({{"VP", 0}, {"ISMOOTH", 1}});
  if (AddFailures(material, context)) law.Set("EPS_MAX", 0.0);
}

}  // namespace

/// As piecewise linear plasticity, with its pairs unsorted and fixed rate flags, and a damage card
/// of its own.
void ConvertDamage2(const Source& material, MaterialContext& context) {
  Conversion& conversion = context.conversion;
  const Source hardening_source = material.Ref("LCSS");
  const Source rate_curve = material.Ref("LCSR");
  const bool has_rate_constants = material.Real("C") > 0 && material.Real("P") > 0;

  Hardening hardening;
  if (!hardening_source) {
    const Curve yield = YieldPoints(material);
    if (yield.points.size() < 2) return MakeLaw44(material, context, Law44::kFewPoints);
    const Target function = CreateFunction(conversion, material.title(), yield).LogFrom(material);
    if (!function) return conversion.ReportAbout(kNotConverted, material);
    if (has_rate_constants) {
      return MakeLaw44(material, context, Law44::kPointsWithRates, function);
    }
    hardening = Hardening::ScaledByRate(function.id(), rate_curve);
  } else if (hardening_source.Has("TABLE")) {
    hardening = Hardening::OfTable(hardening_source.Ids(Maybe("CurveIds")), hardening_source);
  } else {
    if (!rate_curve && has_rate_constants) {
      return MakeLaw44(material, context, Law44::kCurveWithRates);
    }
    hardening = Hardening::ScaledByRate(hardening_source.id(), rate_curve);
  }
  if (hardening.functions.empty()) return conversion.ReportAbout(kNotConverted, material);

  const Target law = context.NewMaterial("/MAT/LAW36")
                         .Copy(material, {{"RHO", "RHO_I"}, {"E", "E"}, {"PR", "Nu"}})
                         .Set({{"VP", 0}, {"F_smooth", 1}});
  if (!law) return;
  AddFailures(material, context);
  hardening.WriteTo(law);
}

}  // namespace quarion::sdiD2Q
