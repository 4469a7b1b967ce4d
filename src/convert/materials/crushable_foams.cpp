#include <algorithm>
#include <cmath>
#include <utility>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {

/// The yield stress goes against the volumetric strain, 1 minus the relative volume, positive in
/// compression, as the law wants it and as decks mostly give it. A curve given on the compression
/// side with negative strains alone is mirrored into rising positive ones; any other is kept as it
/// stands, for mirroring it would leave the foam without strength where it is crushed.
void ConvertCrushableFoam(const Source& material, MaterialContext& context) {
  if (!HasHardeningCurve(context, material, "LSD_LCID")) return;
  const Target law = context.NewMaterial("/MAT/LAW33");
  law.Copy(material, {{"RHO", "RHO_I"}, {"E", "MAT_E"}, {"TSC", "MAT_SIGT_CUTOFF"}}).Set("Ka", 2);
  const Source yield = CurveUnlessTable(context.conversion, material, "LSD_LCID",
                                        material.Ref("LSD_LCID"), law, "FUN_A1");
  // A function of the block deck gives its points as well, its stresses in the units of its
  // /UNIT, which an import may give it.
  const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LSD_LCID");
  Curve compression =
      yield ? Curve::Of(yield) : block.Moved().With({1, block.units.Stress()});
  if (!law || compression.points.empty()) return;
  const bool negative_side =
      std::ranges::none_of(compression.points, [](Point p) { return p.x > 0; }) &&
      std::ranges::any_of(compression.points, [](Point p) { return p.x < 0; });
  if (negative_side) {
    compression = compression.Map([](Point p) { return Point{-p.x, p.y}; });
    std::ranges::reverse(compression.points);
  }
  law.Refer("FUN_A1", NewLawFunction(context, material, material.title(), compression));
}

/// The pressure curve turns from logarithmic into engineering volumetric strain, and from the
/// compression side, where the deck gives it, to the positive one. The elastic constants follow
/// from the shear and bulk moduli, which must not both be 0.
void ConvertSoilAndFoam(const Source& material, MaterialContext& context) {
  const double shear = material.Real("G"), bulk = material.Real("BULK");
  const double poisson = (3 * bulk - 2 * shear) / (6 * bulk + 2 * shear);
  if (!IsComputable(context.conversion, material,
                    "the Poisson's ratio " + DeckFormula(material, "(3*BULK-2*G)/(6*BULK+2*G)"),
                    poisson)) return;
  const Target law = context.NewMaterial("/MAT/LAW21");
  if (!law) return;
  law.Copy(material, {{"RHO", "RHO_I"}, {"A0", "A0"}, {"A1", "A1"}, {"A2", "A2"}, {"PC", "P_min"}})
      .Compute(material, "9*G*BULK/(3*BULK+G)", "E")
      .Set({{"Nu", std::clamp(poisson, 0.0, 0.495)},
            {"B", material.Real("VCR") == 1.0 ? 0.0 : bulk},
            {"Mu_max", 0.0}})
      .Compute(material, "BULK/100.0", "Kt");
  // VCR is 1 for unloading along the loading curve and 0 for the card's volumetric crushing.
  if (const double crushing = material.Real("VCR"); crushing != 0 && crushing != 1)
    context.conversion.TellFieldNotConverted(material, "VCR");

  Curve pressure;
  std::string title;
  CurveFactors factors;
  std::string_view given = "EPS1";
  // A pressure curve that neither deck has leaves the card's own pairs of strain and pressure.
  if (const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LCID")) {
    given = "LCID";
    // As for a curve of the deck: the strain's factors first, the pressure's on the function,
    // which puts the pressures of an import of other units into the deck's units as well.
    const CurveFactors& moved = block.factors;
    const double stress = block.units.Stress();
    pressure = block.points.With({moved.x_scale, 1, moved.x_shift, 0});
    title = Printf("Recalculated_%u_MatL121_%u", block.id, material.id());
    factors = {1, moved.y_scale * stress, 0, moved.y_shift * stress};
  } else if (const Source curve = CurveOrTold(context, material, "LCID")) {
    given = "LCID";
    // The strain's factors act on the logarithmic strain that the deck gives, so they go before
    // it becomes an engineering one; the pressure's scale and offset stay with the function.
    const double strain_scale = std::abs(curve.RealOr("SFA", 1));
    pressure =
        Curve::AsWritten(curve).With({strain_scale, 1, curve.Real("OFFA") * strain_scale, 0});
    title = Printf("Recalculated_%u_MatL121_%u", curve.id(), material.id());
    const double pressure_scale = std::abs(curve.RealOr("SFO", 1));
    factors = {1, pressure_scale, 0, curve.Real("OFFO") * pressure_scale};
  } else {
    // The pairs that the card leaves blank read as the origin, which the curve takes once: more
    // would repeat its abscissa, or, after a point in tension, run it backwards.
    bool has_origin = false;
    for (int pair = 1; pair <= 10; ++pair) {
      const Point point{material.Real(Printf("EPS%d", pair)), material.Real(Printf("P%d", pair))};
      if (point == Point{} && std::exchange(has_origin, true)) continue;
      pressure.points.push_back(point);
    }
    title = Printf("EPS-P_curve_MatL121_%u", material.id());
  }
  const auto negative = std::ranges::count_if(pressure.points, [](Point p) { return p.x < 0; });
  const auto positive = std::ranges::count_if(pressure.points, [](Point p) { return p.x > 0; });
  if (negative == 0) {
    // The deck's volumetric strains are logarithmic, negative in compression.
    TellFieldLost(context.conversion, material, std::string(given),
                  "/MAT/LAW21 has no pressure curve in func_IDf, since it gives no pressure in "
                  "compression, where the volumetric strain is negative");
    return;
  }
  Curve engineering;
  for (const Point& point : pressure.points) {
    if (positive > 0 && point.x >= 0) {
      engineering.points.push_back({std::exp(point.x) - 1, point.y});
    } else if (positive == 0 && point.x <= 0) {
      engineering.points.push_back({std::exp(std::abs(point.x)) - 1, point.y});
    }
  }
  // The curve runs by rising strain, whichever way the card gives its pairs: from the origin into
  // compression, as the card's pairs mostly run, or back from the most compressed. A card's order
  // of equal strains is kept.
  std::ranges::stable_sort(engineering.points, {}, &Point::x);
  law.Refer("func_IDf", NewLawFunction(context, material, title, engineering, factors));
}

}  // namespace quarion::sdiD2Q
