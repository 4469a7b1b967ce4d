#include <array>
#include <string>

#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/curve_tools.hpp"
#include "convert/materials/material_messages.hpp"
#include "convert/properties/builders.hpp"

// A spot weld beam: a tube whose outer and inner diameters the section gives, of a material that
// yields and fails. The solver takes it as a spring of six directions.

namespace quarion::sdiD2Q {
namespace {

// The constants of the solver's own spot weld, to the digits that it uses.
constexpr double kPi = 3.14159265359;
constexpr double kTwoPi = 6.28318530718;
constexpr double kNinePi = 28.27433388231;

/// A curve that yields at `yield` with the force `force`, hardening by `hardening` per unit more.
Curve YieldCurve(double yield, double force, double hardening, double unit = 1) {
  return {{{-yield - unit, -force - hardening},
           {-yield, -force},
           {0, 0},
           {yield, force},
           {yield + unit, force + hardening}}};
}

}  // namespace

Target ConvertSpotWeldBeamProperty(const PropertyContext& context) {
  Conversion& conversion = context.conversion;
  const Source &section = context.section, &weld = context.material;
  const Target beam = context.NewProperty("/PROP/TYPE13");

  const double rho = weld.Real("Rho"), e = weld.Real("E"), poisson = weld.Real("LSD_MAT100_PR");
  const double hardening = weld.Real("LSD_MAT100_ET");
  const double failure = WeldFailureStrain(conversion, weld);
  // The property fails by deflections alone: the stresses at failure have no place in it.
  for (const char* stress : {"SIGAX", "SIGTU", "DAMAGE_NF"}) {
    if (weld.Has("DAMAGE-FAILURE") && GivesValue(weld, stress))
      conversion.TellFieldNotConverted(weld, stress);
  }
  // A blank diameter at the second node is that of the first, as for any tube.
  const double s1 = section.Real("LSD_THIC1s"), t1 = section.Real("LSD_THIC1t");
  const double outer = (s1 + section.RealOr("LSD_THIC2s", s1)) * 0.5;
  const double inner = (t1 + section.RealOr("LSD_THIC2t", t1)) * 0.5;
  const double wall = outer - inner;
  const double area = (outer * outer - inner * inner) * kPi * 0.25;
  const double polar = outer * outer * outer * outer - inner * inner * inner * inner;
  const double cubes = outer * outer * outer - inner * inner * inner;
  const double torsion = cubes / kTwoPi, bending = cubes * kPi * 0.0625;
  const double shear_modulus = e / ((poisson + 1) + (poisson + 1));
  const double yield = weld.RealOr("LSD_MAT100_SIGY", e / 100);
  // The spring's curves yield at one stress: a curve of the yield stress has no place in them.
  if (weld.Get<bool>(Key("SIGY_IS_CURVE")) && weld.Id("SIGY_AsCurve") != 0) {
    conversion.missing_cards.NoteWith(
        conversion, weld, DeckFieldName(weld, "SIGY_AsCurve"), 0,
        "/PROP/TYPE13 of the weld beam takes no curve of the yield stress: it yields at E/100 "
        "and hardens by ET in place of the curve's stresses",
        kFieldLostChangesModel);
  }
  if (!IsComputable(conversion, weld,
                    "the torsional stiffness, the section's area times the shear modulus " +
                        DeckFormula(weld, "E/(2*(LSD_MAT100_PR+1))"),
                    area * shear_modulus)) {
    beam.Remove();
    return {};
  }

  beam.Set({{"Mass", area * rho},
            {"Inertia", polar * kPi * 0.03125 * rho},
            {"K1", area * e},
            {"K2", area * shear_modulus},
            {"K3", area * shear_modulus},
            {"K4", polar * e / kNinePi},
            {"K5", polar * e * 3.0 * 0.015625},
            {"K6", polar * e * 3.0 * 0.015625}});
  if (yield <= 0) return beam;

  const double strain = yield / e;
  const double shear_yield = yield * 0.5 / (shear_modulus * 0.875);
  const double shear_force = area * yield * 0.5 / 0.875;
  const double arm = 9.0 / (wall + wall);
  const double bending_yield = yield * 4.0 * kPi / (e * 3.0 * wall), bending_unit = kPi / wall;
  const struct {
    const char* suffix;
    Curve curve;
    std::array<const char*, 2> attributes;
  } curves[] = {
      {"fct_ID11", YieldCurve(strain, yield * area, hardening * area), {"fct_ID11", nullptr}},
      {"fct_ID23",
       YieldCurve(shear_yield, shear_force, area * hardening * 5.0 * 0.0625),
       {"fct_ID12", "fct_ID13"}},
      {"fct_ID4",
       YieldCurve(strain * arm, torsion * yield, torsion * hardening, arm),
       {"fct_ID14", nullptr}},
      {"fct_ID56",
       YieldCurve(bending_yield, bending * yield, bending * hardening, bending_unit),
       {"fct_ID15", "fct_ID16"}},
  };
  for (const auto& [suffix, curve, attributes] : curves) {
    if (!IsFinite(curve)) {
      ReportCurveNotComputable(conversion, weld, section.title() + suffix);
      continue;
    }
    const Target function =
        CreateFunction(conversion, section.title() + suffix, curve).LogFrom(weld);
    for (const char* attribute : attributes) {
      if (attribute) beam.Refer(attribute, function);
    }
  }

  static constexpr std::string_view kLimitFields[] = {"LSD_MAT100_NRR", "LSD_MAT100_NRS",
                                                      "LSD_MAT100_NRT", "LSD_MAT100_MRR",
                                                      "LSD_MAT100_MSS", "LSD_MAT100_MTT"};
  std::array<double, 6> limits{};
  for (size_t direction = 0; direction < limits.size(); ++direction)
    limits[direction] = weld.Real(kLimitFields[direction]);
  bool has_limit = false;
  for (size_t direction = 0; direction < limits.size(); ++direction) {
    const std::string digit = std::to_string(direction + 1);
    const double limit = limits[direction] != 0 ? limits[direction] : failure;
    if (limit != 0) beam.Set({{"DeltaMin" + digit, -limit}, {"DeltaMax" + digit, limit}});
    if (limits[direction] != 0) TakeForPart(weld, {kLimitFields[direction]});
    has_limit = has_limit || limits[direction] != 0;
  }
  if (has_limit) beam.Set("Ifail2", 2);
  // LS-DYNA fails the weld by its plastic strain as well as by the forces and moments; the
  // property takes one limit of each direction, so the strain is lost where a limit is given.
  if (has_limit && failure != 0 &&
      conversion.IsFirstTelling(kFieldLostChangesModel, weld, "EFAIL")) {
    TellFieldLost(conversion, weld, "EFAIL",
                  "the weld beam's property fails each direction by one limit, /PROP/TYPE13 "
                  "DeltaMax1 to DeltaMax6 and DeltaMin1 to DeltaMin6, so that where NRR, NRS, NRT, "
                  "MRR, MSS or MTT gives one, the weld no longer fails by its plastic strain "
                  "there");
  }
  for (int direction = 1; direction <= 6; ++direction) beam.Set("H" + std::to_string(direction), 1);
  return beam.Set({{"Ifail", 1}, {"Ileng", 1}});
}

}  // namespace quarion::sdiD2Q
