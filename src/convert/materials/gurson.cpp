#include <string>
#include <vector>

#include "convert/core/curve.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

enum class GursonHardening { kPowerLaw = 1, kLinear = 2, kPoints = 3 };

constexpr int kPoints = 8;

/// The eight points of the card as a table of one variable, under a new id.
Target NewPointTable(MaterialContext& context, const Source& material) {
  std::vector<double> points;
  for (int i = 1; i <= kPoints; ++i) {
    points.push_back(material.Real("EPS" + std::to_string(i)));
    points.push_back(material.Real("ES" + std::to_string(i)));
  }
  return context.conversion
      .Create("/TABLE/1", material.title(), context.conversion.GetNewId(IdGroup::kFunction))
      .Set("dimension", 1)
      .SetCount("curverows", kPoints)
      .Set({{"entry_size", 2 * kPoints}, {"table2darray", points}})
      .LogFrom(material);
}

void WriteHardening(const Source& material, MaterialContext& context, const Target& law) {
  const Source curve = material.Ref("LCSS");
  const double kind = material.Real("ATYP");
  const auto is = [kind](GursonHardening hardening) {
    return kind == static_cast<double>(hardening);
  };
  if (!curve && kind == 0) {
    law.Set({{"B", 0.0}, {"N", 1.0}, {"Iyield", 0}});
  } else if (!curve && is(GursonHardening::kPowerLaw)) {
    // The law's own power law, from the defaults.
  } else if (!curve && is(GursonHardening::kLinear)) {
    law.Compute(material, "ETAN*E/(E-ETAN)", "B").Set({{"N", 1.0}, {"Iyield", 0}});
  } else if (!curve && is(GursonHardening::kPoints)) {
    law.Refer("Tab_ID", NewPointTable(context, material)).Set("Iyield", 1);
  } else {
    law.Copy(material, {{"N", "N"}, {"ETAN", "B"}});
    if (curve) law.Refer("Tab_ID", "/TABLE/1", curve.id()).Set("Iyield", 1);
  }
}

/// The first ordinate of a curve of the card, scaled and offset as the curve says; `otherwise`
/// for none or one without points. The law has a constant for it, so its other points are told.
double FirstOrdinate(const Conversion& conversion, const Source& material, std::string_view field,
                     double otherwise) {
  const Curve curve = Curve::Of(material.Ref(Key(field)));
  ReportFirstOrdinateOnly(conversion, material, field, curve);
  return curve.points.empty() ? otherwise : curve.points.front().y;
}

/// The failure fraction: the mean over the curve of fraction against element length; else the
/// mean of the fractions given for four element lengths; else the single one.
double FailureFraction(const Source& material) {
  if (const Source by_length = material.Ref("LSD_LCID2")) {
    const Curve curve = Curve::Of(by_length);
    double sum = 0;
    for (const Point& point : curve.points) sum += point.y;
    return curve.points.empty() ? 0.0 : sum / static_cast<double>(curve.points.size());
  }
  double sum = 0;
  bool any = false;
  for (int i = 1; i <= 4; ++i) {
    const double fraction = material.Real("FF" + std::to_string(i));
    sum += fraction;
    any |= fraction != 0;
  }
  return any ? 0.25 * sum : material.Real("FF0");
}

}  // namespace

/// Number 120. The fractions that the card gives against element length are taken at one size:
/// the first point of their curves, or the mean for the failure fraction.
void ConvertGurson(const Source& material, MaterialContext& context) {
  const bool is_linear = !material.Ref("LCSS") &&
                         material.Real("ATYP") == static_cast<double>(GursonHardening::kLinear);
  if (is_linear && !IsComputable(context.conversion, material, "B", TangentHardening(material)))
    return;
  const Target law = context.NewMaterial("/MAT/LAW52")
                         .Copy(material, {{"RHO", "RHO_I"},
                                          {"E", "E"},
                                          {"PR", "NU_12"},
                                          {"SIGY", "A"},
                                          {"Q1", "alpha_1"},
                                          {"Q2", "alpha_2"}})
                         .Compute(material, "Q1*Q1", "alpha_3")
                         .Set("Iflag", 1)
                         .Copy(material, {{"EN", "EpsN"}, {"SN", "SN"}});
  if (!law) return;
  WriteHardening(material, context, law);
  law.Set({{"FF", FailureFraction(material)},
           {"Fi", FirstOrdinate(context.conversion, material, "LCF0", material.Real("F0"))},
           {"Fc", FirstOrdinate(context.conversion, material, "LCFC", material.Real("FC"))},
           {"FN", FirstOrdinate(context.conversion, material, "LCFN", material.Real("FN"))}});
}

}  // namespace quarion::sdiD2Q
