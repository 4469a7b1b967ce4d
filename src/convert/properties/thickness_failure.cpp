#include "convert/materials/add_ons.hpp"
#include "convert/properties/builders.hpp"

// LS-DYNA counts the integration points that must fail before a shell is deleted; the solver takes
// the share of the thickness that they stand for.

namespace quarion::sdiD2Q {
namespace {

/// Whether the material has a card of the kind to take the share.
bool SetOnFailureCards(const PropertyContext& context, std::string_view keyword,
                       const Key& attribute, double share) {
  const std::vector<Target>& cards =
      context.failure_cards->FailuresOf(keyword, context.MaterialId());
  for (const Target& card : cards) card.Set(attribute, share);
  return !cards.empty();
}

/// The same for the cards that the material made itself (FailuresMadeBy).
bool SetOnOwnFailureCards(const PropertyContext& context, std::string_view keyword,
                          const Key& attribute, double share) {
  const std::vector<Target> cards =
      context.failure_cards->FailuresMadeBy(keyword, context.MaterialId(), context.material);
  for (const Target& card : cards) card.Set(attribute, share);
  return !cards.empty();
}

}  // namespace

const std::vector<Source>& FailureCards::ErosionOf(uint32_t source_material) {
  if (!erosion_) {
    erosion_.emplace();
    for (const Source& erosion : conversion_.Sources("*MAT_ADD_EROSION")) {
      // Not _OLD, which no converter takes.
      if (erosion.base_keyword() == "*MAT_ADD_EROSION")
        (*erosion_)[erosion.Id("MID")].push_back(erosion);
    }
  }
  static const std::vector<Source> kNone;
  const auto found = erosion_->find(source_material);
  return found == erosion_->end() ? kNone : found->second;
}

const std::vector<Target>& FailureCards::FailuresOf(std::string_view keyword, uint32_t material) {
  auto found = failures_.find(keyword);
  if (found == failures_.end()) {
    found = failures_.try_emplace(std::string(keyword)).first;
    for (const Target& card : conversion_.Targets(keyword))
      found->second[card.Id("mat_id")].push_back(card);
  }
  static const std::vector<Target> kNone;
  const auto cards = found->second.find(material);
  return cards == found->second.end() ? kNone : cards->second;
}

std::vector<Target> FailureCards::FailuresMadeBy(std::string_view keyword, uint32_t material,
                                                 const Source& law) {
  std::vector<Target> made;
  for (const Target& card : FailuresOf(keyword, material)) {
    if (conversion_.OriginOf(card).GetHandle().object == law.GetHandle().object)
      made.push_back(card);
  }
  return made;
}

void SetErosionThicknessFailure(const PropertyContext& context, const Target& property,
                                int points) {
  const ShellFailure shell{true, context.section.Int("ELFORM"), points};
  for (const Source& erosion : context.failure_cards->ErosionOf(context.material.id())) {
    // A 0 reads as the blank, LS-DYNA's one point, as the erosion's own cards take it; below 0,
    // a percentage of the layers or, past 100, of the points.
    const double numfip = erosion.Real("NUMFIP");
    const double share = !shell.IsMultiPoint() ? shell.ThicknessShare(numfip)
                         : numfip > 0          ? numfip / (4.0 * points)
                                               : ShellFailure::PercentShare(numfip);
    property.Set("P_Thick_Fail", share);
    SetOnFailureCards(context, "/FAIL/TAB2", "PTHICKFAIL", share);
  }
}

void SetDamageThicknessFailure(const PropertyContext& context, int points) {
  if (points == 0) return;
  const Source& material = context.material;
  const Key numint = Maybe("NUMINT");
  const double count = context.material_number == 81    ? material.Int(numint)
                       : context.material_number == 123 ? material.Real(numint)
                                                        : 0.0;
  // A count of 0, every point in LS-DYNA, gives a share of 0, which the solver reads as its default
  // of the whole thickness. Else it counts points through the thickness, on every formulation
  // (below 0, the percentage of the layers, counted whole), and the solver's share is the
  // thickness that they hold, as for the failed points of an erosion card.
  const ShellFailure shell{true, context.section.Int("ELFORM"), points};
  const double share = count == 0 ? 0.0 : shell.ThicknessShare(count);
  // The law's own criteria: an erosion or damage card keeps the share of its NUMFIP.
  const bool by_table = SetOnOwnFailureCards(context, "/FAIL/TAB1", "P_THICKFAIL", share);
  const bool by_criteria = SetOnOwnFailureCards(context, "/FAIL/GENE1", "Pthickfail", share);
  if (by_table || by_criteria) TakeForPart(material, {"NUMINT"});
}

}  // namespace quarion::sdiD2Q
