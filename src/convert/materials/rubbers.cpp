#include <algorithm>
#include <cmath>

#include "convert/core/auxiliary.hpp"
#include "convert/core/axis_option.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The scale of the bulk modulus that carries the volumetric terms of a Mooney-Rivlin energy,
/// against the volume ratio J from 0.01 to 5: the pressure of those terms over the linear one.
/// None when a Poisson's ratio of 0.5, or no constants at all, leave it without finite values.
Curve MooneyRivlinBulkCurve(double a, double b, double poisson) {
  constexpr int kPoints = 500;
  const double shear = 0.5 * (2 * a + 2 * a - (2 * b * -2));
  const double bulk = 2 * shear * (1 + poisson) / (3 * (1 - 2 * poisson));
  const double d = ((11 * poisson - 5) * b + (5 * poisson - 2) * a) / (2 * (1 - 2 * poisson));
  Curve curve;
  double ratio = 0.01;
  for (int point = 0; point < kPoints; ++point, ratio += 0.01) {
    const double volumetric = std::pow(ratio, 0.0) - std::pow(ratio, -5.0);
    const double numerator =
        (std::pow(ratio, 2.0) - 1) * (4 * d * ratio) + (4 * b * volumetric + 2 * a * volumetric);
    const double scale = numerator / ((ratio - 1) * bulk);
    if (!std::isfinite(scale)) return {};
    curve.points.push_back({ratio, scale});
  }
  return curve;
}

/// A uniaxial test gives force against change in gauge length, which the fitting law reads as
/// stress against strain: the specimen's size (1 where blank) turns the one into the other, after
/// the test curve's own factors. `test` is the curve of the deck or the block deck's function of
/// `id`, as written; `units` put the lengths and forces of a block function of an import of other
/// units into the deck's.
void ReferToTestCurve(MaterialContext& context, const Source& material, uint32_t id,
                      const std::string& title, const Curve& test, CurveFactors factors,
                      const UnitRatios& units = {}) {
  const Target& law = context.law;
  const double length = material.RealOr("SGL", 1), width = material.RealOr("SW", 1),
               thickness = material.RealOr("ST", 1);
  const double x_scale = units.length / length, y_scale = units.Of(1, 1, -2) / (thickness * width);
  if (x_scale == 1.0 && y_scale == 1.0) {
    law.Refer("FCT_ID1", "/FUNCT", id);
  } else if (!test.points.empty()) {
    factors = {factors.x_scale * x_scale, factors.y_scale * y_scale, factors.x_shift * x_scale,
               factors.y_shift * y_scale};
    law.Refer("FCT_ID1", NewLawFunction(context, material, title + "_Duplicate", test, factors));
  }
}

}  // namespace

/// Where the card gives neither A nor B, LS-DYNA fits the constants to its uniaxial test; else
/// the two Ogden terms of the Mooney-Rivlin energy and a bulk curve for its volumetric part, and
/// the test is not read. Without a curve of the test, constants of 0 make no law.
void ConvertMooneyRivlinRubber(const Source& material, MaterialContext& context) {
  const bool is_fitted = material.Real("A") == 0 && material.Real("B") == 0;
  if (is_fitted) {
    // A function of the block deck serves as the test as well. Constants of 0 are a rubber of no
    // stiffness: without the test that they are fitted to, no law is made.
    const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LCID");
    Source test;
    if (!block) {
      if (!HasHardeningCurve(context, material, "LCID")) return;
      test = CurveForOrTold(context, material, "LCID", "FCT_ID1", "/MAT/LAW69");
      if (!test) {
        context.conversion.missing_cards.NoteBecauseAt(
            context.conversion, material, "LCID",
            "A and B are 0, and LCID gives no curve of the uniaxial test that they are fitted to");
        return;
      }
    }
    context.NewMaterial("/MAT/LAW69")
        .Copy(material, {{"RHO", "RHO_I"}, {"PR", "NU"}})
        .Set("LAW_ID", 2);
    if (!context.law) return;
    if (block) {
      ReferToTestCurve(context, material, block.id, block.title, block.points, block.factors,
                       block.units);
    } else {
      ReferToTestCurve(context, material, test.id(), test.title(), Curve::AsWritten(test),
                       CurveFactors::Of(test));
    }
    return;
  }
  // The test and the specimen's size serve the fit only, which constants of the card supersede.
  TakeAsWithoutEffect(material, {"SGL", "SW", "ST", "LCID"});
  const double a = material.Real("A"), b = material.Real("B");
  const Target law = context.NewMaterial("/MAT/LAW42");
  law.Copy(material, {{"RHO", "RHO_I"}, {"PR", "Nu"}})
      .Set({{"Mu_1", 2.0 * a}, {"Mu_2", -2.0 * b}, {"alpha_1", 2.0}, {"alpha_2", -2.0}});
  if (!law) return;
  const Curve bulk = MooneyRivlinBulkCurve(a, b, material.Real("PR"));
  law.Refer("funIDbulk", NewLawFunction(context, material, material.title(), bulk));
}

/// The Mooney-Rivlin part of the tissue, nearly incompressible; the fibres are not converted. Of
/// the viscous terms, those with a modulus.
void ConvertSoftTissue(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW42");
  law.Copy(material, "Rho", "RHO_I")
      .Set({{"Nu", 0.495}, {"alpha_1", 2.0}, {"alpha_2", -2.0}})
      .Compute(material, "2.0*C1", "Mu_1")
      .Compute(material, "-2.0*C2", "Mu_2");
  // Nearly incompressible whatever bulk modulus the card gives; the fibres have no place, nor has
  // the way their axes are given. An option that LS-DYNA does not read gives no axes, as its own
  // message tells.
  const AxisOptionCode axes = AxisOption(material);
  if (law) {
    for (const char* field : {"XK", "C3", "C4", "C5"}) context.TellIfGiven(field);
    if (axes != AxisOptionCode::kUnknown) context.TellIfGiven("AOPT");
  }
  // The vectors mean something for the ways of giving the axes that read them alone: a is the
  // point of AOPT 1 and the first vector of AOPT 2, d the second vector of AOPT 2.
  for (const char* field : {"AX", "AY", "AZ", "BX", "BY", "BZ"}) {
    const bool reads =
        axes == AxisOptionCode::kByVectors || (axes == AxisOptionCode::kByPoint && field[0] == 'A');
    if (reads && law) {
      context.TellIfGiven(field);
    } else if (!reads) {
      TakeAsWithoutEffect(material, {field});
    }
  }
  if (material.Int("keyOpt") != 1) return;
  std::vector<double> moduli, times;
  for (int term = 1; term <= 6; ++term) {
    const double modulus = material.Real(Printf("S%d", term));
    // A term without modulus adds nothing, whatever its time.
    if (modulus == 0) TakeAsWithoutEffect(material, {Printf("T%d", term)});
    if (modulus == 0) continue;
    moduli.push_back(modulus);
    times.push_back(material.Real(Printf("T%d", term)));
  }
  if (moduli.empty()) return;
  law.SetCount("M", moduli.size()).Set("Gamma_arr", moduli).Set("Tau_arr", times);
}

}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

/// A negative Poisson's ratio names a hysteresis card, which the laws do not take.
double PoissonRatio(const Source& material, MaterialContext& context) {
  const double ratio = material.Real("PR");
  if (ratio < 0) {
    Conversion& conversion = context.conversion;
    conversion.TellCounted(kRubberNegativePoissonRatio, material,
                           {.tell = [&conversion, material](const std::string&) {
                             conversion.ReportAbout(kRubberNegativePoissonRatio, material);
                           }});
  }
  return ratio;
}

/// The constants are fitted to a uniaxial test: its force against change in gauge length becomes
/// a stress against strain through the specimen's size.
void ConvertRubberTestData(const Source& material, MaterialContext& context) {
  // The law is fitted to nothing else.
  if (!HasHardeningCurve(context, material, "LCID1")) return;
  const Target law = context.NewMaterial("/MAT/LAW69");
  law.Copy(material, {{"Rho", "RHO_I"}, {"N", "N_PAIR"}})
      .Set({{"NU", std::abs(PoissonRatio(material, context))},
            {"LAW_ID", TruncateToInt(material.Real("DATA"))}});
  if (const Source test = material.Ref("LCID1")) {
    // A table of tests is told: the law is fitted to one curve.
    if (!TellsTableWhereACurveStands(context.conversion, material, "LCID1", test.id(), law,
                                     "FCT_ID1"))
      ReferToTestCurve(context, material, test.id(), test.title(), Curve::AsWritten(test),
                       CurveFactors::Of(test));
  } else if (const BlockFunction block =
                 BlockFunctionNamed(context.conversion, material, "LCID1")) {
    // A function of the block deck, of a specimen of its own size as well.
    ReferToTestCurve(context, material, block.id, block.title, block.points, block.factors,
                     block.units);
  }
  law.Set({{"FSCALE", 0.0}, {"ICHECK", 0}});
}

/// Frequency-independent damping, a spring of modulus G behind a slider that slips at SIGF, as a
/// card of its own on the law's id.
void ConvertFrequencyIndependentDamping(const Source& material, MaterialContext& context) {
  if (context.GivesFrequencyIndependentDamping()) {
    NewLawAddition(context, material, "/VISC/PLAS")
        .Copy(material, {{"G", "LSD_G"}, {"SIGF", "LSDYNA_SIGF"}});
  }
}

/// A negative order makes no law, which is told of the material.
bool TellsNegativeOrder(const Source& material, MaterialContext& context, int order) {
  if (order >= 0) return false;
  context.conversion.missing_cards.NoteBecauseAt(
      context.conversion, material, "N",
      "N is %d, and the law is made of the constants given (N 0) or of a fit to a uniaxial test "
      "(N above 0) only",
      order);
  return true;
}

}  // namespace

/// The polynomial law from the coefficients, or the law fitted to a test; the relaxation terms
/// go to the law's Prony series, or else frequency-independent damping to a card of its own.
void ConvertHyperelasticRubber(const Source& material, MaterialContext& context) {
  const int order = material.Int("N");
  if (TellsNegativeOrder(material, context, order)) return;
  if (order > 0) {
    ConvertRubberTestData(material, context);
  } else {  // N 0: the constants given
    const Target law = context.NewMaterial("/MAT/LAW95");
    law.Copy(material, {{"Rho", "RHO_I"},
                        {"C10", "C10"},
                        {"C01", "C01"},
                        {"C11", "C11"},
                        {"C20", "C20"},
                        {"C02", "C02"},
                        {"C30", "C30"}});
    // Without a shear stiffness there is no finite bulk term either.
    if (const double ratio = PoissonRatio(material, context); ratio >= 0) {
      const double bulk =
          (4 * (material.Real("C10") + material.Real("C01"))) * (ratio + 1) / 3 / (1 - 2 * ratio);
      if (bulk != 0 && std::isfinite(2 / bulk)) law.Set("D1", std::abs(2 / bulk));
    }
    for (const char* zero :
         {"C21", "C12", "C03", "Sb", "D2", "D3", "A", "C", "M", "KSI", "Tau_ref"}) {
      law.Set(zero, 0.0);
    }
  }
  const std::vector<double> moduli = material.Reals("GI");
  if (moduli.empty()) {
    ConvertFrequencyIndependentDamping(material, context);
    return;
  }
  // The law takes one viscosity card, which the series holds: the damping is told as not converted.
  if (context.law) context.TellFrequencyIndependentDamping();
  const std::vector<double> zeros(moduli.size(), 0.0);
  NewLawAddition(context, material, "/VISC/PRONY")
      .SetCount("M", moduli.size())
      .Set({{"K_v", 0.0}, {"Itab", 0}})
      .Set("G_i", moduli)
      .Set("Beta_i", material.Reals("BETAI"))
      .Set("Ki", zeros)
      .Set("Beta_ki", zeros);
}

/// The Ogden law with its relaxation terms, or the law fitted to a test; frequency-independent
/// damping goes to a card of its own.
void ConvertOgdenRubber(const Source& material, MaterialContext& context) {
  const int order = material.Int("N");
  if (TellsNegativeOrder(material, context, order)) return;
  if (order > 0) {
    ConvertRubberTestData(material, context);
  } else {  // N 0: the constants given
    const Target law = context.NewMaterial("/MAT/LAW42");
    law.Copy(material, "Rho", "RHO_I");
    for (int term = 1; term <= 8; ++term) {
      law.Copy(material, Printf("MU%d", term), Printf("Mu_%d", term))
          .Copy(material, Printf("ALPHA%d", term), Printf("alpha_%d", term));
    }
    law.Set("Nu", std::abs(PoissonRatio(material, context)));
    const std::vector<double> moduli = material.Reals("GI"), decays = material.Reals("BETAI");
    std::vector<double> times, kept_moduli;
    for (size_t term = 0; term < std::min(moduli.size(), decays.size()); ++term) {
      if (decays[term] <= 0) continue;
      times.push_back(1.0 / decays[term]);
      kept_moduli.push_back(moduli[term]);
    }
    // A term of a modulus without a decay has no relaxation time in the law: it is told.
    const size_t given = std::ranges::count_if(moduli, [](double modulus) { return modulus != 0; });
    if (given > times.size()) {
      context.conversion.TellRowsLost(
          material, static_cast<int>(given), "relaxation terms of a modulus GI",
          static_cast<int>(times.size()),
          "the moduli GI of no decay BETAI, which stiffen the material without relaxing, are "
          "missing from its law");
    }
    law.SetCount("M", times.size())
        .Set("Tau_arr", times)
        .Set("Gamma_arr", kept_moduli)
        .Set({{"sigma_cut", 0.0}, {"Fscale_bulk", 0.0}, {"I_form", 2}});
  }
  ConvertFrequencyIndependentDamping(material, context);
}

}  // namespace quarion::sdiD2Q
