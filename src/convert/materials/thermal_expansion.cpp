#include <set>

#include "convert/materials/add_ons.hpp"

namespace quarion::sdiD2Q {

/// The expansion goes to the law that the part refers to, under that law's id, which is how the
/// solver pairs them; parts that share a law share its expansion, and the first card wins.
void ConvertAddThermalExpansion(AddOnContext& context) {
  Conversion& conversion = context.conversion;
  std::set<uint32_t> expanding;
  for (const Source& card : conversion.Sources("*MAT_ADD_THERMAL_EXPANSION")) {
    const Source part = card.Ref("PID");
    const Target law = conversion.ConvertedPart(part.id()).Ref("mat_ID");
    if (!part || !law || !expanding.insert(law.id()).second) continue;
    conversion.SetCurrentInclude(part.Ref(Maybe("MID")));
    const Target expansion =
        conversion.Create("/THERM_STRESS/MAT", card.title(), law.id())
            .Set("ID_CARD_EXIST", true)
            .Copy(card, {{"MULT", "Fscale_x"}, {"MULTY", "Fscale_y"}, {"MULTZ", "Fscale_z"}})
            .LogFrom(card);
    ReferToCurve(expansion, "Fct_ID_Tx", card, "LCID");
    ReferToCurve(expansion, "Fct_ID_Ty", card, "LCIDY");
    ReferToCurve(expansion, "Fct_ID_Tz", card, "LCIDZ");
    conversion.Create("/HEAT/MAT", card.title(), law.id());
  }
}

}  // namespace quarion::sdiD2Q
