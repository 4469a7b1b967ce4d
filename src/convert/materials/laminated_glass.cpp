#include <string>

#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {

/// Two brittle laws, one for the glass and one for the polymer between its layers. The polymer
/// takes the card's id by the usual rule, the glass a new one; the part refers to the glass, and
/// the shell properties find the polymer by the card's id.
void ConvertLaminatedGlass(const Source& material, MaterialContext& context) {
  constexpr std::string_view kKeyword = "/MAT/PLAS_BRIT";
  Conversion& conversion = context.conversion;
  const Target polymer =
      conversion.Create(kKeyword, material.title() + "- polymer", context.LawId());
  context.law = conversion.Create(kKeyword, material.title() + "- Glass",
                                  conversion.GetNewId(IdGroup::kMaterial));

  // The polymer is logged first: the shell properties take the law logged just before a glass as
  // its interlayer.
  polymer.LogFrom(material)
      .Copy(material, {{"RHO", "RHO_I"}, {"EP", "E"}, {"PRP", "NU"}, {"SYP", "a"}, {"ETP", "b"}})
      .Set("n", 1.0);
  context.law.LogFrom(material)
      .Copy(material, {{"RHO", "RHO_I"},
                       {"EG", "E"},
                       {"PRG", "NU"},
                       {"SYG", "a"},
                       {"ETG", "b"},
                       {"EFG", "EPS_t1"},
                       {"EFG", "EPS_t2"}})
      .Compute(material, "EFG + 0.05", "EPS_m1")
      .Compute(material, "EFG + 0.05", "EPS_m2")
      .Compute(material, "EFG + 0.1", "EPS_f1")
      .Compute(material, "EFG + 0.1", "EPS_f2")
      .Set("n", 1.0);
}

}  // namespace quarion::sdiD2Q
