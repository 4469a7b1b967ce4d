#include "convert/materials/laws.hpp"
#include "convert/materials/material_pass.hpp"
#include "runtime/host/dyna_numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr int kLinearPolynomial = 1;
constexpr int kGruneisen = 4;

/// The reference volume V0 is relative to the material's density, which the block format wants
/// as the reference density itself.
void SetReferenceDensity(const Target& eos, const Key& key, const Source& card,
                         const Source& material) {
  if (const double volume = card.Real("V0"); volume > 0) {
    eos.Set(key, material.Real(Maybe("RHO")) * volume);
  }
}

}  // namespace

void TellEquationOfStateNotConverted(Conversion& conversion, const Source& card, uint32_t id) {
  // Once for the cards of its keyword, the others in the roll.
  conversion.TellCounted(
      kNotConverted, card,
      {.cause = {},
       .whom = {},
       .field = {},
       .tell =
           [&conversion, card, id](const std::string&) {
             conversion.ReportOn(
                 card, kNotConverted,
                 id != 0 ? EntityName(card.keyword(), id, card.title()) : EntityName(card));
           }},
      "equations of state");
}

bool IsConvertedEquationOfState(std::string_view keyword) {
  const int number = DynaEosNumber(keyword);
  return number == kLinearPolynomial || number == kGruneisen;
}

void ConvertEquationOfState(const Source& material, MaterialContext& context) {
  const Source& card = context.eos;
  if (!IsConvertedEquationOfState(card.base_keyword()))
    return TellEquationOfStateNotConverted(context.conversion, card);
  const int number = DynaEosNumber(card.base_keyword());
  // The solver pairs a material and its equation of state by their id, so a law that made its
  // own keeps it.
  const uint32_t id = context.law.id();
  if (id != 0 && context.conversion.FindTarget("/EOS", id)) {
    return context.conversion.missing_cards.NoteBecause(
        context.conversion, card, "the law made of %s brings an equation of state of its own",
        EntityName(material));
  }
  if (number == kLinearPolynomial) {
    const Target eos = context.conversion.Create("/EOS/POLYNOMIAL", card.title(), id)
                           .Set({{"EOS_Keyword", "POLYNOMIAL"}, {"EOS_Options", 3}})
                           .CopySame(card, {"C0", "C1", "C2", "C3", "C4", "C5", "C6"})
                           .Copy(card, "E0", "MAT_EA")
                           .LogFrom(card);
    SetReferenceDensity(eos, "V0", card, material);
  } else {
    const Target eos = context.conversion.Create("/EOS/GRUNEISEN", card.title(), id)
                           .Set({{"EOS_Keyword", "GRUNEISEN"}, {"EOS_Options", 2}})
                           .CopySame(card, {"C", "S1", "S2", "S3"})
                           .Copy(card, {{"GAMAO", "Y0"}, {"A", "MAT_A"}, {"E0", "E0"}})
                           .LogFrom(card);
    SetReferenceDensity(eos, "RHO_0", card, material);
  }
}

}  // namespace quarion::sdiD2Q
