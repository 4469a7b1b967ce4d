#include <numbers>

#include "runtime/text/numbers.hpp"

#include "convert/core/field_census.hpp"
#include "convert/properties/builders.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr double kPi = std::numbers::pi;

bool IsNull(const Source& material) { return material.HasAny({"*MAT_NULL", "*MAT_009"}); }

/// A circle of diameter D1, or a rectangle of D1 by D2, where the section names one.
std::string_view ShapeOf(const Source& section) {
  const std::string shape = section.Text(Maybe("SectType"));
  return shape == "SECTION_08" ? "circle" : shape == "SECTION_11" ? "rectangle" : "";
}

Target CreateTruss(const PropertyContext& context) {
  const Source& section = context.section;
  const Target truss = context.NewProperty("/PROP/TRUSS");
  const double d1 = section.Real(Maybe("D1")), d2 = section.Real(Maybe("D2"));
  const std::string_view shape = ShapeOf(section);
  return truss.Set("AREA", shape == "circle"      ? kPi * d1 * d1
                           : shape == "rectangle" ? d1 * d2
                                                  : section.Real("A"));
}

Target CreateBeam(const PropertyContext& context) {
  const Source& section = context.section;
  const Target beam = context.NewProperty("/PROP/TYPE3");
  const double d1 = section.Real(Maybe("D1")), d2 = section.Real(Maybe("D2"));
  const std::string_view shape = ShapeOf(section);
  if (shape == "circle") {
    const double d4 = d1 * d1 * d1 * d1;
    return beam.Set({{"Area", kPi * d1 * d1},
                     {"Iyy", kPi * d4 * 0.25},
                     {"Izz", kPi * d4 * 0.25},
                     {"Ixx", kPi * d4 * 0.5}});
  }
  if (shape == "rectangle") {
    const double iyy = d2 * d2 * d2 * d1 / 12, izz = d1 * d1 * d1 * d2 / 12;
    return beam.Set({{"Area", d1 * d2}, {"Iyy", iyy}, {"Izz", izz}, {"Ixx", iyy + izz}});
  }
  beam.Copy(section, {{"ISS", "Iyy"}, {"ITT", "Izz"}});
  if (section.Real("J") == 0) {
    beam.Compute(section, "ISS+ITT", "Ixx");
  } else {
    beam.Copy(section, "J", "Ixx");
  }
  return beam.Copy(section, "A", "Area");
}

/// The number of points and the shape of the section, by the quadrature rule.
struct Quadrature {
  int points;
  int tube_points;
  int rectangle_flag;
  int tube_flag;
};

const Quadrature* QuadratureOf(double rule) {
  static constexpr std::pair<double, Quadrature> kRules[] = {
      {0.0, {2, 2, 1, 2}}, {1.0, {1, 1, 1, 2}},  {2.0, {2, 2, 1, 2}},
      {3.0, {3, 3, 1, 2}}, {4.0, {3, 25, 3, 4}}, {5.0, {3, 3, 1, 2}},
  };
  for (const auto& [value, quadrature] : kRules) {
    if (value == rule) return &quadrature;
  }
  return nullptr;
}

Target CreateIntegratedBeam(const PropertyContext& context) {
  const Source& section = context.section;
  const int shape = TruncateToInt(section.Real("LSD_CST"));
  const Target beam = context.NewProperty("/PROP/TYPE18");
  const double s1 = section.Real("LSD_THIC1s"), t1 = section.Real("LSD_THIC1t");
  const double s2 = section.RealOr("LSD_THIC2s", s1), t2 = section.RealOr("LSD_THIC2t", t1);
  if (shape == 1) {
    // A tube: the outer and the inner radius, from the diameters at both nodes.
    beam.Set("L1", (s1 + s2) * 0.5 * 0.5);
    if (t1 != 0 || t2 != 0) beam.Set("L2", (t1 + t2) * 0.5 * 0.5);
  }
  if (shape == 0 || shape == 2) beam.Set({{"L1", (s1 + s2) * 0.5}, {"L2", (t1 + t2) * 0.5}});
  beam.Set({{"Ismstr", 4}, {"Dm", 0.0}, {"df", 0.0}});
  // The integrated beam has no shear factor of its own.
  if (GivesValue(section, "LSD_SHRF")) context.conversion.TellFieldNotConverted(section, "LSD_SHRF");
  if (section.Int("Sect_Option") != 0) {
    // A rule of integration of the section's own: the block beam has no place for its points.
    if (section.Real("LSD_QR") < 0) context.conversion.TellFieldNotConverted(section, "LSD_QR");
    return beam;
  }

  const Quadrature* quadrature = QuadratureOf(section.Real("LSD_QR"));
  if (!quadrature) {
    // No rule of LS-DYNA's: the beam keeps the solver's own points, which is not what was meant.
    context.conversion.TellFieldNotConverted(section, "LSD_QR");
    return beam;
  }
  const bool is_rule_4 = section.Real("LSD_QR") == 4.0;
  if (shape == 0 || shape == 1) {
    beam.Set({{"NITRS", shape == 1 ? quadrature->tube_points : quadrature->points},
              {"ISFLAG", shape == 1 ? quadrature->tube_flag : quadrature->rectangle_flag}});
  } else if (!is_rule_4) {
    beam.Set("NITRS", quadrature->points);
  }
  return beam;
}

Target CreateDiscreteBeam(const PropertyContext& context) {
  Conversion& conversion = context.conversion;
  const Source &section = context.section, &material = context.material;
  // A cable's mass follows its area, any other discrete beam's its volume; the other is no use.
  const double volume = section.Real("VOL"), inertia = section.Real("INER"),
               area = section.Real("LSD_CA");
  const Target beam = context.NewProperty("/PROP/TYPE23");
  if (const uint32_t system = section.Id("CID"); system != 0) {
    beam.Refer("skew_ID", conversion.ConvertedSystem(system));
  }
  if (material.HasAny({"*MAT_CABLE_DISCRETE_BEAM", "*MAT_071"})) {
    beam.Set({{"AREA", area}, {"Imass", 1}});
  } else {
    beam.Set({{"Volume", volume}, {"Imass", 2}});
  }
  return beam.Set("Inertia", inertia);
}

/// A null material's spring or truss has no place for the mass of a discrete beam or the
/// thicknesses of a resultant one.
void TellNullBeamValues(const PropertyContext& context) {
  const Source& section = context.section;
  for (const char* field :
       {"VOL", "INER", "LSD_THIC1s", "LSD_THIC2s", "LSD_THIC1t", "LSD_THIC2t"}) {
    if (section.Real(Maybe(field)) != 0) context.conversion.TellFieldNotConverted(section, field);
  }
}

/// Of a spot weld material and a tubular section only.
Target CreateSpotWeldBeam(const PropertyContext& context) {
  const Source& material = context.material;
  if (!material.HasAny({"*MAT_SPOTWELD", "*MAT_100"})) return {};
  if (context.section.Real("LSD_CST") != 1.0) return {};
  // Once for the material, however many sections of its parts make weld beams of it.
  if (context.conversion.Sources("*CONTROL_UNITS").empty() &&
      context.conversion.IsFirstTelling(kSpotWeldWithoutUnits, material))
    context.conversion.ReportAbout(kSpotWeldWithoutUnits, material);
  return ConvertSpotWeldBeamProperty(context);
}

}  // namespace

Target ConvertBeamProperty(const PropertyContext& context) {
  const Source &section = context.section, &material = context.material;
  const int form = section.Int("LSD_ELFORM");
  if (IsNull(material) && form == 6) {
    TellNullBeamValues(context);
    return context.NewProperty("/PROP/TYPE23");
  }
  if (IsNull(material) && form != 0 && form != 1 && form != 2) {
    TellNullBeamValues(context);
    return context.NewProperty("/PROP/TYPE2").Copy(section, "A", "AREA");
  }
  if (material.HasAny({"*MAT_MUSCLE", "*MAT_156"})) return ConvertMuscleBeamProperty(context);
  switch (form) {
    case 0:
    case 1:
    case 4:
      return CreateIntegratedBeam(context);
    case 2:
      return CreateBeam(context);
    case 3:
      return CreateTruss(context);
    case 6:
      return CreateDiscreteBeam(context);
    case 9:
      return CreateSpotWeldBeam(context);
    default:
      return {};
  }
}

Target ConvertSeatbeltProperty(const PropertyContext& context) {
  const Target belt = context.NewProperty("/PROP/TYPE23");
  const double area = context.material.Real(Maybe("LSD_MAT_SEATBELT_A"));
  // LS-DYNA gives a belt element MPUL for each unit of its length, whatever A is: without an
  // area, the law's density is MPUL, and a unit area makes it the mass per length. A unit volume
  // would give every element that mass, however long.
  if (area == 0) return belt.Set({{"Imass", 1}, {"AREA", 1.0}});
  TakeForPart(context.material, {"LSD_MAT_SEATBELT_A"});
  return belt.Set({{"Imass", 1}, {"AREA", area}});
}

}  // namespace quarion::sdiD2Q
