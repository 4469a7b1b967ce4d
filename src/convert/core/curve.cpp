#include "convert/core/curve.hpp"

#include <algorithm>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {

bool ActsInTheRelaxationAlone(Conversion& conversion, uint32_t curve) {
  if (curve == 0) return false;
  const Source source = conversion.FindSource("*DEFINE_CURVE", curve);
  // A curve of the relaxation and of the run (SIDR 2) acts here as it acts after the relaxation.
  constexpr int kRelaxationAlone = 1;
  return source && source.Int(Maybe("SIDR")) == kRelaxationAlone;
}

bool CurveActsInTheRun(Conversion& conversion, const Source& card, std::string_view field,
                       uint32_t curve) {
  if (!ActsInTheRelaxationAlone(conversion, curve)) return true;
  conversion.missing_cards.NoteBecause(
      conversion, card,
      "%s names curve %u, which acts in the dynamic relaxation alone (SIDR 1); the run has none",
      DeckFieldName(card, field), curve);
  return false;
}

void TellBlankCurve(Conversion& conversion, const Source& card, std::string_view field,
                    std::string_view what) {
  conversion.missing_cards.NoteWith(
      conversion, card, DeckFieldName(card, field), 0,
      Printf("LS-DYNA's %s follows the curve that the field names against time, and the card "
             "gives it none to follow",
             std::string(what).c_str()),
      kCurveFieldBlank);
}

CurveFactors CurveFactors::Of(const Source& curve) {
  const double x_scale = curve.RealOr("SFA", 1), y_scale = curve.RealOr("SFO", 1);
  return {x_scale, y_scale, curve.Real("OFFA") * x_scale, curve.Real("OFFO") * y_scale};
}

Curve Curve::AsWritten(const Source& source) {
  const std::vector<double> values = source.Reals("points");
  Curve curve;
  for (size_t i = 0; i + 1 < values.size(); i += 2)
    curve.points.push_back({values[i], values[i + 1]});
  return curve;
}

Curve Curve::With(const CurveFactors& f) const {
  return Map([&](Point p) {
    return Point{p.x * f.x_scale + f.x_shift, p.y * f.y_scale + f.y_shift};
  });
}

Curve Curve::Mirrored() const {
  Curve mirrored = With({-1, -1});
  std::ranges::reverse(mirrored.points);
  return mirrored;
}

const Target& Curve::WriteTo(const Target& function) const {
  std::vector<double> values;
  for (const Point& point : points) values.insert(values.end(), {point.x, point.y});
  function.SetCount("numberofpoints", points.size());
  return points.empty() ? function : function.Set("points", std::move(values));
}

Target CreateFunction(Conversion& conversion, std::string_view title, const Curve& curve,
                      const CurveFactors& factors) {
  if (curve.points.empty()) return {};
  const Target function =
      conversion.Create("/FUNCT", title, conversion.GetNewId(IdGroup::kFunction));
  if (function) CreateMoveFunction(conversion, curve.WriteTo(function), factors);
  return function;
}

Target CreateMoveFunction(Conversion& conversion, const Target& function,
                          const CurveFactors& factors) {
  return conversion.Create("/MOVE_FUNCT", function.title(), function.id())
      .Set({{"Ascalex", factors.x_scale},
            {"Fscaley", factors.y_scale},
            {"Ashiftx", factors.x_shift},
            {"Fshifty", factors.y_shift}});
}

namespace {

/// The /TABLE that the curve pass made of a table of curves; invalid for a table of tables, or
/// for one that the pass did not take.
Target RowsOf(Conversion& conversion, const Source& table) {
  if (table.Has("DEFINE_TABLE_3D")) return {};
  return conversion.FindTarget("/TABLE", table.id());
}

}  // namespace

IdList TableCurveIds(Conversion& conversion, const Source& table) {
  if (const Target rows = RowsOf(conversion, table)) return rows.Ids(Maybe("fct_ID"));
  if (table.base_keyword() == "*DEFINE_TABLE" || table.Has("DEFINE_TABLE_3D")) return {};
  // Not taken by the curve pass: only the curves of the deck.
  IdList curves;
  for (const uint32_t id : table.Ids(Maybe("CurveIds")))
    if (HasDeckCurve(conversion, id)) curves.push_back(id);
  return curves;
}

std::vector<double> TableValues(Conversion& conversion, const Source& table) {
  if (const Target rows = RowsOf(conversion, table)) return rows.Reals(Maybe("A"));
  if (!table.Has("DEFINE_TABLE_3D")) {
    // As TableCurveIds keeps them.
    std::vector<double> values;
    const std::vector<double> written = TableValuesAsWritten(table);
    const IdList named = table.Ids(Maybe("CurveIds"));
    for (size_t row = 0; row < written.size() && row < named.size(); ++row)
      if (HasDeckCurve(conversion, named[row])) values.push_back(written[row]);
    return values;
  }
  return TableValuesAsWritten(table);
}

std::vector<double> TableValuesAsWritten(const Source& table) {
  std::vector<double> values = table.Reals("VALUE");
  const double scale = table.RealOr("SFA", 1), offset = table.Real("OFFA");
  for (double& value : values) value = (value + offset) * scale;
  return values;
}

void ReportFirstOrdinateOnly(Conversion& conversion, const Source& entity, std::string_view field,
                             const Curve& curve) {
  const auto differs = [&](const Point& point) { return point.y != curve.points.front().y; };
  if (curve.points.empty() || std::ranges::none_of(curve.points, differs)) return;
  conversion.TellRowsNotConverted(entity, static_cast<int>(curve.points.size()),
                                  "points of its curve " + std::string(field), 1);
}

}  // namespace quarion::sdiD2Q
