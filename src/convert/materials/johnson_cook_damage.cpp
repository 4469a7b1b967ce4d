#include <algorithm>

#include "convert/core/field_census.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {

/// The damage becomes a forming limit that is the same for every minor strain: the strain at
/// which the card starts to damage, beyond the elastic one. A card without a modulus has no
/// elastic strain to add, rather than an infinite one. The card's default start, which a blank or
/// a 0 gives, is one that no strain reaches: it needs no limit.
void ConvertMaterial99(const Source& material, MaterialContext& context) {
  constexpr double kNeverDamages = 1e17;
  const Target law = context.NewMaterial("/MAT/PLAS_JOHNS");
  if (!law) return;
  const double damage_start = material.Real("PSFAIL");
  if (damage_start > 0 && damage_start < kNeverDamages) {
    const double modulus = material.Real("E");
    const double limit = (modulus == 0 ? 0 : material.Real("A") / modulus) + damage_start;
    const Target card = context.NewFailure("/FAIL/FLD", material.title());
    const Target curve =
        NewLawFunction(context, material, material.title(), Curve{{{-1, limit}, {1, limit}}});
    card.Refer("fct_ID", curve).Set({{"Ifail_sh", 2}, {"Ixfem", 0}});
  }
  // A blank or 0 reference rate is the card's default of 1, as LS-DYNA reads it.
  const double reference_rate = material.Real("EPSO");
  // The law has one limit of stress: the lower of the two, and the other changes nothing.
  const double largest = material.Real("SIGMAX"), saturation = material.Real("SIGSAT");
  TakeAsWithoutEffect(material, {saturation > largest ? "SIGSAT" : "SIGMAX"});
  law.Set(
      {{"SIG_max0", std::min(largest, saturation)}, {"EPS_DOT_0", reference_rate}, {"Fsmooth", 1}});
}

}  // namespace quarion::sdiD2Q
