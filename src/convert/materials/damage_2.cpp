#include "convert/materials/hardening.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr int kPairs = 8;

/// The yield curve from the pairs of the card, in the order given. After the first pair, one of
/// zero strain or stress is no point.
Curve YieldPoints(const Source& material, bool /*names_rate_curve*/) {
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
  // A negative FAIL has LS-DYNA fail the law by the user's own routine, which the model lacks.
  if (material.Real("FAIL") < 0) context.TellNotConverted("FAIL");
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

void FinishLaw44(const Source& material, MaterialContext& context) {
  context.law.Set({{"VP", 0}, {"ISMOOTH", 1}});
  if (AddFailures(material, context)) context.law.Set("EPS_MAX", 0.0);
}

void FinishLaw36(const Source& material, MaterialContext& context, const Source&,
                 const Hardening&) {
  context.law.Set({{"VP", 0}, {"F_smooth", 1}});
  AddFailures(material, context);
}

}  // namespace

/// As piecewise linear plasticity, with its pairs unsorted and fixed rate flags, and a damage card
/// of its own.
void ConvertDamage2(const Source& material, MaterialContext& context) {
  ConvertToLaw36(
      material, context,
      {.yield_points = YieldPoints, .finish_law44 = FinishLaw44, .finish_law36 = FinishLaw36});
}

}  // namespace quarion::sdiD2Q
