#include "convert/airbags/injection.hpp"

#include <algorithm>
#include <limits>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"

namespace quarion::sdiD2Q::airbags {
namespace {

/// When the flow of a mass-flow curve begins: the end of its leading points of no flow.
double StartOf(const Curve& flow) {
  const std::vector<Point>& points = flow.points;
  double start = points.front().x;
  for (size_t i = 1; i < points.size() && points[i].x > points[i - 1].x && points[i].y == 0; ++i)
    start = points[i].x;
  return start;
}

/// The rows whose gas flows in, and when the first flow begins: 0 when one begins at once.
struct Injection {
  std::vector<size_t> rows;
  double delay = 0;
};

Injection FindInjection(const std::vector<Gas>& gases) {
  Injection injection;
  double first = std::numeric_limits<double>::infinity();
  for (size_t row = 0; row < gases.size(); ++row) {
    const Gas& gas = gases[row];
    if (!gas.injected()) continue;
    const Curve flow = gas.flow.points.With(gas.flow.factors);
    if (flow.points.empty() || gas.temperature.points.points.empty()) continue;
    injection.rows.push_back(row);
    first = std::min(first, StartOf(flow));
  }
  if (!injection.rows.empty() && first > 0) injection.delay = first;
  return injection;
}

/// The curve that the field names: the deck's, or else the block deck's function of the id. A
/// block function of an import of other units gives its times and its values, of the dimension
/// mass^m length^l time^t, in those units: its points are put into the deck's. One of no points
/// is told with `made` of it.
GasCurve GasCurveNamed(Conversion& conversion, const Source& bag, const Key& field, int m, int l,
                       int t, std::string_view made) {
  if (const Source curve = bag.Ref(field))
    return {Curve::AsWritten(curve), CurveFactors::Of(curve)};
  const UnitRatios units = BlockFunctionNamed(conversion, bag, field, made).units;
  const Curve points = CurveNamed(conversion, bag, field);
  if (points.points.empty()) return {points, {}};
  if (units.IsIdentity()) return {points, {}};
  return {points.With({.x_scale = units.time, .y_scale = units.Of(m, l, t)}), {}};
}

Target CreateShiftedFunction(Conversion& conversion, std::string_view title, const GasCurve& curve,
                             double shift) {
  CurveFactors factors = curve.factors;
  factors.x_shift += shift;
  return CreateFunction(conversion, title, curve.points, factors);
}

}  // namespace

std::vector<Gas> ReadGasTable(Conversion& conversion, const Source& bag,
                              const GasColumns& columns) {
  std::vector<Gas> gases(bag.Count("NGAS"));
  for (size_t row = 0; row < gases.size(); ++row) {
    Gas& gas = gases[row];
    if (columns.initial) gas.initial = bag.Real(At(columns.initial, row));
    gas.mw = bag.Real(At(columns.mw, row));
    gas.a = bag.Real(At(columns.a, row));
    gas.b = bag.Real(At(columns.b, row));
    gas.c = bag.Real(At(columns.c, row));
    gas.flow_id = bag.Id(At(columns.flow, row));
    gas.temperature_id = bag.Id(At(columns.temperature, row));
    // A mass flow and a temperature, by time: a gas that lacks either never flows in, and one
    // that names both is told so where either is blank.
    const std::string made =
        gas.injected() ? Printf(
                             "%s, and gas %zu of the bag, which /PROP/INJECT1 injects by its "
                             "mass flow and its temperature, never flows in",
                             std::string(kConvertedBlank), row + 1)
                       : std::string(kConvertedBlank);
    gas.flow = GasCurveNamed(conversion, bag, At(columns.flow, row), 1, 0, -1, made);
    gas.temperature = GasCurveNamed(conversion, bag, At(columns.temperature, row), 0, 0, 0, made);
  }
  return gases;
}

Target CreateMoleGas(Conversion& conversion, std::string_view title, const Gas& gas) {
  return conversion.Create("/MAT/GAS/MOLE", title, conversion.GetNewId(IdGroup::kMaterial))
      .Set({{"MGAS_TYPE", 2},
            {"MW", gas.mw},
            {"Cpa", gas.a},
            {"Cpb", gas.b},
            {"Cpc", gas.c},
            {"Cpd", 0.0},
            {"Cpe", 0.0}});
}

Target CreateShiftedFunction(Conversion& conversion, std::string_view title,
                             const BlockFunction& curve, double shift) {
  CurveFactors factors = curve.factors;
  factors.x_shift += shift;
  return CreateFunction(conversion, title, curve.points, factors);
}

Target ConvertInjector(Conversion& conversion, const Source& bag, const Target& volume,
                       const std::vector<Gas>& gases, const InjectorNames& names,
                       const std::function<Target(size_t)>& gas_of_row) {
  // A gas flows in by its mass flow at its temperature: of one curve alone it never does, and the
  // curve that it gives is lost.
  for (size_t row = 0; row < gases.size(); ++row) {
    const Gas& gas = gases[row];
    if ((gas.flow_id != 0) == (gas.temperature_id != 0)) continue;
    const bool has_flow = gas.flow_id != 0;
    const std::string field = has_flow ? names.flow : names.temperature;
    const std::string lacking = DeckFieldName(bag, has_flow ? names.temperature : names.flow);
    const std::string lost = Printf(
        "gas %zu of the bag names %s curve %u and no %s curve (%s 0), and /PROP/INJECT1 "
        "injects a gas by both: it never flows in",
        row + 1, has_flow ? "mass flow" : "temperature",
        has_flow ? gas.flow_id : gas.temperature_id, has_flow ? "temperature" : "mass flow",
        lacking.c_str());
    // Once for the bags of the keyword, each at the gas's own row, which the field's name alone
    // does not point at.
    conversion.TellCounted(kFieldLostChangesModel, bag,
                           {.cause = lost,
                            .whom = {},
                            .field = field,
                            .tell =
                                [&conversion, bag, field, row, lost](const std::string&) {
                                  const FieldsWorded given = WordFields(bag, field);
                                  conversion.ReportOnAt(
                                      conversion.FieldLine(bag, field, static_cast<int>(row)), bag,
                                      kFieldLostChangesModel, EntityName(bag), given.are, given.it,
                                      lost);
                                },
                            .row = static_cast<int>(row)},
                           "airbags");
  }
  const Injection injection = FindInjection(gases);
  const Target injector =
      conversion.Create("/PROP/INJECT1", bag.title(), conversion.GetNewId(IdGroup::kProperty));
  if (injection.rows.empty()) {
    injector.LogFrom(bag);
    return {};  // Nothing is injected, so nothing waits for a sensor.
  }

  IdList materials, flows, temperatures;
  for (const size_t row : injection.rows) {
    const Gas& gas = gases[row];
    const Target material = gas_of_row(row);
    const Target flow = CreateShiftedFunction(
        conversion, Printf("%s_curve_%s_%u", bag.title(), names.flow, gas.flow_id), gas.flow,
        -injection.delay);
    const Target temperature = CreateShiftedFunction(
        conversion, Printf("%s_curve_%s_%u", bag.title(), names.temperature, gas.temperature_id),
        gas.temperature, -injection.delay);
    materials.push_back(material.id());
    flows.push_back(flow.LogFrom(bag).id());
    temperatures.push_back(temperature.LogFrom(bag).id());
  }
  injector.SetCount("N_gases", injection.rows.size())
      .Set("Iflow", 1)
      .ReferAll("Mat_ID", "/MAT", std::move(materials))
      .ReferAll("fun_ID_M", "/FUNCT", std::move(flows))
      .ReferAll("fun_ID_T", "/FUNCT", std::move(temperatures));
  volume.SetCount("Njet", 1).ReferAll("inject_ID", "/PROP", {injector.id()});
  const Target sensor = CreateTimeSensor(conversion, bag, injection.delay).LogFrom(bag);
  if (sensor) volume.ReferAll("sens_ID", "/SENSOR", {sensor.id()});
  injector.LogFrom(bag);
  return sensor;
}

}  // namespace quarion::sdiD2Q::airbags
