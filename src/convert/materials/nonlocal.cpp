#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {

/// Each card regularises the law that its part was given, which the solver finds by its id: a
/// material split over sections, or whose id was taken, has laws of other ids. A card whose part
/// has no law, or that would give a law a second length, is reported as not converted.
void ConvertNonlocal(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*MAT_NONLOCAL")) {
    const Source part = card.Ref("PID");
    const uint32_t law = part ? conversion.ConvertedPart(part.id()).Id("mat_ID") : 0;
    if (law == 0) {
      conversion.ReportAbout(kNotConverted, card);
      continue;
    }
    if (const Target earlier = conversion.FindTarget("/NONLOCAL/MAT", law)) {
      // One that repeats the length of the law's card adds nothing, and is used all the same.
      if (earlier.Real("LENGTH") != card.Real("L")) {
        conversion.ReportAbout(kNotConverted, card);
      } else {
        conversion.log.MarkUsed(card.GetHandle());
      }
      continue;
    }
    conversion.SetCurrentInclude(card);
    conversion.Create("/NONLOCAL/MAT", card.title(), law)
        .Copy(card, "L", "LENGTH")
        .Set("LE_MAX", 0.0)
        .LogFrom(card);
  }
}

}  // namespace quarion::sdiD2Q
