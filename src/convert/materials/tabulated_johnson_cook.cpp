#include <cmath>
#include <string>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Tells a curve or table of the material that the deck lacks: the law goes without it.
void TellIfMissing(MaterialContext& context, const Source& material, const Key& key) {
  const uint32_t id = material.Id(key);
  // A table of no curve is not made, and told as such.
  if (id == 0 || CurveOrTableMade(context.conversion, material, key) ||
      HasDeckCurve(context.conversion, id))
    return;
  context.conversion.missing_cards.NoteField(context.conversion, material, "curve", id, key.name,
                                             RowOf(key));
}

/// The titles of the copies that the material makes of its curves and tables.
std::string CopyTitle(std::string_view prefix, uint32_t id, std::string_view tag,
                      const Source& material) {
  return std::string(prefix) + std::to_string(id) + std::string(tag) +
         std::to_string(material.id());
}

/// What a row of a table that names a block function of no points is in the material's copy.
std::string CopiedRowBlank(const Source& material) {
  return "the row of the copy of the table that " + EntityName(material) + " takes is blank";
}

/// A copy of LS-DYNA curve `id`, or of the block deck's function of the id, as a function of the
/// negated abscissa: the failure strain is looked up by minus the triaxiality. A block function of
/// an import of other units is put into the deck's units first, its abscissae of the dimension `x`.
/// `field` of `card` names the id, as a message of a block function of no points names it.
Target DuplicateCurve(MaterialContext& context, const Source& material, uint32_t id,
                      const Source& card, const Key& field, std::string_view made,
                      Dimension x = {}) {
  const Source curve = context.conversion.FindSource("*DEFINE_CURVE", id);
  BlockFunction points =
      curve ? CurveOfEitherDeck(context, curve, material, {})
            : InDeckUnits(BlockFunctionOf(context.conversion, id, card, field, made), x, {});
  if (!points) return {};
  CurveFactors& factors = points.factors;
  factors.x_scale = -factors.x_scale;
  factors.x_shift = -factors.x_shift;
  return CreateFunction(context.conversion, CopyTitle("Duplicate_", id, "_MatL224_", material),
                        points.points, factors);
}

/// Of the rows of `table`, a table of curves; of no card where it is none.
IdList DuplicateCurves(MaterialContext& context, const Source& material, const IdList& ids,
                       const Source& table) {
  IdList functions;
  const std::string made = CopiedRowBlank(material);
  for (size_t row = 0; row < ids.size(); ++row) {
    const Target function =
        DuplicateCurve(context, material, ids[row], table, At("CurveIds", row), made);
    functions.push_back(function ? function.id() : 0);
  }
  return functions;
}

/// A table of the rows `functions` at the values `first`, each row's ordinates scaled by its
/// entry of `scales` (0 or none counts as 1, as the block format reads a row's scale).
Target NewRowTable(MaterialContext& context, const Source& material, const Source& table,
                   int dimension, const IdList& functions, const std::vector<double>& first,
                   std::vector<double> scales = {}) {
  Conversion& conversion = context.conversion;
  scales.resize(functions.size(), 1.0);
  for (double& scale : scales) scale = scale == 0 ? 1.0 : scale;
  return conversion
      .Create("/TABLE/1", CopyTitle("Duplicate_table_ID_", table.id(), "_MatL224_ID_", material),
              conversion.GetNewId(IdGroup::kFunction))
      .Set("dimension", dimension)
      .SetCount("curverows", functions.size())
      .ReferAll("fct_ID", "/FUNCT", functions)
      .Set({{"A", first}, {"Scale_y", scales}})
      .LogFrom(material);
}

/// The rows of every sub-table, each with the value of its sub-table as the third variable. The
/// rows' abscissae are element sizes.
Target FlattenedTable(MaterialContext& context, const Source& material, const Source& table) {
  const IdList tables = table.Ids("TableIds");
  std::vector<double> values = TableValues(context.conversion, table);
  values.resize(tables.size(), 0.0);
  IdList functions;
  std::vector<double> first, second, scales;
  for (size_t i = 0; i < tables.size(); ++i) {
    const Source sub = context.conversion.FindSource("*DEFINE_TABLE", tables[i]);
    // A table of the block deck names its functions, with their values and the scales of their
    // ordinates; a table of the deck scales none of its rows.
    const BlockTableRows block = sub ? BlockTableRows() : BlockTableOf(context.conversion, tables[i]);
    if (!sub && !block) continue;
    const IdList curves = sub ? TableCurveIds(context.conversion, sub) : block.functions;
    std::vector<double> sub_values = sub ? TableValues(context.conversion, sub) : block.values;
    sub_values.resize(curves.size(), 0.0);
    for (size_t j = 0; j < curves.size(); ++j) {
      const Target function =
          DuplicateCurve(context, material, curves[j], sub, sub ? At("CurveIds", j) : Key(),
                         CopiedRowBlank(material), dimension::kLength);
      functions.push_back(function ? function.id() : 0);
      first.push_back(sub_values[j]);
      second.push_back(values[i]);
      scales.push_back(sub ? 1.0 : block.scales[j]);
    }
  }
  return NewRowTable(context, material, table, 3, functions, first, scales).Set("B", second);
}

void AddFailure(const Source& material, MaterialContext& context) {
  const Target failure = context.NewFailure("/FAIL/TAB2", material.title());
  if (!failure) return;
  for (const char* curve : {"LCF", "LCG", "LCH", "LCI"}) TellIfMissing(context, material, curve);
  // A count of points, as the law's other failure cards take it; a negative one is a percentage
  // of the thickness.
  const double points = material.Real("NUMINT");
  if (points > 0) failure.Set("FAILIP", points);
  if (points < 0) failure.Set("PTHICKFAIL", std::abs(points) / 100.0);
  // The failure card scales its strain by a function of one variable each: a table is told.
  if (const Source rate = CurveOnlyOrTableTold(context, material, "LCG",
                                               "/FAIL/TAB2 FCT_SR, the failure strain's "
                                               "factor by the strain rate,"))
    failure.Refer("FCT_SR", "/FUNCT", rate.id());
  if (const Source heat = CurveOnlyOrTableTold(context, material, "LCH",
                                               "/FAIL/TAB2 FCT_TEMP, the failure strain's "
                                               "factor by the temperature,"))
    failure.Refer("FCT_TEMP", "/FUNCT", heat.id());
  // A function of the block deck holds the factors of its /MOVE_FUNCT: it serves as it stands,
  // but for the rates of an import of other units, which a copy puts into the deck's units.
  if (BlockFunctionNamed(context.conversion, material, "LCG"))
    ReferToRateFactors(context.conversion, failure, "FCT_SR", material, "LCG");
  if (const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LCH"))
    failure.Refer("FCT_TEMP", "/FUNCT", block.id);

  const Source size = CurveOrTableMade(context.conversion, material, "LCI");
  if (size && size.Has("TABLE")) {
    if (size.Has("TABLE_3D")) {
      failure.Refer("TAB_EL", FlattenedTable(context, material, size));
    } else {
      std::vector<double> negated = TableValues(context.conversion, size);
      for (double& value : negated) value = -value;
      // Rows of element sizes: a block function of an import of other units in the deck's units.
      IdList curves;
      const IdList rows = TableCurveIds(context.conversion, size);
      for (size_t at = 0; at < rows.size(); ++at) {
        const uint32_t row = rows[at];
        const BlockFunction block =
            context.conversion.FindSource("*DEFINE_CURVE", row)
                ? BlockFunction()
                : BlockFunctionOf(context.conversion, row, size, At("CurveIds", at),
                                  CopiedRowBlank(material));
        curves.push_back(block ? InDeckUnitsId(context.conversion, material, "LCI", block,
                                               dimension::kLength, dimension::kNone)
                               : row);
      }
      negated.resize(curves.size(), 0.0);
      failure.Refer("TAB_EL", NewRowTable(context, material, size, 2, curves, negated));
    }
  } else if ((size && size.Has("CURVE")) ||
             BlockFunctionNamed(context.conversion, material, "LCI")) {
    // The card regularises by a table of sizes for each triaxiality: a curve of sizes alone has
    // no place in it.
    context.conversion.TellFieldNotConverted(material, "LCI");
  }
  const Source strain = CurveOrTableMade(context.conversion, material, "LCF");
  if (strain && strain.Has("TABLE_3D")) {
    // The card's table gives the failure strain by triaxiality and Lode parameter alone: of a
    // table of tables, the first level's table, the others told.
    LayerRows first = FirstLevelRows(context.conversion, material, "LCF", strain,
                                     "the failure strains by triaxiality for each Lode parameter",
                                     "/FAIL/TAB2 EPSF_ID");
    if (!first.curves.empty()) {
      failure.Refer("EPSF_ID",
                    NewRowTable(context, material, strain, 2,
                                DuplicateCurves(context, material, first.curves, Source()),
                                first.values, std::move(first.scales)));
    }
  } else if (strain && strain.Has("TABLE")) {
    const IdList curves = TableCurveIds(context.conversion, strain);
    std::vector<double> values = TableValues(context.conversion, strain);
    values.resize(curves.size(), 0.0);
    failure.Refer("EPSF_ID",
                  NewRowTable(context, material, strain, 2,
                              DuplicateCurves(context, material, curves, strain), values));
  } else if ((strain && strain.Has("CURVE")) ||
             BlockFunctionNamed(context.conversion, material, "LCF")) {
    if (const Target function = DuplicateCurve(context, material, material.Id("LCF"), material,
                                               "LCF", "the field is converted blank")) {
      failure.Refer("EPSF_ID", function.LogFrom(material));
    }
  }
  failure.Set({{"DCRIT", 1.0}, {"IREG", 2}});
}

/// Hardening by rate over logarithmic rates becomes one over the rates themselves, held beyond
/// the last.
void WriteRateHardening(const Source& material, MaterialContext& context, const Target& law) {
  const Source table = material.Ref("LCK1");
  if (!table || !table.Has("TABLE")) {
    // A curve of one rate, or a function of the block deck, is the hardening as it stands; one of
    // an import of other units is copied with its stresses in the deck's units.
    const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LCK1");
    if (const uint32_t id = material.Id("LCK1"); id != 0) {
      law.Refer("tab_ID_h", "/FUNCT",
                block ? InDeckUnitsId(context.conversion, material, "LCK1", block, dimension::kNone,
                                      dimension::kStress)
                      : id);
    }
    return;
  }
  std::vector<double> rates = TableValues(context.conversion, table);
  IdList curves = TableCurveIds(context.conversion, table);
  rates.resize(curves.size(), 0.0);
  // A row that names a block function of an import of other units scales its stresses into the
  // deck's units.
  if (rates.empty() || rates.front() >= 0) {
    law.Refer("tab_ID_h", "/TABLE/1",
              TableInDeckUnitsId(context.conversion, material, "LCK1", table, dimension::kStress));
    return;
  }
  for (double& rate : rates) rate = std::exp(rate);
  rates.push_back(rates.back() * 10.0 + 1.0);
  curves.push_back(curves.back());
  law.Refer("tab_ID_h", NewRowTable(context, material, table, 2, curves, rates,
                                    StressRatiosOfRows(context.conversion, curves)))
      .Set("I_smooth", 2);
}

void WriteHeating(const Source& material, MaterialContext& context, const Target& law) {
  if (!material.Get<bool>(Key("LSD_TempDependBeta"))) {
    law.Copy(material, "LSD_MAT_BETA", "ETA");
    return;
  }
  // The curve takes the place of the number.
  TakeAsWithoutEffect(material, {"LSD_MAT_BETA"});
  const Source given = CurveOrTableMade(context.conversion, material, "BETA_AsFunctOfTemp");
  const BlockFunction block =
      BlockFunctionNamed(context.conversion, material, "BETA_AsFunctOfTemp");
  if (!given && !block) return TellIfMissing(context, material, "BETA_AsFunctOfTemp");
  if (given.keyword().starts_with("*DEFINE_TABLE")) {
    law.Refer("TAB_ETA", "/TABLE/1", given.id());
  } else if (block || given.keyword().starts_with("*DEFINE_CURVE")) {
    // A curve, of the deck or of the block deck, is a table of one row.
    bool is_logarithmic = false;
    const Target table = NewOneRowTable(context, material, material.Id("BETA_AsFunctOfTemp"),
                                        "_MatL224_", &is_logarithmic);
    if (table) law.Refer("TAB_ETA", table);
    if (is_logarithmic) law.Set("I_smooth", 2);
  }
}

/// Whether the modulus that a curve of the temperature gives is a curve: a table there is told,
/// and the law, whose modulus its first point gives, is not made.
bool HasModulusCurve(MaterialContext& context, const Source& material) {
  const uint32_t id = material.Id("E_AsFunctOfTemp");
  if (id == 0 || !TellsTableWhereACurveStandsIn(context.conversion, material, "E_AsFunctOfTemp", id,
                                                "/MAT/LAW109 E, of its first point,"))
    return true;
  context.conversion.missing_cards.NoteBecause(
      context.conversion, material,
      "its Young's modulus %s names a table, where a curve of the "
      "temperature gives it",
      DeckFieldName(material, "E_AsFunctOfTemp").c_str());
  return false;
}

}  // namespace

/// Number 224, with its tabulated failure always.
void ConvertTabulatedJohnsonCook(const Source& material, MaterialContext& context) {
  // Without its hardening, or its modulus when a curve gives that, the law is nothing.
  if (!HasHardeningCurve(context, material, "LCK1")) return;
  if (material.Get<bool>(Key("LSD_TempDependYoungsMod")) &&
      (!HasHardeningCurve(context, material, "E_AsFunctOfTemp") ||
       !HasModulusCurve(context, material)))
    return;
  const Target law = context.NewMaterial("/MAT/LAW109");
  if (!law) return;
  law.Copy(material, {{"RHO", "RHO_I"}, {"PR", "Nu"}, {"CP", "C_p"}, {"TR", "T_ref"}});
  if (material.Has("LOG_INTERPOLATION")) law.Set("I_smooth", 2);
  if (material.Get<bool>(Key("LSD_TempDependYoungsMod"))) {
    // The modulus at the first temperature of its curve, which takes the place of the number.
    TakeAsWithoutEffect(material, {"E"});
    // A function of the block deck of an import of other units gives its moduli in those units.
    const BlockFunction block = BlockFunctionNamed(context.conversion, material, "E_AsFunctOfTemp");
    const Curve modulus = block ? block.Moved().With({1, block.units.Stress()})
                                : CurveNamed(context.conversion, material, "E_AsFunctOfTemp");
    ReportFirstOrdinateOnly(context.conversion, material, "E_AsFunctOfTemp", modulus);
    if (!modulus.points.empty()) law.Set("E", modulus.points.front().y);
  } else {
    law.Copy(material, "E", "E");
  }
  const Source table = CurveOrTableMade(context.conversion, material, "LCKT");
  if (table && table.Has("TABLE")) {
    law.Refer("tab_ID_t", "/TABLE/1",
              TableInDeckUnitsId(context.conversion, material, "LCKT", table, dimension::kStress));
  } else if ((table && table.Has("CURVE")) ||
             BlockFunctionNamed(context.conversion, material, "LCKT")) {
    // The law takes hardening by temperature as a table of curves, one for each temperature.
    context.conversion.TellFieldNotConverted(material, "LCKT");
  }
  TellIfMissing(context, material, "LCKT");
  WriteRateHardening(material, context, law);
  WriteHeating(material, context, law);
  AddFailure(material, context);
}

}  // namespace quarion::sdiD2Q
