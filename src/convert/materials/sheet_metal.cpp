#include <cmath>

#include "convert/core/auxiliary.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The options of number 37, as its descriptors number them.
enum TransverselyAnisotropicOption { kNlpFailure = 3, kNlp2 = 4, kEchangeNlpFailure = 5 };

/// The yield curves of a table by strain rate, which the law needs from rate 0 to beyond the last;
/// the scales of 0 take the curves as they are.
void ReferToRateTable(Conversion& conversion, const Target& law, const Source& table) {
  IdList curves = TableCurveIds(conversion, table);
  std::vector<double> rates = TableValues(conversion, table);
  rates.resize(curves.size());
  if (curves.empty()) return;
  curves.push_back(curves.back());
  rates.push_back(2 * rates.back());
  if (rates.front() != 0) {
    curves.insert(curves.begin(), curves.front());
    rates.insert(rates.begin(), 0.0);
  }
  // A row that names a block function of an import of other units scales its stresses into the
  // deck's units.
  std::vector<double> scales = StressRatiosOfRows(conversion, curves);
  scales.resize(curves.size(), 0.0);
  law.SetCount("NUM_CURVES", curves.size())
      .ReferAll("FunctionIds", "/FUNCT", curves)
      .Set("Fscale_i", scales)
      .Set("EPS_i", rates);
}

}  // namespace

void ConvertThreeParameterBarlat(const Source& material, MaterialContext& context) {
  if (!HasHardeningCurve(context, material, "LCID")) return;
  const Target law = context.NewMaterial("/MAT/LAW57");
  if (!law) return;
  if (const double hardening = material.Real("HR"); hardening != 3.0) {
    TellCountedAbout(context.conversion, kBarlatExponentNot3, material, Printf("HR %g", hardening),
                     {}, hardening);
  }
  law.Copy(material, {{"E", "E"},
                      {"RHO", "RHO_I"},
                      {"PR", "NU"},
                      {"R00", "r00"},
                      {"R45", "r45"},
                      {"R90", "r90"},
                      {"M", "m"}})
      .Set("Fsmooth", 1);
  const Source hardening = material.Ref("LCID");
  if (hardening.Has("DEFINE_TABLE_3D")) return;
  if (hardening.Has("DEFINE_TABLE")) {
    ReferToRateTable(context.conversion, law, hardening);
  } else if (hardening.Has("DEFINE_CURVE")) {
    law.SetCount("NUM_CURVES", 1).ReferAll("FunctionIds", "/FUNCT", {hardening.id()});
  } else if (const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LCID")) {
    // A function of the block deck, of an import of other units copied in the deck's units.
    law.SetCount("NUM_CURVES", 1)
        .ReferAll("FunctionIds", "/FUNCT",
                  {InDeckUnitsId(context.conversion, material, "LCID", block, dimension::kNone,
                                 dimension::kStress)});
  }
}

/// Without a yield curve the card hardens linearly, which becomes a curve of two points.
void ConvertTransverselyAnisotropicElasticPlastic(const Source& material,
                                                  MaterialContext& context) {
  if (!HasHardeningCurve(context, material, "HLCID")) return;
  const Target law = context.NewMaterial("/MAT/LAW43");
  if (!law) return;
  law.Copy(
      material,
      {{"RO", "RHO_I"}, {"E", "E"}, {"PR", "NU"}, {Maybe("EA"), "Einf"}, {Maybe("COE"), "CE"}});
  if (const uint32_t curve = material.Id("HLCID"); curve != 0) {
    // The curve takes the place of the linear hardening. A function of the block deck of an
    // import of other units is copied with its stresses in the deck's units.
    TakeAsWithoutEffect(material, {"SIGY", "ETAN"});
    const BlockFunction block = BlockFunctionNamed(context.conversion, material, "HLCID");
    law.SetCount("NUM_CURVES", 1)
        .ReferAll("func_IDi", "/FUNCT",
                  {block ? InDeckUnitsId(context.conversion, material, "HLCID", block,
                                         dimension::kNone, dimension::kStress)
                         : curve});
  } else {
    const double yield = material.Real("SIGY");
    const Target made =
        NewLawFunction(context, material, material.title() + "Heading",
                       Curve{{{0, yield}, {1, std::abs(material.Real("ETAN")) + yield}}});
    if (made) law.SetCount("NUM_CURVES", 1).ReferAll("func_IDi", "/FUNCT", {made.id()});
  }
  const double lankford = std::abs(material.Real("R"));
  law.Set({{"r00", lankford}, {"r90", lankford}, {"r45", (2 * lankford + 1) * 0.5 - 0.5}});
  law.ReferToCurve("FUNCT_IDE", material, Maybe("IDSCALE"));

  const uint32_t limit = material.Id(Maybe("ICFLD"));
  if (limit == 0) return;
  // A forming limit that neither deck has leaves no failure card, and the law without one.
  if (!HasDeckCurve(context.conversion, limit)) {
    context.conversion.missing_cards.NoteField(context.conversion, material, "curve", limit,
                                               "ICFLD");
    return;
  }
  // A table of limits by thickness or rate is told: the failure card takes one curve.
  if (TellsTableWhereACurveStandsIn(context.conversion, material, "ICFLD", limit,
                                    "/FAIL/FLD fct_ID"))
    return;
  const Target failure = NewLawCard(context, material, "/FAIL/FLD");
  if (!failure) return;
  failure.Refer("fct_ID", "/FUNCT", limit).Set("Ifail_sh", 4);
  // The options with a strain filter check the limit in true strains, the other one in
  // engineering strains.
  switch (material.Int("ECHANGE_OPTION")) {
    case kNlpFailure:
    case kEchangeNlpFailure:
      failure.Set("Istrain", 2).Copy(material, "STRAINLT", "ALPHA");
      break;
    case kNlp2:
      failure.Set("Istrain", 1);
      break;
    default:
      break;
  }
}

}  // namespace quarion::sdiD2Q
