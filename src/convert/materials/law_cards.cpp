#include "convert/materials/law_cards.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/curve_tools.hpp"
#include "convert/materials/material_messages.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {

Target NewLawCard(MaterialContext& context, const Source& material, std::string_view keyword) {
  const Target card = context.conversion.Create(keyword, material.title());
  return card.Refer("mat_id", context.law).LogFrom(material);
}

Target NewPlainJohnsonFailure(MaterialContext& context, const Source& material, const Key& strain,
                              int shell_rule) {
  return context.NewFailure("/FAIL/JOHNSON", material.title())
      .Copy(material, strain, "D1")
      .Set({{"D2", 0.0},
            {"D3", 0.0},
            {"D4", 0.0},
            {"D5", 0.0},
            {"Epsilon_Dot_0", 0.0},
            {"Ifail_sh", shell_rule},
            {"Ifail_so", 1},
            {"Dadv", 0.0},
            {"Ixfem", 0}});
}

Target NewLawAddition(MaterialContext& context, const Source& material, std::string_view keyword) {
  if (!context.law) return {};
  return context.conversion.Create(keyword, context.law.title(), context.law.id())
      .LogFrom(material);
}

Target NewLawFunction(MaterialContext& context, const Source& material, std::string_view title,
                      const Curve& curve, const CurveFactors& factors) {
  if (!IsFinite(curve)) {
    ReportCurveNotComputable(context.conversion, material, title);
    return {};
  }
  return CreateFunction(context.conversion, title, curve, factors).LogFrom(material);
}

namespace {

/// The title of a copy of the function that `curve` of `material` names: the material's and the
/// field's, as the deck names it.
std::string CopyTitle(const Source& material, const Key& curve) {
  return material.title() + "_" +
         static_cast<const std::string&>(DeckFieldName(material, curve.name));
}

}  // namespace

uint32_t InDeckUnitsId(Conversion& conversion, const Source& material, const Key& curve,
                       const BlockFunction& block, Dimension x, Dimension y) {
  const auto none = [](Dimension d) { return d.mass == 0 && d.length == 0 && d.time == 0; };
  if (!block || block.units.IsIdentity() || (none(x) && none(y))) return block.id;
  const Target copy =
      CreateFunction(conversion, CopyTitle(material, curve), InDeckUnits(block, x, y).points);
  return copy ? copy.LogFrom(material).id() : 0;
}

void ReferToCurveOf(Conversion& conversion, const Target& target, const Key& key,
                    const Source& material, const Key& curve, Dimension x, Dimension y) {
  const BlockFunction block =
      target ? BlockFunctionNamed(conversion, material, curve) : BlockFunction();
  if (!block) {
    target.ReferToCurve(key, material, curve);
  } else if (const uint32_t id = InDeckUnitsId(conversion, material, curve, block, x, y)) {
    target.Refer(key, "/FUNCT", id);
  }
}

double StressRatioOfRow(Conversion& conversion, uint32_t row) {
  if (conversion.FindSource("*DEFINE_CURVE", row)) return 1.0;
  return BlockFunctionOf(conversion, row).units.Stress();
}

std::vector<double> StressRatiosOfRows(Conversion& conversion, const IdList& rows) {
  std::vector<double> ratios;
  for (const uint32_t row : rows) ratios.push_back(StressRatioOfRow(conversion, row));
  if (std::ranges::all_of(ratios, [](double ratio) { return ratio == 1.0; })) ratios.clear();
  return ratios;
}

namespace {

/// The material's own copy of a table, of `dimension` variables, whose rows are `rows` and whose
/// other columns `columns` gives; the table's own id where the copy cannot be made.
uint32_t TableCopyId(Conversion& conversion, const Source& material, const Key& key,
                     const Source& table, int dimension, const IdList& rows,
                     std::initializer_list<Target::Setting> columns) {
  const Target copy =
      conversion
          .Create("/TABLE/1", CopyTitle(material, key), conversion.GetNewId(IdGroup::kFunction))
          .Set("dimension", dimension)
          .SetCount("curverows", rows.size())
          .ReferAll("fct_ID", "/FUNCT", rows)
          .Set(columns);
  return copy ? copy.LogFrom(material).id() : table.id();
}

/// The rows of a table of tables, one layer after another: each row's curve, the level of its
/// layer, its value, put into the deck's units of the dimension `inner` where the layer is a table
/// of the block deck of other units, and its scale as given (0 standing for 1).
struct RowsOfTables {
  IdList curves;
  std::vector<double> levels, values, scales;
  bool values_scaled = false;
};

RowsOfTables RowsOfTableOfTables(Conversion& conversion, const Source& table, Dimension inner) {
  const IdList layers = table.Ids("TableIds");
  std::vector<double> levels = TableValues(conversion, table);
  levels.resize(layers.size(), 0.0);
  RowsOfTables rows;
  for (size_t i = 0; i < layers.size(); ++i) {
    // A table that neither deck has was told by the curve pass, and has no rows there either.
    const LayerRows layer = RowsOfLayer(conversion, layers[i]);
    const double value_ratio = layer.units.Of(inner.mass, inner.length, inner.time);
    rows.values_scaled = rows.values_scaled || (value_ratio != 1.0 && !layer.curves.empty());
    for (size_t row = 0; row < layer.curves.size(); ++row) {
      rows.curves.push_back(layer.curves[row]);
      rows.levels.push_back(levels[i]);
      rows.values.push_back((row < layer.values.size() ? layer.values[row] : 0.0) * value_ratio);
      rows.scales.push_back(row < layer.scales.size() ? layer.scales[row] : 0.0);
    }
  }
  return rows;
}

/// A table of tables whose rows are functions of a block deck of other units, or whose tables are
/// the block deck's: a copy of its rows, each scaled into the deck's units, and the values of the
/// block tables' rows too; the deck's table where nothing is to be scaled.
uint32_t TableOfTablesInDeckUnitsId(Conversion& conversion, const Source& material, const Key& key,
                                    const Source& table, Dimension y, Dimension inner) {
  RowsOfTables rows = RowsOfTableOfTables(conversion, table, inner);
  bool is_scaled = rows.values_scaled;
  for (size_t row = 0; row < rows.curves.size(); ++row) {
    const uint32_t curve = rows.curves[row];
    const double ratio =
        conversion.FindSource("*DEFINE_CURVE", curve)
            ? 1.0
            : BlockFunctionOf(conversion, curve).units.Of(y.mass, y.length, y.time);
    if (ratio == 1.0) continue;
    // A scale of 0 is 1.
    double& scale = rows.scales[row];
    scale = (scale == 0.0 ? 1.0 : scale) * ratio;
    is_scaled = true;
  }
  if (!is_scaled) return table.id();
  return TableCopyId(conversion, material, key, table, 3, rows.curves,
                     {{"A", rows.levels}, {"B", rows.values}, {"Scale_y", rows.scales}});
}

}  // namespace

uint32_t TableInDeckUnitsId(Conversion& conversion, const Source& material, const Key& key,
                            const Source& table, Dimension y, Dimension inner) {
  if (table.Has("TABLE_3D"))
    return TableOfTablesInDeckUnitsId(conversion, material, key, table, y, inner);
  const IdList rows = TableCurveIds(conversion, table);
  std::vector<double> scales;
  for (const uint32_t row : rows) {
    const double ratio = conversion.FindSource("*DEFINE_CURVE", row)
                             ? 1.0
                             : BlockFunctionOf(conversion, row).units.Of(y.mass, y.length, y.time);
    scales.push_back(ratio == 1.0 ? 0.0 : ratio);
  }
  if (std::ranges::all_of(scales, [](double scale) { return scale == 0.0; })) return table.id();
  std::vector<double> values = TableValues(conversion, table);
  values.resize(rows.size(), 0.0);
  return TableCopyId(conversion, material, key, table, 2, rows,
                     {{"A", values}, {"Scale_y", scales}});
}

namespace {

/// The rows that a law reads as abscissae of the dimension `x` and ordinates of `y`, each as
/// `TableOfRowsInDeckUnitsId` takes it: a function of the block deck of an import of other units
/// in the deck's units, once for all the rows that name it.
class RowsInDeckUnits {
 public:
  RowsInDeckUnits(Conversion& conversion, const Source& material, const Key& key, Dimension x,
                  Dimension y)
      : conversion_(conversion), material_(material), key_(key), x_(x), y_(y) {}

  /// The id of the function that the row takes in place of `row`, which `field` of `table` holds
  /// (none for the rows of a table of tables).
  uint32_t Of(uint32_t row, const Source& table = Source(), const Key& field = Key()) {
    if (const auto copied = std::ranges::find(made_, row, &std::pair<uint32_t, uint32_t>::first);
        copied != made_.end()) {
      return copied->second;
    }
    const BlockFunction block =
        conversion_.FindSource("*DEFINE_CURVE", row)
            ? BlockFunction()
            : BlockFunctionOf(conversion_, row, table, field,
                              "the row of the copy of the table that " + EntityName(material_) +
                                  " takes names it as it stands");
    if (!block || block.units.IsIdentity()) return row;
    of_other_units_ = true;
    const uint32_t copy = InDeckUnitsId(conversion_, material_, key_, block, x_, y_);
    made_.emplace_back(row, copy != 0 ? copy : row);
    return made_.back().second;
  }

  /// Whether a row is a function of other units.
  bool of_other_units() const { return of_other_units_; }

 private:
  Conversion& conversion_;
  const Source& material_;
  const Key& key_;
  Dimension x_, y_;
  std::vector<std::pair<uint32_t, uint32_t>> made_;
  bool of_other_units_ = false;
};

}  // namespace

uint32_t TableOfRowsInDeckUnitsId(Conversion& conversion, const Source& material, const Key& key,
                                  const Source& table, Dimension x, Dimension y, Dimension inner) {
  RowsInDeckUnits copies(conversion, material, key, x, y);
  if (table.Has("TABLE_3D")) {
    // Each table's rows, and the values of a block table's rows, of the dimension `inner`; the
    // ordinates take no unit: a row's scale stays.
    RowsOfTables rows = RowsOfTableOfTables(conversion, table, inner);
    for (uint32_t& curve : rows.curves) curve = copies.Of(curve);
    if (!rows.values_scaled && !copies.of_other_units()) return table.id();
    return TableCopyId(conversion, material, key, table, 3, rows.curves,
                       {{"A", rows.levels}, {"B", rows.values}, {"Scale_y", rows.scales}});
  }
  const IdList rows = TableCurveIds(conversion, table);
  IdList taken;
  for (size_t row = 0; row < rows.size(); ++row)
    taken.push_back(copies.Of(rows[row], table, At("CurveIds", row)));
  if (!copies.of_other_units()) return table.id();
  std::vector<double> values = TableValues(conversion, table);
  values.resize(rows.size(), 0.0);
  return TableCopyId(conversion, material, key, table, 2, taken,
                     {{"A", values}, {"Scale_y", std::vector<double>(taken.size(), 0.0)}});
}

void ReferToRateFactors(Conversion& conversion, const Target& target, const Key& key,
                        const Source& material, const Key& curve) {
  const BlockFunction block =
      target ? BlockFunctionNamed(conversion, material, curve) : BlockFunction();
  const Curve rates = block.Moved();
  if (!block || block.units.IsIdentity() || rates.points.empty() || rates.points[0].x >= 0) {
    ReferToCurveOf(conversion, target, key, material, curve, dimension::kRate, dimension::kNone);
    return;
  }
  // The logarithm of a rate in the deck's units is that in the import's, shifted.
  const double shift = std::log(block.units.Rate());
  const Curve logarithms = rates.Map([&](Point p) { return Point{p.x + shift, p.y}; });
  target.Refer(
      key, CreateFunction(conversion, CopyTitle(material, curve), logarithms).LogFrom(material));
}

bool ReferToSourceCurve(MaterialContext& context, const Source& material, const Key& curve,
                        const Key& key, Dimension x, Dimension y) {
  // A table of no curve is not made: told as a curve that neither deck has.
  const Source referenced = CurveOrTableMade(context.conversion, material, curve);
  if (!context.law) return false;
  if (!referenced) {
    // A function of the block deck serves as well; a curve that neither deck has is told.
    const uint32_t id = material.Id(curve);
    ReferToCurveOf(context.conversion, context.law, key, material, curve, x, y);
    return id != 0 && HasDeckCurve(context.conversion, id);
  }
  // A table where the law takes one curve is told, and nothing written.
  if (context.law.TellsTableWhereACurveStands(key, material, curve.name, referenced.id()))
    return false;
  context.law.Refer(key, "/FUNCT", referenced.id());
  return true;
}

bool ReferToSourceCurveOrTable(MaterialContext& context, const Source& material, const Key& curve,
                               const Key& key, Dimension x, Dimension y) {
  const Source referenced = CurveOrTableMade(context.conversion, material, curve);
  if (!context.law) return false;
  if (!referenced || !referenced.Has("TABLE")) {
    return ReferToSourceCurve(context, material, curve, key, x, y);
  }
  // A table of rows of a block deck of other units is the law's own, in the deck's units.
  context.law.Refer(key, "/TABLE",
                    TableInDeckUnitsId(context.conversion, material, curve, referenced, y));
  return true;
}

Source CurveOrTold(MaterialContext& context, const Source& material, const Key& curve) {
  const Source referenced = CurveOrTableMade(context.conversion, material, curve);
  if (const uint32_t missing = material.Id(curve);
      !referenced && missing != 0 && !BlockFunctionNamed(context.conversion, material, curve)) {
    context.conversion.missing_cards.NoteField(context.conversion, material, "curve", missing,
                                               curve.name);
  }
  return referenced;
}

Source CurveForOrTold(MaterialContext& context, const Source& material, const Key& curve,
                      const Key& key, std::string_view law_keyword) {
  const Source referenced = CurveOrTold(context, material, curve);
  if (!referenced) return referenced;
  // Before its law is made, the law that the caller names takes the curve.
  const bool is_table =
      !context.law && !law_keyword.empty()
          ? TellsTableWhereACurveStandsIn(context.conversion, material, curve.name, referenced.id(),
                                          std::string(law_keyword) + ' ' + std::string(key.name))
          : TellsTableWhereACurveStands(context.conversion, material, curve.name, referenced.id(),
                                        context.law, key);
  return is_table ? Source() : referenced;
}

BlockFunction CurveOfEitherDeck(MaterialContext& context, const Source& named,
                                const Source& material, const Key& curve) {
  if (!named) return BlockFunctionNamed(context.conversion, material, curve);
  return {named.id(), named.title(), Curve::AsWritten(named), CurveFactors::Of(named), {}};
}

Source CurveOnlyOrTableTold(MaterialContext& context, const Source& material, const Key& curve,
                            std::string_view takes) {
  const Source referenced = CurveOrTableMade(context.conversion, material, curve);
  if (!referenced || !referenced.Has("TABLE")) return referenced;
  TellFieldLost(context.conversion, material, std::string(curve.name),
                Printf("it names table %u, where %s takes a curve, not a table", referenced.id(),
                       std::string(takes).c_str()));
  return {};
}

Source CurveOnlyOrAnyTableTold(MaterialContext& context, const Source& material, const Key& curve,
                               std::string_view takes) {
  if (const Source named = material.Ref(curve); IsTableOfNoCurve(context.conversion, named)) {
    context.conversion.missing_cards.NoteField(context.conversion, material, "table", named.id(),
                                               curve.name);
    return {};
  }
  return CurveOnlyOrTableTold(context, material, curve, takes);
}

bool HasHardeningCurve(MaterialContext& context, const Source& material, const Key& curve) {
  const uint32_t id = material.Id(curve);
  if (id == 0 || HasDeckCurve(context.conversion, id)) return true;
  context.conversion.missing_cards.NoteFieldNotConverted(context.conversion, material, "curve", id,
                                                         curve.name);
  return false;
}

bool HasCurveOrTellsInstead(MaterialContext& context, const Source& material, const Key& curve,
                            std::string_view instead) {
  const uint32_t id = material.Id(curve);
  if (id == 0 || CurveOrTableMade(context.conversion, material, curve) ||
      BlockFunctionNamed(context.conversion, material, curve))
    return true;
  // The field is named with what takes its place: "F0 for LCF0".
  context.conversion.missing_cards.NoteWith(
      context.conversion, material, "curve", id,
      Printf("%s for %s", std::string(instead).c_str(), DeckFieldName(material, curve.name).c_str()),
      kMissingTakesInstead, {}, curve.name);
  return false;
}

Target NewOneRowTable(MaterialContext& context, const Source& material, uint32_t curve,
                      std::string_view tag, bool* logarithmic, double ordinate_ratio) {
  Conversion& conversion = context.conversion;
  const std::string title = "Table_from_fuction_" + std::to_string(curve) + std::string(tag) +
                            std::to_string(material.id());
  const Target table = conversion.Create("/TABLE/1", title, conversion.GetNewId(IdGroup::kFunction))
                           .Set("dimension", 1);
  const Target function = conversion.FindTarget("/FUNCT", curve);
  if (!table || !function) return {};

  // The function answers the factors of its /MOVE_FUNCT; a scale of 0 counts as 1.
  const double x_scale = function.RealOr("A_SCALE_X", 1), y_scale = function.RealOr("F_SCALE_Y", 1);
  const double x_shift = function.Real("A_SHIFT_X"), y_shift = function.Real("F_SHIFT_Y");
  // No more pairs than the function holds, whatever its count says.
  std::vector<double> points = function.Reals("points");
  const size_t count =
      std::min(static_cast<size_t>(std::max(function.Int("numberofpoints"), 0)), points.size() / 2);
  points.resize(2 * count);
  for (size_t i = 0; i < points.size(); i += 2) {
    points[i] = points[i] * x_scale + x_shift;
    points[i + 1] = (points[i + 1] * y_scale + y_shift) * ordinate_ratio;
  }
  // Abscissas that start below 0 are logarithms, all of them, as the factors leave them.
  if (logarithmic && !points.empty() && points.front() < 0) {
    *logarithmic = true;
    for (size_t i = 0; i < points.size(); i += 2) points[i] = std::exp(points[i]);
  }
  return table.SetCount("curverows", count)
      .SetCount("entry_size", 2 * count)
      .Set("table2darray", std::move(points))
      .LogFrom(material);
}

}  // namespace quarion::sdiD2Q
