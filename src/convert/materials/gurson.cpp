#include <string>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/law_cards.hpp"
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

/// The eight points serve only the hardening by points.
void TakePointsAsWithoutEffect(const Source& material) {
  TakeAsWithoutEffect(material, {"EPS1", "EPS2", "EPS3", "EPS4", "EPS5", "EPS6", "EPS7", "EPS8"});
  TakeAsWithoutEffect(material, {"ES1", "ES2", "ES3", "ES4", "ES5", "ES6", "ES7", "ES8"});
}

/// A yield curve that neither deck has leaves the hardening of the card's kind.
void WriteHardening(const Source& material, MaterialContext& context, const Target& law) {
  uint32_t curve = material.Id("LCSS");
  if (curve != 0 && !HasDeckCurve(context.conversion, curve)) {
    context.conversion.missing_cards.NoteWith(context.conversion, material, "curve", curve,
                                              "the hardening that ATYP gives for LCSS",
                                              kMissingTakesInstead, {}, "LCSS");
    curve = 0;
  }
  const double kind = material.Real("ATYP");
  const auto is = [kind](GursonHardening hardening) {
    return kind == static_cast<double>(hardening);
  };
  if (curve == 0 && is(GursonHardening::kPoints)) {
    TakeAsWithoutEffect(material, {"N", "ETAN"});
    law.Refer("Tab_ID", NewPointTable(context, material)).Set("Iyield", 1);
    return;
  }
  TakePointsAsWithoutEffect(material);
  // A 0 of ATYP is the default power law, as a blank is: the reader gives it the default.
  if (curve == 0 && is(GursonHardening::kPowerLaw)) {
    // The law's own power law, from the defaults: the card's exponent has no place there.
    TakeAsWithoutEffect(material, {"ETAN"});
    context.unconverted.TellGiven(material, {"N"});
  } else if (curve == 0 && is(GursonHardening::kLinear)) {
    TakeAsWithoutEffect(material, {"N"});
    law.Compute(material, "ETAN*E/(E-ETAN)", "B").Set({{"N", 1.0}, {"Iyield", 0}});
  } else {
    law.Copy(material, {{"N", "N"}, {"ETAN", "B"}});
    // The curve takes the place of the hardening that ATYP chooses.
    if (curve != 0) TakeAsWithoutEffect(material, {"ATYP"});
    // A function of the block deck of an import of other units is copied with its stresses in
    // the deck's units.
    if (const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LCSS"))
      curve = InDeckUnitsId(context.conversion, material, "LCSS", block, dimension::kNone,
                            dimension::kStress);
    if (curve != 0) law.Refer("Tab_ID", "/TABLE/1", curve).Set("Iyield", 1);
  }
}

/// The first ordinate of a curve of the card, scaled and offset as the curve says; the value of
/// `otherwise` for none, for one that the deck lacks, which is told, or for one without points.
/// The law has a constant for it, so the curve's other points are told.
double FirstOrdinate(MaterialContext& context, const Source& material, const Key& key,
                     const Key& otherwise) {
  if (!HasCurveOrTellsInstead(context, material, key, otherwise.name))
    return material.Real(otherwise);
  if (material.Id(key) == 0) return material.Real(otherwise);
  // A table is told; a function of the block deck gives its points as a curve of the deck does.
  const Source named = CurveUnlessTable(context.conversion, material, key.name, material.Ref(key));
  if (!named && material.Ref(key)) return material.Real(otherwise);
  const Curve curve = PointsOfCurveOrBlockFunction(context.conversion, named, material, key);
  ReportFirstOrdinateOnly(context.conversion, material, key.name, curve);
  if (curve.points.empty()) return material.Real(otherwise);
  TakeAsWithoutEffect(material, {otherwise.name});
  return curve.points.front().y;
}

/// The failure fraction: the mean over the curve of fraction against element length; else the
/// mean of the fractions given for four element lengths, whatever the lengths, which are told;
/// else the single one.
double FailureFraction(MaterialContext& context, const Source& material) {
  const Source by_length =
      CurveUnlessTable(context.conversion, material, "LSD_LCID2", material.Ref("LSD_LCID2"));
  const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LSD_LCID2");
  if (by_length || block) {
    TakeAsWithoutEffect(material, {"FF0", "FF1", "FF2", "FF3", "FF4", "L1", "L2", "L3", "L4"});
    const Curve curve = by_length ? Curve::Of(by_length) : block.Moved();
    double sum = 0;
    for (const Point& point : curve.points) sum += point.y;
    return curve.points.empty() ? 0.0 : sum / static_cast<double>(curve.points.size());
  }
  HasCurveOrTellsInstead(context, material, "LSD_LCID2", "the fractions FF1 to FF4, or FF0,");
  double sum = 0;
  bool any = false;
  for (int i = 1; i <= 4; ++i) {
    const double fraction = material.Real("FF" + std::to_string(i));
    sum += fraction;
    any |= fraction != 0;
  }
  if (!any) {
    TakeAsWithoutEffect(material, {"L1", "L2", "L3", "L4"});
    return material.Real("FF0");
  }
  TakeAsWithoutEffect(material, {"FF0"});
  context.unconverted.TellGiven(material, {"L1", "L2", "L3", "L4"});
  return 0.25 * sum;
}

}  // namespace

/// Number 120. The fractions that the card gives against element length are taken at one size:
/// the first point of their curves, or the mean for the failure fraction. A curve of them that
/// the deck lacks is told, and the card's single value taken.
void ConvertGurson(const Source& material, MaterialContext& context) {
  const bool is_linear = !HasDeckCurve(context.conversion, material.Id("LCSS")) &&
                         material.Real("ATYP") == static_cast<double>(GursonHardening::kLinear);
  if (is_linear && !IsComputable(context.conversion, material, TangentHardeningText(material),
                    TangentHardening(material)))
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
  law.Set({{"FF", FailureFraction(context, material)},
           {"Fi", FirstOrdinate(context, material, "LCF0", "F0")},
           {"Fc", FirstOrdinate(context, material, "LCFC", "FC")},
           {"FN", FirstOrdinate(context, material, "LCFN", "FN")}});
  // The law has no count of failed points and no other form of void growth.
  context.unconverted.TellGiven(material, {"NUMINT", "VGTYP"});
}

}  // namespace quarion::sdiD2Q
