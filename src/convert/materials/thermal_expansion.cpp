#include <string>

#include <boost/unordered/unordered_flat_map.hpp>

#include "convert/core/entity_name.hpp"
#include "convert/materials/add_ons.hpp"

namespace quarion::sdiD2Q {

namespace {

inline constexpr Message kExpansionOfSharedLaw{330, MessageLevel::kError};

constexpr const char* kExpansionFields[] = {"LCID", "MULT", "LCIDY", "MULTY", "LCIDZ", "MULTZ"};

/// Whether the two cards give the same expansion, which the law then holds for both parts.
bool SameExpansion(const Source& one, const Source& other) {
  for (const char* field : kExpansionFields) {
    const bool is_curve = field[0] == 'L';
    if (is_curve ? one.Id(field) != other.Id(field) : one.Real(field) != other.Real(field))
      return false;
  }
  return true;
}

}  // namespace

/// The expansion goes to the law that the part refers to, under that law's id, which is how the
/// solver pairs them; parts that share a law share its expansion, and the first card wins. A later
/// card of another expansion for a part of that law is told: its part takes the first one.
void ConvertAddThermalExpansion(AddOnContext& context) {
  Conversion& conversion = context.conversion;
  boost::unordered_flat_map<uint32_t, Source> expanding;
  for (const Source& card : conversion.Sources("*MAT_ADD_THERMAL_EXPANSION")) {
    const Source part = card.Ref("PID");
    const Target law = conversion.ConvertedPart(part.id()).Ref("mat_ID");
    if (!part || !law) continue;
    if (const auto [first, is_new] = expanding.try_emplace(law.id(), card); !is_new) {
      const Source& taken = first->second;
      // The same expansion is the law's already: the card is converted with the first.
      if (SameExpansion(card, taken)) {
        conversion.log.MarkUsed(card.GetHandle());
      } else {
        conversion.ReportOn(card, kExpansionOfSharedLaw, EntityName(card),
                            std::string(law.keyword()) + " " + std::to_string(law.id()),
                            ShownId(taken.Ref("PID").id()), conversion.AtLineOf(taken));
      }
      continue;
    }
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
