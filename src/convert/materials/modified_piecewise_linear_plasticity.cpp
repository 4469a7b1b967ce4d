#include <cmath>

#include "convert/core/field_census.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {

/// Piecewise linear plasticity whose failure the failure cards carry, the law's own limit being
/// lifted.
void ConvertModifiedPiecewiseLinear(const Source& material, MaterialContext& context) {
  const int law_number = ConvertPiecewiseLinearPlasticity(material, context);
  const Target& law = context.law;
  if (law_number == 36) {
    law.Set("Eps_max", 0.0);
    if (material.Has("LOG_INTERPOLATION")) law.Set("F_smooth", 2);
  } else if (law_number == 44) {
    law.Set("EPS_MAX", 0.0);
  }
  if (!law) return;

  // Only the RTCL form fails at the strain of its last card.
  if (!material.Has("RTCL")) TakeAsWithoutEffect(material, {"MATL123_EPS0"});
  if (material.Has("RTCL") && material.Real(Maybe("MATL123_EPS0")) > 0) {
    context.NewFailure("/FAIL/RTCL", material.title())
        .Copy(material, "MATL123_EPS0", "MAT_EPSCAL")
        .Set({{"Inst", 1}, {"MAT_N", 0.0}});
  }
  // One card holds all the criteria that apply.
  Target criteria;
  const auto card = [&] {
    if (!criteria) criteria = context.NewFailure("/FAIL/GENE1", material.title());
    return criteria;
  };
  if (material.Real("FAIL") > 0) card().Copy(material, "FAIL", "Eps_eff");
  // A negative FAIL has LS-DYNA fail the law by the user's own routine, which the model lacks.
  if (material.Real("FAIL") < 0) context.TellNotConverted("FAIL");
  if (material.Real("EPSTHIN") > 0) card().Copy(material, "EPSTHIN", "Thinning");
  // A negative one fails the shell by the change of its whole thickness, which no card takes.
  if (material.Real("EPSTHIN") < 0) context.TellNotConverted("EPSTHIN");
  if (const double major = material.Real("EPSMAJ"); major != 0) {
    card().Set("Eps_max", std::abs(major));
  }
  if (material.Real("TDEL") > 0) card().Copy(material, "TDEL", "dtmin");
}

}  // namespace quarion::sdiD2Q
