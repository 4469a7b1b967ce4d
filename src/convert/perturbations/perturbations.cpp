#include "convert/core/auxiliary.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/messages.hpp"
#include "convert/perturbations/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Perturbations read from a file have no counterpart.
inline constexpr Message kPerturbationNotConverted{25, MessageLevel::kWarning};
constexpr int kFromFile = 3;

}  // namespace

void ConvertPerturbations(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*PERTURBATION_NODE")) {
    const uint32_t id = conversion.IdIfFree("/RANDOM", card.id());
    const int type = card.Int("TYPE");
    if (type == kFromFile) {
      TellCountedAbout(conversion, kPerturbationNotConverted, card, "", "perturbations");
      continue;
    }
    const Source nodes = card.Ref("NSID");
    // Shaking every node in place of a set that is not there would move the whole model.
    if (!nodes && card.Id("NSID") != 0) {
      conversion.missing_cards.NoteFieldNotConverted(conversion, card, SetKindName("*SET_NODE"),
                                                     card.Id("NSID"), "NSID");
      continue;
    }
    // The system of the perturbation is not converted; one that the deck lacks is told as such.
    HasReferenced(conversion, card, Maybe("CID"));
    const Target noise = conversion.Convert(card, nodes ? "/RANDOM/GRNOD" : "/RANDOM", id);
    if (nodes) noise.ReferToSet("GRNOD_ID", "*SET_NODE", card, "NSID");
    // The harmonic and random kinds have an amplitude; for the others the scale is the size.
    const double scale = card.Real("SCL");
    noise.Set("XALEA", type == 1 || type == 8 ? card.Real("AMPL") * scale : scale);
  }
}

}  // namespace quarion::sdiD2Q
