#include <algorithm>

#include "convert/airbags/workers.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/fields_lost.hpp"

namespace quarion::sdiD2Q::airbags {
namespace {

/// Where no ambient temperature is given.
constexpr double kRoomTemperature = 295.0;

/// The abscissas at which the coefficient of a pressure-volume airbag becomes a function of the
/// relative volume.
constexpr double kRelativeVolumes[] = {0.0001, 0.001, 0.01, 0.1, 0.2, 0.3, 0.4, 0.5,  0.6,
                                       0.7,    0.8,   0.9,  1.0, 1.1, 1.2, 1.3, 1.4,  1.5,
                                       1.6,    1.7,   1.8,  1.9, 2.0, 10,  100, 1000, 10000};

/// The ordinate of a curve at `x`, linear between its points and constant beyond its ends.
double ValueAt(const Curve& curve, double x) {
  const std::vector<Point>& points = curve.points;
  if (points.empty()) return 0;
  if (x <= points.front().x) return points.front().y;
  const auto after = std::ranges::find_if(points, [x](const Point& p) { return p.x > x; });
  if (after == points.end()) return points.back().y;
  const Point& before = *(after - 1);
  return before.y + (after->y - before.y) * (x - before.x) / (after->x - before.x);
}

}  // namespace

void ConvertSimplePressureVolume(Conversion& conversion) {
  DroppedFields dropped(conversion);
  for (const Source& bag : conversion.Sources("*AIRBAG_SIMPLE_PRESSURE_VOLUME")) {
    if (!HasItsSurface(conversion, bag)) continue;
    // The volume has no law of its own for the dynamic relaxation.
    ReportVolumeSettings(dropped, bag);
    dropped.ReportGiven(bag, {"LCIDDR"});
    const Target volume = CreateVolume(conversion, bag, "/MONVOL/PRES");
    if (!volume) continue;
    ReferToBagSurface(volume, bag);
    const int option = bag.Int("LSD_LCIDOpt");
    const auto missing = [&](const char* field) {
      conversion.missing_cards.NoteField(conversion, bag, "curve", bag.Id(field), field);
    };
    // A pressure curve that the deck lacks leaves the law of the coefficient.
    const uint32_t pressure = bag.Id("LCID");
    const bool has_pressure =
        pressure != 0 && HasDeckCurve(conversion, pressure) &&
        !TellsTableWhereACurveStands(conversion, bag, "LCID", pressure, volume, "fct_ID");
    if (pressure != 0 && !has_pressure) missing("LCID");
    // The pressure by relative volume, and the coefficient (a pressure) by time: a function of
    // the block deck of other units is named as a copy in the deck's units.
    const auto refer = [&](const char* field, Dimension abscissa) {
      ReferToCurveInDeckUnits(conversion, volume, "fct_ID", bag, field, abscissa, {1, -1, -2},
                              std::string(bag.title()) + "_" + field);
    };
    if (has_pressure) {
      volume.Set("Itypfun", 2);
      refer("LCID", {});
    } else if (option == 0) {
      const double coefficient = bag.RealOr("BETA", 1) * bag.Real("LSD_CN");
      Curve law;
      for (const double x : kRelativeVolumes) law.points.push_back({x, coefficient * x});
      volume.Refer("fct_ID", CreateFunction(conversion, bag.title(), law).LogFrom(bag));
    } else if (const uint32_t coefficient = bag.Id("LSD_LCID10"); option > 0 && coefficient != 0) {
      if (!HasDeckCurve(conversion, coefficient)) {
        missing("LSD_LCID10");
        continue;
      }
      if (TellsTableWhereACurveStands(conversion, bag, "LSD_LCID10", coefficient, volume, "fct_ID"))
        continue;
      // BETA scales the coefficient, whether a number or a curve gives it.
      volume.Set("Itypfun", 3).Set("Fscale", bag.RealOr("BETA", 1));
      refer("LSD_LCID10", {.time = 1});
    }
  }
}

namespace {

/// A curve that a vent's field names: the points as the deck's curve writes them and its factors,
/// or the points of the block deck's function with its own applied.
struct VentCurve {
  explicit operator bool() const { return id != 0; }

  uint32_t id = 0;
  std::string title;
  Curve points;
  CurveFactors factors;
  /// Whether the points are a block function's of other units put into the deck's: a vent takes a
  /// copy of them, and never the function itself.
  bool copied = false;
};

/// The dimensions of the bag's curves' abscissae and ordinates: a block function of an import of
/// other units gives them in those units.
constexpr Dimension kTime{.time = 1}, kPressure{1, -1, -2}, kArea{.length = 2},
    kMassFlow{1, 0, -1}, kRatio{};

/// The vents of a simple airbag: one by its area and shape factor, each a number or a curve of
/// the pressure, and beside it, where the deck gives one, the mass that flows out against the
/// pressure. The vent functions are of the pressure above ambient, as those of the other bags:
/// the curves of area and shape factor, which are of the absolute pressure, shift by the ambient
/// pressure; that of the outflow is of the pressure above ambient already.
void ConvertVents(Conversion& conversion, const Source& bag, const Target& volume, double density) {
  const double ambient = bag.Real("PE"), area = bag.Real("LSD_A"), shape = bag.Real("LSD_MU");
  // A curve of the deck that the field names, or a function of the block deck; one that neither
  // gives is told, and no vent uses it.
  const auto deck_curve = [&](const char* field, Dimension x, Dimension y) {
    const uint32_t id = bag.Id(field);
    if (id == 0) return VentCurve();
    if (!HasDeckCurve(conversion, id)) {
      conversion.missing_cards.NoteField(conversion, bag, "curve", id, field);
      return VentCurve();
    }
    // A vent's curve is one over time or pressure: a table is told, and the vent goes without it.
    if (TellsTableWhereACurveStands(conversion, bag, field, id, volume)) return VentCurve();
    if (const Source curve = bag.Ref(field))
      return VentCurve{id, curve.title(), Curve::AsWritten(curve), CurveFactors::Of(curve)};
    // A function of the block deck, its own factors applied, in the deck's units.
    const BlockFunction block = BlockFunctionNamed(conversion, bag, field);
    const UnitRatios& units = block.units;
    return VentCurve{id, conversion.FindTarget("/FUNCT", id).title(),
                     CurveNamed(conversion, bag, field)
                         .With({units.Of(x.mass, x.length, x.time),
                                units.Of(y.mass, y.length, y.time)}),
                     {},
                     !units.IsIdentity()};
  };
  const VentCurve area_curve = deck_curve("LSD_AEnt", kPressure, kArea),
                  shape_curve = deck_curve("LSD_MUEnt_Airbag", kPressure, kRatio);
  size_t vents = 0;
  // A vent whose function is `curve` under `factors`: the deck's own curve where they change
  // nothing.
  const auto refer = [&](std::string_view key, const VentCurve& curve, CurveFactors factors,
                         double x_shift, double y_scale) {
    factors.y_scale *= y_scale;
    factors.y_shift *= y_scale;
    factors.x_shift += x_shift;
    if (x_shift == 0 && y_scale == 1 && !curve.copied) {
      volume.Refer(At(key, vents), "/FUNCT", curve.id);
      return;
    }
    const Target function = CreateFunction(conversion, curve.title, curve.points, factors);
    volume.Refer(At(key, vents), function);
    function.LogFrom(bag);
  };

  double value = area * shape;
  if (area_curve && shape_curve) {
    // Area times shape factor, at the abscissas of the area curve.
    const Curve shapes = shape_curve.points.With(shape_curve.factors);
    const Curve product = area_curve.points.With(area_curve.factors).Map([&](Point p) {
      return Point{p.x, p.y * ValueAt(shapes, p.x)};
    });
    const Target function = CreateFunction(conversion, "Recomputed Curve Using Area And Mu Curves",
                                           product, {1, 1, -ambient, 0});
    if (function || value != 0) {
      volume.SetCount("Nvent", vents + 1).Set(At("Avent", vents), function ? 1.0 : value);
      if (function) volume.Refer(At("fct_IDP", vents), function);
      function.LogFrom(bag);
      ++vents;
    }
  } else if (shape > 0 && area_curve) {
    volume.SetCount("Nvent", vents + 1).Set(At("Avent", vents), shape);
    refer("fct_IDP", area_curve, area_curve.factors, -ambient, 1);
    ++vents;
  } else if (shape_curve && area > 0) {
    volume.SetCount("Nvent", vents + 1).Set(At("Avent", vents), area);
    refer("fct_IDP", shape_curve, shape_curve.factors, -ambient, 1);
    ++vents;
  } else if (value != 0) {
    volume.SetCount("Nvent", vents + 1).Set(At("Avent", vents), value);  // a constant vent
    ++vents;
  }

  // The gas that leaves through the outflow curve, whatever the gas and the other vent, as a
  // volume at the bag's density.
  const VentCurve outflow = deck_curve("LOU", kPressure, kMassFlow);
  if (!outflow) return;
  if (density <= 0) {
    TellFieldLost(conversion, bag, "LOU",
                  Printf("no gas leaves the bag by its outflow curve, whose mass flow needs the "
                         "density RO, or GASC and MW, to become the volume flow that %s takes in "
                         "fct_IDvvh: that vent is left out",
                         EntityName(volume.keyword(), 0).c_str()),
                  "bags");
    return;
  }
  volume.SetCount("Nvent", vents + 1).Set(At("Iform", vents), 2).Set(At("Avent", vents), 1.0);
  refer("fct_IDvvh", outflow, outflow.factors, 0, 1 / density);
}

}  // namespace

void ConvertSimpleAirbagModel(Conversion& conversion) {
  DroppedFields dropped(conversion);
  for (const Source& bag : conversion.Sources("*AIRBAG_SIMPLE_AIRBAG_MODEL")) {
    // An inflow of the dynamic relaxation alone fills nothing in the run, as a load's curve.
    if (!CurveActsInTheRun(conversion, bag, "LCID", bag.Id("LCID"))) continue;
    if (!HasItsSurface(conversion, bag)) continue;
    ReportVolumeSettings(dropped, bag);
    const double ambient_pressure = bag.Real("PE"), cv = bag.Real("CV");
    const double ambient_temperature = bag.RealOr("LSD_TEXT", kRoomTemperature);
    double density = bag.Real("RO");
    if (const double gas_constant = bag.Real("GASC"); gas_constant != 0 && density == 0)
      density = bag.Real("MW") * ambient_pressure / ambient_temperature / gas_constant;

    const Target volume = CreateVolume(conversion, bag, "/MONVOL/AIRBAG1/");
    if (!volume) continue;
    ReferToBagSurface(volume, bag);
    volume.Set({{"Pext", ambient_pressure}, {"T0", ambient_temperature}});
    ConvertVents(conversion, bag, volume, density);

    const Target gas =
        cv > 0 ? conversion
                     .Create("/MAT/GAS/CSTA", bag.title(), conversion.GetNewId(IdGroup::kMaterial))
                     .Set("MGAS_TYPE", 4)
                     .Copy(bag, {{"CP", "Cp"}, {"CV", "Cv"}})
               : conversion
                     .Create("/MAT/GAS/MOLE", bag.title(), conversion.GetNewId(IdGroup::kMaterial))
                     .Set("MGAS_TYPE", 2)
                     .Copy(bag, {{"LSD_aA", "Cpa"}, {"B", "Cpb"}, {"MW", "MW"}});
    volume.Refer("mat_ID", gas);

    // Logged before its references, so that a curve the deck lacks is told at the bag's card.
    const Target injector =
        conversion.Create("/PROP/INJECT1", bag.title(), conversion.GetNewId(IdGroup::kProperty))
            .LogFrom(bag);
    Target temperature;
    if (injector) {
      injector.SetCount("N_gases", 1).Set("Iflow", 1);
      if (gas) injector.ReferAll("Mat_ID", "/MAT", {gas.id()});
      if (const uint32_t inflow = bag.Id("LCID"); HasDeckCurve(conversion, inflow)) {
        // A mass flow by time, which a block function of other units gives in those.
        const BlockFunction block = BlockFunctionNamed(
            conversion, bag, "LCID",
            "the field is converted blank, and the bag's /PROP/INJECT1 takes no mass flow: no gas "
            "flows in");
        if (TellsTableWhereACurveStands(conversion, bag, "LCID", inflow, injector, "fun_ID_M")) {
          // The injector goes without it.
        } else if (!block || block.units.IsIdentity()) {
          injector.ReferAll("fun_ID_M", "/FUNCT", {inflow});
        } else if (const Target flow =
                       CreateFunction(conversion, bag.title() + "_LCID",
                                      InDeckUnits(block, kTime, kMassFlow).points)) {
          injector.ReferAll("fun_ID_M", "/FUNCT", {flow.LogFrom(bag).id()});
        }
      } else {
        injector.ReferToCurve("fun_ID_M", bag, "LCID");  // tells a curve that the deck lacks
      }
      temperature = CreateConstantFunction(conversion, bag.title(), bag.Real("T"));
      if (temperature) injector.ReferAll("fun_ID_T", "/FUNCT", {temperature.id()});
      volume.SetCount("Njet", 1).ReferAll("inject_ID", "/PROP", {injector.id()});
    }
    temperature.LogFrom(bag);
    gas.LogFrom(bag);
  }
}

}  // namespace quarion::sdiD2Q::airbags
