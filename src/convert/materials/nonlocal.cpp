#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {

/// Each card regularises the law that kept the id of its part's material. A second card for the
/// same material would give that law two lengths, so the first one stands.
void ConvertNonlocal(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*MAT_NONLOCAL")) {
    const Source part = card.Ref("PID");
    if (!part) continue;
    const uint32_t material = part.Id("MID");
    if (conversion.FindTarget("/NONLOCAL/MAT", material)) continue;
    conversion.SetCurrentInclude(card);
    conversion.Create("/NONLOCAL/MAT", card.title(), material)
        .Copy(card, "L", "LENGTH")
        .Set("LE_MAX", 0.0)
        .LogFrom(card);
  }
}

}  // namespace quarion::sdiD2Q
