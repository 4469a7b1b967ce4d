#include <algorithm>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/curve_tools.hpp"
#include "convert/materials/material_messages.hpp"
#include "convert/properties/builders.hpp"

// A discrete section's spring or damper: its property holds little; its /MAT/LAW108 holds the
// stiffness, damping and force curves of the direction that the section's DRO chooses.

namespace quarion::sdiD2Q {
namespace {

/// Attribute names of one direction of a /MAT/LAW108: "K" + "1", "fct_ID1" + "4".
class Direction {
 public:
  explicit Direction(int dro) : suffix_(dro == 0 ? "1" : "4") {}
  std::string operator()(std::string_view stem) const { return std::string(stem) + suffix_; }

 private:
  std::string suffix_;
};

/// The factors that put a block function of an import of other units into the deck's units: its
/// abscissae of displacements, or of rotations for a rotational spring, or of their rates, and its
/// ordinates of forces or moments, or of factors.
CurveFactors DeckUnitsOf(const UnitRatios& units, bool rotational, bool of_rates, bool of_forces) {
  const double x = (rotational ? 1.0 : units.length) / (of_rates ? units.time : 1.0);
  const double y = !of_forces ? 1.0 : units.Of(1, rotational ? 2 : 1, -2);
  return {x, y};
}

void AttachCurve(const PropertyContext& context, const Target& law, const std::string& attribute,
                 std::string_view title, const Curve& curve);

/// Where the field names a block function of an import of other units, the law takes a copy of
/// it in the deck's units in place of the function itself.
void ReferInDeckUnits(const PropertyContext& context, const Target& law,
                      const std::string& attribute, const Source& spring, const char* field,
                      bool of_rates, bool of_forces) {
  if (spring.Ref(field)) return;
  const BlockFunction block = BlockFunctionNamed(context.conversion, spring, field);
  if (!block || block.units.IsIdentity()) return;
  const bool rotational = context.section.Int("DRO") == 1;
  const Curve curve = block.Moved().With(DeckUnitsOf(block.units, rotational, of_rates, of_forces));
  AttachCurve(context, law, attribute, block.title + "_" + field + "_" + std::to_string(block.id),
              curve);
}

/// The force of an elastic, perfectly hardening spring, the same in tension and compression.
Curve ElastoplasticCurve(const Source& spring) {
  const double k = spring.Real("K"), kt = spring.Real("KT"), fy = spring.Real("FY");
  const double yield = fy / k;
  return {{{-(yield + 1), -(fy + kt)}, {-yield, -fy}, {0, 0}, {yield, fy}, {yield + 1, fy + kt}}};
}

/// Of an inelastic spring: its force curve, scaled. LS-DYNA takes a curve given from the origin
/// on the positive side for the side that CTF names: compression (1, the default) turns it into
/// the negative side, tension (-1) keeps it; the other side bears no force. A curve of both signs
/// is taken as it is: a spring of tension only the law has no flag for, and CTF is told.
Curve InelasticCurve(Conversion& conversion, const Source& spring, bool rotational) {
  // A curve of the deck, or else a function of the block deck, its factors applied alike, its
  // displacements and forces in the units of its import.
  const Source named = CurveUnlessTable(conversion, spring, "LCFD", spring.Ref("LCFD"));
  Curve curve = PointsOfCurveOrBlockFunction(conversion, named, spring, "LCFD");
  if (!named) {
    const UnitRatios units = BlockFunctionNamed(conversion, spring, "LCFD").units;
    curve = curve.With(DeckUnitsOf(units, rotational, false, true));
  }
  std::vector<Point>& points = curve.points;
  const bool is_from_origin = !points.empty() && points.front() == Point{0, 0};
  const bool is_positive =
      std::ranges::none_of(points, [](const Point& point) { return point.x < 0 || point.y < 0; });
  if (!is_from_origin || !is_positive) {
    if (spring.Real("LSD_MAT_CTF") < 0) conversion.TellFieldNotConverted(spring, "LSD_MAT_CTF");
    return curve;
  }
  if (spring.Real("LSD_MAT_CTF") == -1.0) {
    points.insert(points.begin(), {-1.0, 0.0});
    return curve;
  }
  std::ranges::reverse(points);
  for (Point& point : points)
    point = {point.x == 0 ? 0.0 : -point.x, point.y == 0 ? 0.0 : -point.y};
  points.push_back({1.0, 0.0});
  return curve;
}

/// A force curve of one point is referred to as written, and told: a point is no law of the force.
void ReferToCurve(const PropertyContext& context, const Target& law, const std::string& attribute,
                  const Source& spring, const char* field) {
  law.ReferToCurve(attribute, spring, field);
  // A curve of the deck, or a function of the block deck, whose points are counted alike.
  const Source curve = spring.Ref(field);
  const bool one_point =
      curve ? curve.Has("*DEFINE_CURVE") && curve.Int("numberofpoints") == 1
            : BlockFunctionNamed(context.conversion, spring, field).points.points.size() == 1;
  if (!one_point) return;
  // Once for the springs of the keyword, each with its own curve where it is not the first's.
  const int id = static_cast<int>(spring.Id(field));
  TellCountedAbout(context.conversion, kForceCurveOfOnePoint, spring, Printf("%s %d", field, id),
                   {}, id, field, law.GetKeyword() + " " + attribute);
}

void AttachCurve(const PropertyContext& context, const Target& law, const std::string& attribute,
                 std::string_view title, const Curve& curve) {
  if (!IsFinite(curve))
    return ReportCurveNotComputable(context.conversion, context.material, title);
  law.Refer(attribute, CreateFunction(context.conversion, title, curve).LogFrom(context.section));
}

/// A force curve has no default: a blank or 0 names none, and the law is left without its force,
/// which changes the model and is told (200050). True where the field names a curve.
bool NamesForceCurve(const PropertyContext& context, const Target& law, const char* field,
                     const std::string& attribute) {
  const Source& spring = context.material;
  if (spring.Id(field) != 0) return true;
  TellFieldLost(context.conversion, spring, field,
                Printf("it is blank or 0 and names no curve, and LS-DYNA's card layout gives it "
                       "no default; %s %s, the spring's force, is left blank",
                       law.GetKeyword().c_str(), attribute.c_str()));
  return false;
}

void FillSpring(const PropertyContext& context, const Target& law) {
  const Source& spring = context.material;
  const int dro = context.section.Int("DRO");
  const Direction in(dro);
  law.Set("RHO_I", 1e-12);
  switch (context.material_number) {
    case 501:
      law.Copy(spring, "K", in("K"));
      break;
    case 502:
      law.Copy(spring, "DC", in("DAMP"));
      break;
    case 503:
      law.Copy(spring, "K", in("K")).Set(in("H"), 1);
      AttachCurve(context, law, in("fct_ID1"), spring.title(), ElastoplasticCurve(spring));
      break;
    case 504: {
      law.Set(in("E"), 1.0);
      if (dro != 0 && dro != 1) break;
      // The rate only scales the force, so the force curve keeps its own scale.
      if (NamesForceCurve(context, law, "LCD", in("fct_ID1"))) law.Set(in("A"), 1.0);
      ReferToCurve(context, law, in("fct_ID1"), spring, "LCD");
      law.ReferToCurve(in("fct_ID2"), spring, "LCR");
      ReferInDeckUnits(context, law, in("fct_ID1"), spring, "LCD", false, true);
      ReferInDeckUnits(context, law, in("fct_ID2"), spring, "LCR", true, false);
      break;
    }
    case 505:
      ReferToCurve(context, law, in("fct_ID4"), spring, "LCDR");
      ReferInDeckUnits(context, law, in("fct_ID4"), spring, "LCDR", true, true);
      break;
    case 506:
      ReferToCurve(context, law, in("fct_ID1"), spring, "LCDL");
      ReferToCurve(context, law, in("fct_ID3"), spring, "LCDU");
      ReferInDeckUnits(context, law, in("fct_ID1"), spring, "LCDL", false, true);
      ReferInDeckUnits(context, law, in("fct_ID3"), spring, "LCDU", false, true);
      law.Set(in("H"), 6);
      break;
    case 508:
      law.Copy(spring, "KU", in("K"));
      if (!NamesForceCurve(context, law, "LCFD", in("fct_ID1"))) break;
      AttachCurve(context, law, in("fct_ID1"), "modified_LCFD_MATS08:" + spring.title(),
                  InelasticCurve(context.conversion, spring, dro == 1));
      break;
    default:
      break;
  }
}

}  // namespace

Target ConvertDiscreteProperty(const PropertyContext& context) {
  const Target spring = context.NewProperty("/PROP/TYPE23");
  spring.Set({{"Imass", 1}, {"AREA", 1.0}, {"Inertia", 1e-12}});
  Conversion& conversion = context.conversion;
  const Target part = conversion.ConvertedPart(context.part.id());
  Target law = part.Ref("mat_ID");
  if (!law.Has("/MAT/LAW108")) return spring;
  // While other sections wait for the material, each takes a copy of its own.
  PartReferenceMaps::PartnerIds& sections = *context.waiting_sections;
  if (sections.size() > 1) {
    law = CopyEntity(conversion, law, "duplicate_" + context.material.title(),
                     conversion.GetNewId(IdGroup::kMaterial))
              .LogFrom(context.section);
    part.Refer("mat_ID", law);
    *context.own_material = law;
  }
  sections.erase(context.section.id());
  FillSpring(context, law);
  return spring;
}

}  // namespace quarion::sdiD2Q
