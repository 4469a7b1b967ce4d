#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "convert/core/entity_name.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr const char* kIntegersWithoutPlace[] = {"P",   "Q",   "NHV", "NHVT", "NL1", "NL2",
                                                 "NL3", "NL4", "NL5", "NL6",  "NL7", "NL8"};
constexpr const char* kRealsWithoutPlace[] = {"XC1", "YC1", "ZC1", "XC2", "YC2", "ZC2"};

}  // namespace

/// Each card regularises the law that its part was given, which the solver finds by its id: a
/// material split over sections, or whose id was taken, has laws of other ids. A card whose part
/// has no law, or that would give a law a second length, is reported as not converted. What the
/// block card has no place for is told once for each field.
void ConvertNonlocal(Conversion& conversion) {
  const auto tell = [&](const Source& card, std::string_view field) {
    conversion.TellFieldNotConverted(card, field);
  };
  for (const Source& card : conversion.Sources("*MAT_NONLOCAL")) {
    const Source part = card.Ref("PID");
    const uint32_t law = part ? conversion.ConvertedPart(part.id()).Id("mat_ID") : 0;
    if (law == 0) {
      conversion.missing_cards.NoteBecause(
          conversion, card, "PID names part %u, whose material was not converted", card.Id("PID"));
      continue;
    }
    // The block regularisation has a length only: its weighting, the history variables that it
    // averages and its symmetry planes are the solver's own.
    for (const char* field : kIntegersWithoutPlace) {
      if (card.Int(Maybe(field)) != 0) tell(card, field);
    }
    for (const char* field : kRealsWithoutPlace) {
      if (card.Real(Maybe(field)) != 0) tell(card, field);
    }
    if (const Target earlier = conversion.FindTarget("/NONLOCAL/MAT", law)) {
      // One that repeats the length of the law's card adds nothing, and is used all the same.
      if (earlier.Real("LENGTH") != card.Real("L")) {
        conversion.missing_cards.NoteBecause(
            conversion, card,
            "L %g differs from the %g that an earlier card gives the "
            "law of the same material",
            card.Real("L"), earlier.Real("LENGTH"));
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
