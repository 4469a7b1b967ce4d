#include <map>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/hardening.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr int kPiecewiseLinear = 24;
constexpr int kTailored = 251;
constexpr int kPairs = 8;

/// The first curve of each table that a table of tables lists, with the level of its table and
/// the scale of its row. The law has one curve for each rate, so the others of `material`'s field
/// `field` are told; a table of no curves gives no level.
struct FirstRows {
  IdList curves;
  std::vector<double> levels;
  std::vector<double> scales;
};
FirstRows FirstCurves(Conversion& conversion, const Source& material, std::string_view field,
                      const Source& tables) {
  FirstRows first;
  size_t given = 0;
  const std::vector<double> levels = TableValues(conversion, tables);
  const IdList ids = tables.Ids("TableIds");
  for (size_t i = 0; i < ids.size(); ++i) {
    const LayerRows rows = RowsOfLayer(conversion, ids[i]);
    if (!rows.curves.empty()) {
      first.curves.push_back(rows.curves.front());
      first.levels.push_back(i < levels.size() ? levels[i] : 0.0);
      const double scale = rows.scales.empty() ? 1.0 : rows.scales.front();
      // A block table of an import of other units scales its stresses in those, and so does a
      // block function of one that a table of the deck names.
      const double ratio = rows.units.IsIdentity()
                               ? StressRatioOfRow(conversion, rows.curves.front())
                               : rows.units.Stress();
      first.scales.push_back(ratio == 1 ? scale : (scale == 0 ? 1.0 : scale) * ratio);
    }
    given += rows.curves.size();
  }
  if (given > first.curves.size()) {
    conversion.TellRowsLost(material, static_cast<int>(given),
                            "curves of its table " + std::string(field),
                            static_cast<int>(first.curves.size()),
                            "the law takes the first curve of each of its tables for the whole "
                            "table");
  }
  return first;
}

/// The rates and stress scales of a block table of an import of other units, which stand in its
/// units, put into the deck's; of a table of the deck, the stresses of its rows that name block
/// functions of other units.
void InDeckUnits(Conversion& conversion, LayerRows& rows) {
  if (rows.units.IsIdentity()) {
    const std::vector<double> ratios = StressRatiosOfRows(conversion, rows.curves);
    if (ratios.empty()) return;
    rows.scales.resize(rows.curves.size(), 1.0);
    for (size_t row = 0; row < ratios.size(); ++row)
      rows.scales[row] = (rows.scales[row] == 0 ? 1.0 : rows.scales[row]) * ratios[row];
    return;
  }
  for (double& rate : rows.values) rate *= rows.units.Rate();
  rows.scales.resize(rows.curves.size(), 1.0);
  for (double& scale : rows.scales) scale = (scale == 0 ? 1.0 : scale) * rows.units.Stress();
}

/// The yield curve from the pairs of the card, by rising strain. Pairs left blank are no points;
/// after the first point, neither is one of zero strain or stress.
Curve YieldPoints(const Source& material) {
  std::map<double, double> by_strain;
  for (int i = 1; i <= kPairs; ++i) {
    const double strain = material.Real("EPS" + std::to_string(i));
    const double stress = material.Real("ES" + std::to_string(i));
    if (strain != 0 || stress != 0) by_strain.emplace(strain, stress);
  }
  Curve curve;
  for (const auto& [strain, stress] : by_strain) {
    if (curve.points.empty() || (strain != 0 && stress != 0))
      curve.points.push_back({strain, stress});
  }
  return curve;
}

/// The rates of law 24 are told by VP; the other numbers take it as it stands.
void SetRateFlags(const Target& law, const Source& material, int number, bool is_law36,
                  bool has_log_rates, Conversion& conversion) {
  const double formulation = material.Real("VP");
  if (number != kPiecewiseLinear) {
    law.Set("VP", TruncateToInt(formulation));
    return;
  }
  if (formulation != -1 && formulation != 0 && formulation != 1 && formulation != 3) {
    // No formulation of the card: the law keeps its own.
    conversion.TellFieldNotConverted(material, "VP");
    return;
  }
  if (is_law36) {
    const bool is_logarithmic = material.Has("LOG_INTERPOLATION") || has_log_rates;
    law.Set({{"VP", formulation == 1 ? 1 : 0}, {"F_smooth", is_logarithmic ? 2 : 1}});
  } else {
    law.Set({{"VP", formulation == -1  ? 3
                    : formulation == 1 ? 1
                                       : 0},
             {"ISMOOTH", formulation == 1 ? 0 : 1}});
  }
}

/// A negative FAIL has LS-DYNA fail the law by the user's own routine, which the model lacks.
void TellUserFailureRoutine(const Source& material, MaterialContext& context) {
  if (material.Real("FAIL") < 0) context.TellNotConverted("FAIL");
}

/// Law 24 fails at the plastic strain FAIL.
bool AddJohnsonFailure(const Source& material, MaterialContext& context) {
  if (context.number != kPiecewiseLinear) return false;
  TellUserFailureRoutine(material, context);
  if (material.Real("FAIL") <= 0) return false;
  context.NewFailure("/FAIL/JOHNSON", material.title())
      .Copy(material, "FAIL", "D1")
      .Set("IFAIL_SH", 2);
  return true;
}

void AddTailoredFailure(const Source& material, MaterialContext& context) {
  if (context.number != kTailored) return;
  TellUserFailureRoutine(material, context);
  Target failure;
  if (material.Real("FAIL") > 0) {
    failure = context.NewFailure("/FAIL/GENE1", material.title()).Copy(material, "FAIL", "Eps_eff");
  }
  if (material.Real("TDEL") > 0) {
    if (!failure) failure = context.NewFailure("/FAIL/GENE1", material.title());
    failure.Copy(material, "TDEL", "dtmin");
  }
}

/// A table of the raised rates, for whoever reads the rates of the law's functions as a table.
void AddRateTable(const Source& material, MaterialContext& context, const Source& table,
                  const Hardening& hardening) {
  const std::string title = "Duplicate_table_ID " + std::to_string(table.id()) + ", Mat name_" +
                            material.title() + "_ ID _ " + std::to_string(material.id());
  context.conversion.Create("/TABLE/1", title, context.conversion.GetNewId(IdGroup::kFunction))
      .Set("dimension", 2)
      .SetCount("curverows", hardening.functions.size())
      .ReferAll("fct_ID", "/FUNCT", hardening.functions)
      .Set({{"A", hardening.rates}, {"Scale_y", hardening.scales}})
      .LogFrom(material);
}

/// Where the rate constants carry the rate effect, the hardening has no tangent of its own.
enum class Law44 { kFewPoints, kPointsWithRates, kCurveWithRates };

int MakeLaw44(const Source& material, MaterialContext& context, const PlasticityForm& form,
              Law44 kind, const Target& function = {}) {
  CreateLaw44(material, context);
  const Target& law = context.law;
  if (!law) return 0;
  if (kind != Law44::kFewPoints) law.Set("B", 0.0);
  if (kind == Law44::kPointsWithRates) law.Refer("fct_IDp", function).Set("Optional_card", 1);
  form.finish_law44(material, context);
  return 44;
}

/// Law 24 whose rate constants act starts its points at the initial yield stress.
Curve PiecewiseYieldPoints(const Source& material, bool names_rate_curve) {
  Curve yield = YieldPoints(material);
  const bool has_rate_constants =
      material.Real(Maybe("C")) > 0 && material.Real(Maybe("P")) > 0 && !names_rate_curve;
  const double initial_yield = material.Real(Maybe("SIGY"));
  if (yield.points.size() >= 2 && has_rate_constants && initial_yield > 0 &&
      yield.points.front().x > 0) {
    yield.points.insert(yield.points.begin(), {0.0, initial_yield});
  }
  return yield;
}

void FinishLaw44(const Source& material, MaterialContext& context) {
  SetRateFlags(context.law, material, context.number, false, false, context.conversion);
  if (AddJohnsonFailure(material, context)) context.law.Set("EPS_MAX", 0.0);
}

void FinishLaw36(const Source& material, MaterialContext& context, const Source& lcss,
                 const Hardening& hardening) {
  const Target& law = context.law;
  if (lcss.Has("TABLE")) {
    law.Set("F_smooth", hardening.has_log_rates ? 2 : 1);
    if (hardening.has_log_rates) AddRateTable(material, context, lcss, hardening);
  }
  SetRateFlags(law, material, context.number, true, hardening.has_log_rates, context.conversion);
  AddJohnsonFailure(material, context);
  AddTailoredFailure(material, context);
}

}  // namespace

int ConvertPiecewiseLinearPlasticity(const Source& material, MaterialContext& context) {
  const PlasticityForm form{.yield_points = PiecewiseYieldPoints,
                            .finish_law44 = FinishLaw44,
                            .finish_law36 = FinishLaw36,
                            .reports_missing_curve = true,
                            .takes_tables_of_tables = context.number == kTailored};
  return ConvertToLaw36(material, context, form);
}

int ConvertToLaw36(const Source& material, MaterialContext& context, const PlasticityForm& form) {
  Conversion& conversion = context.conversion;
  const Source hardening_source = material.Ref("LCSS");
  // A function of the block deck is a yield curve as a curve of the deck is.
  const BlockFunction block_hardening = BlockFunctionNamed(conversion, material, "LCSS");
  // The law scales its yield curve by one curve of the rate: a table there is told, and the law
  // goes without it.
  const Source rate_source =
      CurveUnlessTable(conversion, material, "LCSR", material.Ref(Maybe("LCSR")));
  const BlockFunction block_rate = BlockFunctionNamed(conversion, material, Maybe("LCSR"));
  const bool rate_curve = rate_source || block_rate;
  // The rates of a block function of an import of other units stand in its units of time.
  const Curve rate_scales = rate_source ? Curve::Of(rate_source)
                                        : block_rate.Moved().With({block_rate.units.Rate(), 1});
  // A rate curve scales the yield curve in place of the Cowper-Symonds constants, whether the
  // curve comes from LCSS or from the pairs of the card.
  const bool has_rate_constants =
      material.Real(Maybe("C")) > 0 && material.Real(Maybe("P")) > 0 && !rate_curve;

  // A yield curve or table stands in for the pairs of the card.
  if (hardening_source || block_hardening) {
    TakeAsWithoutEffect(material, {"EPS1", "EPS2", "EPS3", "EPS4", "EPS5", "EPS6", "EPS7", "EPS8",
                                   "ES1", "ES2", "ES3", "ES4", "ES5", "ES6", "ES7", "ES8"});
  }
  Hardening hardening;
  if (!hardening_source && !block_hardening) {
    // Without the points, the law that takes their place tells of the missing curve itself.
    const Curve yield = form.yield_points(material, material.Ref(Maybe("LCSR")) || block_rate);
    if (yield.points.size() < 2) {
      // The law of the card's yield stress and tangent has no rate curve to scale it by.
      if (rate_curve) context.TellNotConverted("LCSR");
      return MakeLaw44(material, context, form, Law44::kFewPoints);
    }
    if (form.reports_missing_curve && material.Id("LCSS") != 0) {
      conversion.missing_cards.NoteWith(conversion, material, "curve", material.Id("LCSS"),
                                        "the yield curve of its pairs EPS and ES for LCSS",
                                        kMissingTakesInstead, {}, "LCSS");
    }
    // Of two points or more, which always make a function.
    const Target function = CreateFunction(conversion, material.title(), yield).LogFrom(material);
    if (has_rate_constants)
      return MakeLaw44(material, context, form, Law44::kPointsWithRates, function);
    hardening = Hardening::ScaledByRate(function.id(), rate_scales);
  } else if (hardening_source.Has("TABLE_3D") && form.takes_tables_of_tables) {
    FirstRows first = FirstCurves(conversion, material, "LCSS", hardening_source);
    hardening = Hardening::OfTable(std::move(first.curves), std::move(first.levels),
                                   std::move(first.scales));
  } else if (hardening_source.Has("TABLE_3D")) {
    LayerRows first = FirstLevelRows(conversion, material, "LCSS", hardening_source,
                                     "the yield curves by strain rate", "/MAT/LAW36");
    InDeckUnits(conversion, first);
    hardening = Hardening::OfTable(std::move(first.curves), std::move(first.values),
                                   std::move(first.scales));
  } else if (hardening_source.Has("TABLE")) {
    const IdList rows = TableCurveIds(conversion, hardening_source);
    hardening = Hardening::OfTable(rows, TableValues(conversion, hardening_source),
                                   StressRatiosOfRows(conversion, rows));
  } else {
    if (has_rate_constants) return MakeLaw44(material, context, form, Law44::kCurveWithRates);
    hardening = Hardening::ScaledByRate(
        hardening_source ? hardening_source.id() : block_hardening.id, rate_scales);
    // A block function of an import of other units gives its stresses in those units.
    if (!hardening_source) {
      for (double& scale : hardening.scales) scale *= block_hardening.units.Stress();
    }
  }

  // A table without rows leaves the law without hardening.
  if (hardening.functions.empty()) {
    conversion.missing_cards.NoteBecauseAt(conversion, material, "LCSS",
                                           "its table LCSS %d holds no curve of the yield stress",
                                           hardening_source.id());
    return 0;
  }
  const Target law = context.NewMaterial("/MAT/LAW36");
  if (!law) return 0;
  law.Copy(material, {{"RHO", "RHO_I"}, {"E", "E"}, {"PR", "Nu"}});
  // Its curves harden the law: the tangent modulus serves only where there is no curve.
  TakeAsWithoutEffect(material, {"ETAN"});
  // A hardening curve or table starts at the yield stress, which supersedes SIGY; a rate curve,
  // or a table by strain rate, supersedes the Cowper-Symonds constants.
  if (hardening_source || block_hardening) TakeAsWithoutEffect(material, {"SIGY"});
  if (rate_curve || (hardening_source && hardening_source.Has("TABLE"))) {
    TakeAsWithoutEffect(material, {"C", "P"});
  } else if (!has_rate_constants) {
    // Without a C the law takes no Cowper-Symonds scaling for P to shape.
    context.TellIfGiven("P");
  }
  form.finish_law36(material, context, hardening_source, hardening);
  hardening.WriteTo(law);
  return 36;
}

void ConvertPiecewiseLinear(const Source& material, MaterialContext& context) {
  ConvertPiecewiseLinearPlasticity(material, context);
}

}  // namespace quarion::sdiD2Q
