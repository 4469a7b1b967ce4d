#include <cmath>
#include <cstdlib>

#include "convert/properties/builders.hpp"

// LS-DYNA counts the integration points that must fail before a shell is deleted; the solver takes
// the share of the thickness that they stand for.

namespace quarion::sdiD2Q {
namespace {

bool IsFullyIntegrated(int form) {
  switch (form) {
    case -16:
    case 9:
    case 16:
    case 17:
    case 18:
    case 20:
    case 21:
    case 22:
    case 26:
    case 30:
      return true;
    default:
      return false;
  }
}

/// The share of the thickness that one layer stands for, by the number of points.
double LayerFactor(int points) {
  switch (points) {
    case 2:
      return 0.5;
    case 3:
      return 0.25;
    case 4:
      return 0.1667;
    case 5:
      return 0.125;
    case 6:
      return 0.1;
    case 7:
      return 0.0833;
    default:
      return 0.0;
  }
}

/// A negative NUMFIP is a percentage of the points, below -100 one over 100.
double Percentage(double numfip) {
  const double magnitude = std::abs(numfip);
  return (magnitude > 100 ? magnitude - 100 : magnitude) / 100;
}

void SetOnFailureCards(const PropertyContext& context, std::string_view keyword,
                       const Key& attribute, double share) {
  for (const Target& card : context.failure_cards->FailuresOf(keyword, context.MaterialId()))
    card.Set(attribute, share);
}

}  // namespace

const std::vector<Source>& FailureCards::ErosionOf(uint32_t source_material) {
  if (!erosion_) {
    erosion_.emplace();
    for (const Source& erosion : conversion_.Sources("*MAT_ADD_EROSION"))
      (*erosion_)[erosion.Id("MID")].push_back(erosion);
  }
  return (*erosion_)[source_material];
}

const std::vector<Target>& FailureCards::FailuresOf(std::string_view keyword, uint32_t material) {
  auto found = failures_.find(keyword);
  if (found == failures_.end()) {
    found =
        failures_.emplace(std::string(keyword), std::map<uint32_t, std::vector<Target>>()).first;
    for (const Target& card : conversion_.Targets(keyword))
      found->second[card.Id("mat_id")].push_back(card);
  }
  return found->second[material];
}

void SetErosionThicknessFailure(const PropertyContext& context, const Target& property,
                                int points) {
  const bool is_fully_integrated = IsFullyIntegrated(context.section.Int("ELFORM"));
  double failed_layers = 0, share = 0;
  for (const Source& erosion : context.failure_cards->ErosionOf(context.material.id())) {
    const double numfip = erosion.Real("NUMFIP");
    if (numfip == 0 && is_fully_integrated) continue;
    if (is_fully_integrated) {
      share = numfip > 0 ? numfip / (4.0 * points) : Percentage(numfip);
    } else {
      if (numfip > 0) failed_layers = numfip;
      if (numfip < 0) failed_layers = std::ceil(Percentage(numfip) * points);
      // Without a failed layer there is no share to give; (2K - 1) would make it negative.
      if (failed_layers == 0) continue;
      if (points > 1) share = (2 * failed_layers - 1) * LayerFactor(points);
    }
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
  SetOnFailureCards(context, "/FAIL/TAB1", "P_THICKFAIL", count / points);
  SetOnFailureCards(context, "/FAIL/GENE1", "Pthickfail", count / points);
}

}  // namespace quarion::sdiD2Q
