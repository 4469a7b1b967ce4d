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

void SetOnFailureCards(Conversion& conversion, std::string_view keyword, const Key& attribute,
                       uint32_t material_id, double share) {
  for (const Target& card : conversion.Targets(keyword)) {
    if (card.Id("mat_id") == material_id) card.Set(attribute, share);
  }
}

}  // namespace

void SetErosionThicknessFailure(const PropertyContext& context, const Target& property,
                                int points) {
  const bool is_fully_integrated = IsFullyIntegrated(context.section.Int("ELFORM"));
  const uint32_t material_id = context.MaterialId();
  double failed_layers = 0, share = 0;
  for (const Source& erosion : context.conversion.Sources("*MAT_ADD_EROSION")) {
    if (erosion.Id("MID") != context.material.id()) continue;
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
    SetOnFailureCards(context.conversion, "/FAIL/TAB2", "PTHICKFAIL", material_id, share);
  }
}

void SetDamageThicknessFailure(const PropertyContext& context, int points) {
  if (points == 0) return;
  const Source& material = context.material;
  const Key numint = Maybe("NUMINT");
  const double count = context.material_number == 81    ? material.Int(numint)
                       : context.material_number == 123 ? material.Real(numint)
                                                        : 0.0;
  const uint32_t material_id = context.MaterialId();
  SetOnFailureCards(context.conversion, "/FAIL/TAB1", "P_THICKFAIL", material_id, count / points);
  SetOnFailureCards(context.conversion, "/FAIL/GENE1", "Pthickfail", material_id, count / points);
}

}  // namespace quarion::sdiD2Q
