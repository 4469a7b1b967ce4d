#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A table of one variable that has `value` for every triaxiality.
Target NewFlatTable(MaterialContext& context, const Source& material, double value) {
  return context.conversion
      .Create("/TABLE/1", material.title(), context.conversion.GetNewId(IdGroup::kFunction))
      .Set("dimension", 1)
      .SetCount("curverows", 2)
      .Set("entry_size", 4)
      .Set("table2darray", std::vector<double>{-1, value, 1, value})
      .LogFrom(material);
}

}  // namespace

/// Piecewise linear plasticity, whose damage becomes a tabulated failure model: damage starts at
/// one plastic strain and ends in rupture at another, whatever the triaxiality.
void ConvertPlasticityWithDamage(const Source& material, MaterialContext& context) {
  ConvertPiecewiseLinearPlasticity(material, context);
  const Target law = context.law;
  if (!law) return;
  constexpr double kNever = 1e14;
  const double damage_start = material.RealOr("EPPF", kNever);
  const double rupture = material.RealOr("EPPFR", kNever);

  if (law.keyword() == "/MAT/LAW36") {
    // The law holds its last rate beyond the table, and five times it further still.
    std::vector<double> rates = law.Reals("Eps_dot");
    if (rates.size() > 1) {
      rates.back() *= 5.0;
      law.Set("Eps_dot", rates);
    }
    law.Set("F_smooth", 1);
  } else {
    law.Set("VP", TruncateToInt(material.Real("VP")));
  }

  Target failure;
  const auto failure_card = [&]() -> const Target& {
    if (!failure) failure = context.NewFailure("/FAIL/TAB1", material.title());
    return failure;
  };
  if (damage_start > 0) {
    failure_card().Refer("table2_ID", NewFlatTable(context, material, damage_start));
  }
  if (rupture > 0) {
    failure_card()
        .Refer("table1_ID", NewFlatTable(context, material, rupture))
        .Set({{"Ifail_sh", 2}, {"Ifail_so", 1}});
  }
}

}  // namespace quarion::sdiD2Q
